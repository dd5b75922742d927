// EventController: a controller was connected or disconnected, one of its
// buttons changed, or one of its axes moved. The key code is a
// Controller::Key for button events and a Controller::Axis for axis events.
#pragma once
#include "events/Event.h"

namespace engine {

class Controller;

class EventController : public Event {
public:
    enum class ControllerEventType { CONNECTION, BUTTON_STATUS_CHANGED, AXIS_STATUS_CHANGED };

    EventController(ControllerEventType type, Controller* controller, int keyCode)
        : Event(Type::CONTROLLER), _controllerEventType(type), _controller(controller), _keyCode(keyCode) {}
    EventController(Controller* controller, bool connected)
        : Event(Type::CONTROLLER), _controllerEventType(ControllerEventType::CONNECTION), _controller(controller),
          _connected(connected) {}

    ControllerEventType getControllerEventType() const { return _controllerEventType; }
    Controller* getController() const { return _controller; }
    int getKeyCode() const { return _keyCode; }
    void setKeyCode(int keyCode) { _keyCode = keyCode; }
    // Button events: whether the button went down (true) or up.
    bool isPressed() const { return _pressed; }
    void setPressed(bool pressed) { _pressed = pressed; }
    bool isConnected() const { return _connected; }
    void setConnectStatus(bool connected) { _connected = connected; }

private:
    ControllerEventType _controllerEventType;
    Controller* _controller;
    int _keyCode = 0;
    bool _connected = true;
    bool _pressed = false;
};

}  // namespace engine
