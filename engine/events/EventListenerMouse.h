// EventListenerMouse: button down, button up, move and wheel callbacks.
#pragma once
#include <functional>

#include "events/EventListener.h"
#include "events/EventMouse.h"

namespace engine {

class EventListenerMouse : public EventListener {
public:
    using Callback = std::function<void(EventMouse*)>;

    static EventListenerMouse* create();

    // Any single callback makes the listener usable; handle() ignores event types whose callback
    // is empty.
    bool checkAvailable() const override { return onMouseDown || onMouseUp || onMouseMove || onMouseScroll; }
    EventListenerMouse* clone() const override;

    // Public and read afresh at each event, so assigning a callback after registration takes
    // effect from the next event.
    Callback onMouseDown;
    Callback onMouseUp;
    Callback onMouseMove;
    Callback onMouseScroll;

protected:
    void handle(Event* event) override;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

}  // namespace engine
