// Input injection for tests. Every position is in design units (origin bottom
// left), every call dispatches at once through engine::InputDispatch (no frame
// is run). Key helpers keep track of what they hold, so releaseKey after a
// full pressKey does nothing.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "events/Controller.h"
#include "events/EventKeyboard.h"
#include "events/EventMouse.h"

namespace harness {

// One finger down and up at the same point.
void tap(const engine::Vec2& point, int id = 0);
void touchDown(int id, const engine::Vec2& point);
void touchMove(int id, const engine::Vec2& point);
void touchUp(int id, const engine::Vec2& point);
void touchCancel(int id, const engine::Vec2& point);
// Down at `from`, `steps` moves along the line, up at `to`.
void drag(int id, const engine::Vec2& from, const engine::Vec2& to, int steps = 4);

// A full press: key down, then key up.
void pressKey(engine::EventKeyboard::KeyCode key);
// Holding a key: down now, up with releaseKey.
void holdKey(engine::EventKeyboard::KeyCode key);
void releaseKey(engine::EventKeyboard::KeyCode key);

void mouseDown(engine::EventMouse::MouseButton button, const engine::Vec2& point);
void mouseUp(engine::EventMouse::MouseButton button, const engine::Vec2& point);
void mouseMove(const engine::Vec2& point);
void mouseScroll(float scrollX, float scrollY);

engine::Controller* connectController(int deviceId, const std::string& name = "Test Pad");
void disconnectController(int deviceId);
void controllerButtonDown(int deviceId, int key);
void controllerButtonUp(int deviceId, int key);
// Button down, then up.
void pressControllerButton(int deviceId, int key);
void controllerAxis(int deviceId, int axis, float value);

}  // namespace harness
