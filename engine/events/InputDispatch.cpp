/*
 * Turns raw touch, key, mouse and controller input into events for the Director's dispatcher, and
 * keeps what single reports lack: the touches that are down, the pointer position, the held
 * buttons and the connected controllers. State is brought up to date before the event goes out, so
 * listeners see the new values. During a scene transition new touches, keys, mouse and controller
 * input are not dispatched, but pointer, button and axis state is still recorded. Moves and ends
 * of touches already down, and controller connections, still go through.
 */
#include "events/InputDispatch.h"

#include <cmath>

#include "base/Log.h"
#include "core/Director.h"
#include "events/Controller.h"
#include "events/EventController.h"
#include "events/EventDispatcher.h"
#include "events/Touch.h"

namespace engine {

namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
bool finite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

InputDispatch* InputDispatch::getInstance() {
    // Created on first use and never deleted, so it stays valid during static destruction at exit.
    static InputDispatch* instance = new InputDispatch();
    return instance;
}

bool InputDispatch::inputBlocked() const { return Director::getInstance()->isInTransition(); }

Vec2 InputDispatch::toDesign(const Vec2& point, Space space) const {
    // Points in any other space are taken as design units already and pass unchanged.
    return space == Space::FRAME ? Director::getInstance()->convertToGL(point) : point;
}

// Signed so that -1 can mean "not down". The index holds only until _touches next changes.
ssize_t InputDispatch::findTouch(int id) const {
    for (size_t i = 0; i < _touches.size(); ++i)
        if (_touches[i].id == id) return static_cast<ssize_t>(i);
    return -1;
}

Touch* InputDispatch::getTouch(int id) const {
    ssize_t at = findTouch(id);
    return at >= 0 ? _touches[at].touch : nullptr;
}

// ---------------------------------------------------------------- touches

void InputDispatch::touchesBegan(const std::vector<TouchPoint>& points, Space space) {
    dispatchTouches(EventTouch::EventCode::BEGAN, points, space);
}
void InputDispatch::touchesMoved(const std::vector<TouchPoint>& points, Space space) {
    dispatchTouches(EventTouch::EventCode::MOVED, points, space);
}
void InputDispatch::touchesEnded(const std::vector<TouchPoint>& points, Space space) {
    dispatchTouches(EventTouch::EventCode::ENDED, points, space);
}
void InputDispatch::touchesCancelled(const std::vector<TouchPoint>& points, Space space) {
    dispatchTouches(EventTouch::EventCode::CANCELLED, points, space);
}

void InputDispatch::dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points,
                                    Space space) {
    using Code = EventTouch::EventCode;
    std::vector<Touch*> touches;  // one reference each, dropped at the end
    for (const TouchPoint& p : points) {
        // Checked before anything is looked up or stored, so a bad point leaves its touch as it
        // was and the other points still count.
        if (!finite(p.point)) {
            log("InputDispatch: touch %d with a non-finite point refused", p.id);
            continue;
        }
        Vec2 design = toDesign(p.point, space);
        ssize_t at = findTouch(p.id);
        if (code == Code::BEGAN) {
            if (at >= 0) {
                log("InputDispatch: touch %d began while down; the old one is cancelled", p.id);
                // Re-enters this function, which removes the old entry and tells listeners at
                // once, before the new touch begins. After it `at` is stale and must not be used.
                touchesCancelled({{p.id, _touches[at].touch->getLocation()}}, Space::DESIGN);
            }
            // A touch refused here is not recorded, so its later moves and its end find no entry
            // and are dropped too.
            if (inputBlocked()) continue;
            if (_touches.size() >= kMaxTouches) {
                log("InputDispatch: more than %zu touches down; touch %d refused", kMaxTouches, p.id);
                continue;
            }
            Touch* touch = new Touch();
            touch->setTouchInfo(p.id, design);
            _touches.push_back({p.id, touch});
            // The creation reference belongs to _touches; this second one belongs to the local
            // list and is released at the end.
            touch->retain();
            touches.push_back(touch);
            continue;
        }
        // Unknown ids are skipped silently: this is the normal course for touches refused when
        // they began.
        if (at < 0) continue;
        Touch* touch = _touches[at].touch;
        bool duplicate = false;
        // A touch appears once per event even if its id is listed twice. For moves of id 3 to A
        // and then B, A is used and B is ignored.
        for (Touch* t : touches) duplicate = duplicate || t == touch;
        if (duplicate) continue;
        touch->setTouchInfo(p.id, design);
        touch->retain();
        touches.push_back(touch);
        if (code == Code::ENDED || code == Code::CANCELLED) {
            // The entry goes before the dispatch, so in an ended or cancelled callback getTouch()
            // no longer finds the id and the id is free again. The reference taken above keeps the
            // touch alive until the callbacks are done.
            _touches[at].touch->release();
            _touches.erase(_touches.begin() + at);
        }
    }
    if (!touches.empty()) {
        // Lives on the stack, so listeners must not keep a pointer to it.
        EventTouch event(code);
        event.setTouches(touches);
        dispatcher()->dispatchEvent(&event);
    }
    for (Touch* t : touches) t->release();
}

void InputDispatch::cancelAllTouches() {
    // The list is copied first because cancelling erases from _touches. Stored locations are
    // already in design units, hence Space::DESIGN.
    std::vector<TouchPoint> points;
    for (const ActiveTouch& t : _touches) points.push_back({t.id, t.touch->getLocation()});
    if (!points.empty()) touchesCancelled(points, Space::DESIGN);
}

// ---------------------------------------------------------------- keys and mouse

void InputDispatch::keyDown(EventKeyboard::KeyCode key) {
    if (inputBlocked()) return;
    EventKeyboard event(key, true);
    dispatcher()->dispatchEvent(&event);
}

void InputDispatch::keyUp(EventKeyboard::KeyCode key) {
    if (inputBlocked()) return;
    EventKeyboard event(key, false);
    dispatcher()->dispatchEvent(&event);
}

void InputDispatch::dispatchMouse(EventMouse::MouseEventType type, EventMouse::MouseButton button,
                                  const Vec2& point) {
    Vec2 previous = _mousePoint;
    // Recorded even while input is blocked, so no jump is reported afterwards: with x at 10, a
    // blocked move to 50 and then a move to 60, the delta is 10, not 50.
    _mousePoint = point;
    if (inputBlocked()) return;
    EventMouse event(type);
    event.setMouseButton(button);
    event.setLocation(point, previous);
    dispatcher()->dispatchEvent(&event);
}

void InputDispatch::mouseDown(EventMouse::MouseButton button, const Vec2& point, Space space) {
    if (!finite(point)) return;
    int b = static_cast<int>(button);
    // One bit per button, so the middle button (2) sets mask 4. The range check keeps BUTTON_UNSET
    // (-1) from being used as a shift count, which would be undefined.
    if (b >= 0 && b < 32) _mouseButtons |= 1u << b;
    dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, button, toDesign(point, space));
}

void InputDispatch::mouseUp(EventMouse::MouseButton button, const Vec2& point, Space space) {
    if (!finite(point)) return;
    int b = static_cast<int>(button);
    // Cleared before the transition check in dispatchMouse, so a button let go during a transition
    // does not stay held.
    if (b >= 0 && b < 32) _mouseButtons &= ~(1u << b);
    dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, button, toDesign(point, space));
}

void InputDispatch::mouseMove(const Vec2& point, Space space) {
    if (!finite(point)) return;
    EventMouse::MouseButton held = EventMouse::MouseButton::BUTTON_UNSET;
    // An event carries one button, so the lowest held one wins: left and right together give mask
    // 3 and report left.
    for (int b = 0; b < 32; ++b) {
        if (_mouseButtons & (1u << b)) {
            held = static_cast<EventMouse::MouseButton>(b);
            break;
        }
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, held, toDesign(point, space));
}

void InputDispatch::mouseScroll(float scrollX, float scrollY) {
    if (!std::isfinite(scrollX) || !std::isfinite(scrollY) || inputBlocked()) return;
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    // A scroll comes without a position, so the last known one is used; passing it twice makes
    // getDelta() zero.
    event.setLocation(_mousePoint, _mousePoint);
    event.setScrollData(scrollX, scrollY);
    dispatcher()->dispatchEvent(&event);
}

// ---------------------------------------------------------------- controllers

Controller* InputDispatch::getController(int deviceId) const {
    for (const auto& c : _controllers)
        if (c->getDeviceId() == deviceId) return c.get();
    return nullptr;
}

std::vector<Controller*> InputDispatch::getControllers() const {
    std::vector<Controller*> out;
    // Borrowed pointers: each is valid only until its controller is disconnected or reset() runs.
    for (const auto& c : _controllers) out.push_back(c.get());
    return out;
}

Controller* InputDispatch::controllerConnected(int deviceId, const std::string& deviceName) {
    // A repeated connection sends no second event and keeps the first name.
    if (Controller* existing = getController(deviceId)) return existing;
    // Held by unique_ptr so that growth of the vector does not move a Controller others point to.
    _controllers.push_back(std::make_unique<Controller>(deviceId, deviceName));
    Controller* controller = _controllers.back().get();
    EventController event(controller, true);
    dispatcher()->dispatchEvent(&event);
    // A listener may have been told of a disconnection meanwhile; look the device up again.
    return getController(deviceId);
}

void InputDispatch::controllerDisconnected(int deviceId) {
    for (size_t i = 0; i < _controllers.size(); ++i) {
        if (_controllers[i]->getDeviceId() != deviceId) continue;
        // Keep it alive through the announcement, then drop it.
        std::unique_ptr<Controller> controller = std::move(_controllers[i]);
        // Removed before the announcement, so a listener that calls getController() gets null for
        // this device.
        _controllers.erase(_controllers.begin() + static_cast<ssize_t>(i));
        controller->_connected = false;
        EventController event(controller.get(), false);
        dispatcher()->dispatchEvent(&event);
        // Must leave the loop here: the list has shrunk, and listeners may have changed it
        // further.
        return;
    }
    log("InputDispatch: disconnection of unknown controller %d ignored", deviceId);
}

void InputDispatch::controllerButton(int deviceId, int key, bool pressed, float value, bool isAnalog) {
    Controller* controller = getController(deviceId);
    if (!controller) {
        log("InputDispatch: button of unknown controller %d refused", deviceId);
        return;
    }
    if (!Controller::isValidKey(key)) {
        log("InputDispatch: unknown controller button %d refused", key);
        return;
    }
    // Stored ahead of the transition check, so the controller's state stays current. A non-finite
    // value falls back on the flag: pressed with NaN stores 1.0, released stores 0.0.
    controller->_keys[key] = {pressed, std::isfinite(value) ? value : (pressed ? 1.0f : 0.0f), isAnalog};
    if (inputBlocked()) return;
    EventController event(EventController::ControllerEventType::BUTTON_STATUS_CHANGED, controller, key);
    event.setPressed(pressed);
    dispatcher()->dispatchEvent(&event);
}

void InputDispatch::controllerAxis(int deviceId, int axis, float value, bool isAnalog) {
    Controller* controller = getController(deviceId);
    if (!controller) {
        log("InputDispatch: axis of unknown controller %d refused", deviceId);
        return;
    }
    // There is no pressed flag to fall back on, so a non-finite value is refused and the axis
    // keeps its last one.
    if (!Controller::isValidAxis(axis) || !std::isfinite(value)) {
        log("InputDispatch: controller axis %d with value %f refused", axis, value);
        return;
    }
    // The event below is given only the axis code, so the value must be in the controller before
    // listeners run.
    controller->_axes[axis] = {value, isAnalog};
    if (inputBlocked()) return;
    EventController event(EventController::ControllerEventType::AXIS_STATUS_CHANGED, controller, axis);
    dispatcher()->dispatchEvent(&event);
}

// Drops all state without sending any event; call cancelAllTouches() first if listeners must hear
// that their touches ended. Controller pointers handed out earlier become invalid.
void InputDispatch::reset() {
    for (ActiveTouch& t : _touches) t.touch->release();
    _touches.clear();
    _controllers.clear();
    _mousePoint = Vec2();
    _mouseButtons = 0;
}

}  // namespace engine
