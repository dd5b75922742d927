/*
 * Builds, copies and serves controller listeners: handle() picks one callback from the event's
 * type and its connected or pressed flag, and an unset callback just means that the event is
 * ignored.
 */
#include "events/EventListenerController.h"

#include "events/EventController.h"

namespace engine {

EventListenerController* EventListenerController::create() {
    auto* listener = new EventListenerController();
    listener->autorelease();
    return listener;
}

EventListenerController* EventListenerController::clone() const {
    // Only the callbacks are copied; the copy starts enabled and unregistered, whatever the state
    // of this listener.
    auto* copy = create();
    copy->onConnected = onConnected;
    copy->onDisconnected = onDisconnected;
    copy->onKeyDown = onKeyDown;
    copy->onKeyUp = onKeyUp;
    copy->onAxisEvent = onAxisEvent;
    return copy;
}

void EventListenerController::handle(Event* event) {
    // The cast is unchecked, so this must be called with controller events only.
    auto* e = static_cast<EventController*>(event);
    Controller* controller = e->getController();
    switch (e->getControllerEventType()) {
        case EventController::ControllerEventType::CONNECTION: {
            const ConnectionCallback& callback = e->isConnected() ? onConnected : onDisconnected;
            if (callback) callback(controller, event);
            break;
        }
        case EventController::ControllerEventType::BUTTON_STATUS_CHANGED: {
            const KeyCallback& callback = e->isPressed() ? onKeyDown : onKeyUp;
            if (callback) callback(controller, e->getKeyCode(), event);
            break;
        }
        // An axis event carries its axis code in the key code field.
        case EventController::ControllerEventType::AXIS_STATUS_CHANGED:
            if (onAxisEvent) onAxisEvent(controller, e->getKeyCode(), event);
            break;
    }
}

}  // namespace engine
