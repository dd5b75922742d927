#include "support/Input.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "events/InputDispatch.h"

namespace harness {

using engine::InputDispatch;
using Space = engine::InputDispatch::Space;

namespace {
InputDispatch* input() { return InputDispatch::getInstance(); }

// Keys held through holdKey.
std::vector<engine::EventKeyboard::KeyCode>& heldKeys() {
    static std::vector<engine::EventKeyboard::KeyCode> keys;
    return keys;
}
}  // namespace

void tap(const engine::Vec2& point, int id) {
    touchDown(id, point);
    touchUp(id, point);
}

void touchDown(int id, const engine::Vec2& point) { input()->touchesBegan({{id, point}}, Space::DESIGN); }
void touchMove(int id, const engine::Vec2& point) { input()->touchesMoved({{id, point}}, Space::DESIGN); }
void touchUp(int id, const engine::Vec2& point) { input()->touchesEnded({{id, point}}, Space::DESIGN); }
void touchCancel(int id, const engine::Vec2& point) { input()->touchesCancelled({{id, point}}, Space::DESIGN); }

void drag(int id, const engine::Vec2& from, const engine::Vec2& to, int steps) {
    touchDown(id, from);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(id, from + (to - from) * f);
    }
    touchUp(id, to);
}

void pressKey(engine::EventKeyboard::KeyCode key) {
    input()->keyDown(key);
    input()->keyUp(key);
}

void holdKey(engine::EventKeyboard::KeyCode key) {
    auto& held = heldKeys();
    if (std::find(held.begin(), held.end(), key) == held.end()) held.push_back(key);
    input()->keyDown(key);
}

void releaseKey(engine::EventKeyboard::KeyCode key) {
    auto& held = heldKeys();
    auto it = std::find(held.begin(), held.end(), key);
    if (it == held.end()) {
        engine::log("harness::releaseKey: key %d is not held; nothing sent", static_cast<int>(key));
        return;
    }
    held.erase(it);
    input()->keyUp(key);
}

void mouseDown(engine::EventMouse::MouseButton button, const engine::Vec2& point) {
    input()->mouseDown(button, point, Space::DESIGN);
}
void mouseUp(engine::EventMouse::MouseButton button, const engine::Vec2& point) {
    input()->mouseUp(button, point, Space::DESIGN);
}
void mouseMove(const engine::Vec2& point) { input()->mouseMove(point, Space::DESIGN); }
void mouseScroll(float scrollX, float scrollY) { input()->mouseScroll(scrollX, scrollY); }

engine::Controller* connectController(int deviceId, const std::string& name) {
    return input()->controllerConnected(deviceId, name);
}
void disconnectController(int deviceId) { input()->controllerDisconnected(deviceId); }
void controllerButtonDown(int deviceId, int key) { input()->controllerButton(deviceId, key, true); }
void controllerButtonUp(int deviceId, int key) { input()->controllerButton(deviceId, key, false); }
void pressControllerButton(int deviceId, int key) {
    controllerButtonDown(deviceId, key);
    controllerButtonUp(deviceId, key);
}
void controllerAxis(int deviceId, int axis, float value) { input()->controllerAxis(deviceId, axis, value); }

}  // namespace harness
