// EventListenerController: controller connected and disconnected, button
// down and up, and axis callbacks. Key and axis codes are Controller::Key and
// Controller::Axis values.
#pragma once
#include <functional>

#include "events/EventListener.h"

namespace engine {

class Controller;

class EventListenerController : public EventListener {
public:
    using ConnectionCallback = std::function<void(Controller*, Event*)>;
    using KeyCallback = std::function<void(Controller*, int, Event*)>;

    static EventListenerController* create();

    bool checkAvailable() const override {
        return onConnected || onDisconnected || onKeyDown || onKeyUp || onAxisEvent;
    }
    EventListenerController* clone() const override;

    ConnectionCallback onConnected;
    ConnectionCallback onDisconnected;
    KeyCallback onKeyDown;
    KeyCallback onKeyUp;
    KeyCallback onAxisEvent;

protected:
    void handle(Event* event) override;

private:
    EventListenerController() : EventListener(Type::CONTROLLER) {}
};

}  // namespace engine
