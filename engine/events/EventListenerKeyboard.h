// EventListenerKeyboard: key pressed and key released callbacks.
#pragma once
#include <functional>

#include "events/EventKeyboard.h"
#include "events/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    // One callback is enough; handle() skips the one that is unset.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

    Callback onKeyPressed;
    Callback onKeyReleased;

protected:
    void handle(Event* event) override;

private:
    // Private, so outside code must use create(), which puts the listener on the heap under
    // reference counting, never on the stack.
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
