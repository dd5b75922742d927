// InputDispatch: where the host (the desktop program, or the test harness)
// hands in raw input. It keeps the touches that are down and the connected
// controllers, builds the events and sends them through the Director's
// EventDispatcher at once (on the calling, main, thread).
//
// Points are frame pixels (origin top left, as a window reports them) unless
// Space::DESIGN is given, in which case they are already design units
// (origin bottom left). Frame pixels go through Director::convertToGL.
//
// Rules for bad or odd input (logged, never fatal):
//   - a touch id that is already down begins again: the old touch is cancelled first;
//   - moves and ends of ids that are not down are ignored;
//   - at most kMaxTouches touches are down at once; more are refused;
//   - controller events for unknown devices and unknown key or axis codes are refused.
// While a fade transition runs new touches, keys, mouse and controller
// buttons are not delivered (touches that began before it still end).
#pragma once
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/Geometry.h"
#include "events/EventKeyboard.h"
#include "events/EventMouse.h"
#include "events/EventTouch.h"

namespace engine {

class Controller;
class Touch;

class InputDispatch {
public:
    static constexpr size_t kMaxTouches = 10;
    enum class Space { FRAME, DESIGN };
    struct TouchPoint {
        int id;
        Vec2 point;
    };

    static InputDispatch* getInstance();

    void touchesBegan(const std::vector<TouchPoint>& points, Space space = Space::FRAME);
    void touchesMoved(const std::vector<TouchPoint>& points, Space space = Space::FRAME);
    void touchesEnded(const std::vector<TouchPoint>& points, Space space = Space::FRAME);
    void touchesCancelled(const std::vector<TouchPoint>& points, Space space = Space::FRAME);
    // Cancels every touch that is down (the window lost focus, the app went to the background).
    void cancelAllTouches();
    size_t getTouchCount() const { return _touches.size(); }
    // The touch of `id` while it is down, else null.
    Touch* getTouch(int id) const;

    void keyDown(EventKeyboard::KeyCode key);
    void keyUp(EventKeyboard::KeyCode key);

    void mouseDown(EventMouse::MouseButton button, const Vec2& point, Space space = Space::FRAME);
    void mouseUp(EventMouse::MouseButton button, const Vec2& point, Space space = Space::FRAME);
    void mouseMove(const Vec2& point, Space space = Space::FRAME);
    // Wheel turns at the last known pointer location.
    void mouseScroll(float scrollX, float scrollY);

    // Returns the controller (also when the device was already connected: it is not announced twice).
    Controller* controllerConnected(int deviceId, const std::string& deviceName);
    void controllerDisconnected(int deviceId);
    // `value` is 1 / 0 for digital buttons; analog buttons pass their pressure.
    void controllerButton(int deviceId, int key, bool pressed, float value, bool isAnalog = false);
    void controllerButton(int deviceId, int key, bool pressed) {
        controllerButton(deviceId, key, pressed, pressed ? 1.0f : 0.0f, false);
    }
    void controllerAxis(int deviceId, int axis, float value, bool isAnalog = true);
    Controller* getController(int deviceId) const;
    std::vector<Controller*> getControllers() const;

    // Forgets every touch and controller without sending anything (engine reset).
    void reset();

private:
    InputDispatch() = default;
    struct ActiveTouch {
        int id;
        Touch* touch;  // one reference
    };
    void dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points, Space space);
    ssize_t findTouch(int id) const;
    Vec2 toDesign(const Vec2& point, Space space) const;
    void dispatchMouse(EventMouse::MouseEventType type, EventMouse::MouseButton button, const Vec2& point);
    bool inputBlocked() const;

    std::vector<ActiveTouch> _touches;
    std::vector<std::unique_ptr<Controller>> _controllers;
    Vec2 _mousePoint;
    unsigned _mouseButtons = 0;  // bit per held button
};

}  // namespace engine
