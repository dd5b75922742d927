/*
 * Maps each mouse event type to one of four callbacks, which gets the event already cast to
 * EventMouse.
 */
#include "events/EventListenerMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

EventListenerMouse* EventListenerMouse::clone() const {
    auto* copy = create();
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

void EventListenerMouse::handle(Event* event) {
    auto* mouse = static_cast<EventMouse*>(event);
    // A pointer rather than a copy, so choosing a callback does not copy a std::function.
    const Callback* callback = nullptr;
    switch (mouse->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN: callback = &onMouseDown; break;
        case EventMouse::MouseEventType::MOUSE_UP: callback = &onMouseUp; break;
        case EventMouse::MouseEventType::MOUSE_MOVE: callback = &onMouseMove; break;
        case EventMouse::MouseEventType::MOUSE_SCROLL: callback = &onMouseScroll; break;
        // MOUSE_NONE ends here; returning keeps the null pointer from being dereferenced below.
        default: return;
    }
    if (*callback) (*callback)(mouse);
}

}  // namespace engine
