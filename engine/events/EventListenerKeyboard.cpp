/*
 * Chooses the pressed or released callback by the event's direction and passes it the key code
 * along with the event.
 */
#include "events/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    // Enabled and registered states are not carried over, only the two callbacks.
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

void EventListenerKeyboard::handle(Event* event) {
    auto* key = static_cast<EventKeyboard*>(event);
    const Callback& callback = key->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(key->getKeyCode(), event);
}

}  // namespace engine
