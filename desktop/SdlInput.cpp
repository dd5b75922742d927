/*
 * Translates SDL events into engine touches, mouse events, keys and controller input, handing them
 * to InputDispatch in frame pixels. handle() is the entry point and returns false for events it
 * drops or does not know. It keeps what must match up between events: whether the mouse touch is
 * down, the engine id of each finger, the open controllers, and the editing keys that went into a
 * text field. The frame size has to be set before finger events arrive, as finger positions are
 * multiplied by it. The static lookups turn SDL codes into engine codes through ranges and tables.
 */
#include "SdlInput.h"

#include <algorithm>

#include "base/Log.h"
#include "events/Controller.h"
#include "events/EventMouse.h"
#include "events/InputDispatch.h"
#include "ui/TextField.h"

using engine::Controller;
using engine::InputDispatch;
using engine::Vec2;
using KeyCode = engine::EventKeyboard::KeyCode;

namespace desktop {

namespace {

// One SDL key and the engine key it stands for; several SDL keys may share an engine key, as both
// Shift keys do.
struct KeyEntry {
    SDL_Keycode sdl;
    KeyCode key;
};
// Letters and digits follow from their ranges; this is everything else the engine knows.
const KeyEntry kKeys[] = {
    {SDLK_ESCAPE, KeyCode::KEY_BACK},       {SDLK_BACKSPACE, KeyCode::KEY_BACK},
    {SDLK_AC_BACK, KeyCode::KEY_BACK},      {SDLK_PAUSE, KeyCode::KEY_PAUSE},
    {SDLK_PRINTSCREEN, KeyCode::KEY_PRINT}, {SDLK_MENU, KeyCode::KEY_MENU},
    {SDLK_APPLICATION, KeyCode::KEY_MENU},  {SDLK_AC_SEARCH, KeyCode::KEY_SEARCH},
    {SDLK_AUDIOPLAY, KeyCode::KEY_PLAY},    {SDLK_TAB, KeyCode::KEY_TAB},
    {SDLK_RETURN, KeyCode::KEY_ENTER},      {SDLK_KP_ENTER, KeyCode::KEY_ENTER},
    {SDLK_SPACE, KeyCode::KEY_SPACE},       {SDLK_LSHIFT, KeyCode::KEY_SHIFT},
    {SDLK_RSHIFT, KeyCode::KEY_SHIFT},      {SDLK_LCTRL, KeyCode::KEY_CTRL},
    {SDLK_RCTRL, KeyCode::KEY_CTRL},        {SDLK_LALT, KeyCode::KEY_ALT},
    {SDLK_RALT, KeyCode::KEY_ALT},          {SDLK_CAPSLOCK, KeyCode::KEY_CAPS_LOCK},
    {SDLK_INSERT, KeyCode::KEY_INSERT},     {SDLK_DELETE, KeyCode::KEY_DELETE},
    {SDLK_HOME, KeyCode::KEY_HOME},         {SDLK_END, KeyCode::KEY_END},
    {SDLK_PAGEUP, KeyCode::KEY_PG_UP},      {SDLK_PAGEDOWN, KeyCode::KEY_PG_DOWN},
    {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},   {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {SDLK_UP, KeyCode::KEY_UP_ARROW},       {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
    {SDLK_MINUS, KeyCode::KEY_MINUS},       {SDLK_EQUALS, KeyCode::KEY_EQUAL},
    {SDLK_COMMA, KeyCode::KEY_COMMA},       {SDLK_PERIOD, KeyCode::KEY_PERIOD},
    {SDLK_SLASH, KeyCode::KEY_SLASH},       {SDLK_SEMICOLON, KeyCode::KEY_SEMICOLON},
    {SDLK_QUOTE, KeyCode::KEY_APOSTROPHE},  {SDLK_LEFTBRACKET, KeyCode::KEY_LEFT_BRACKET},
    {SDLK_RIGHTBRACKET, KeyCode::KEY_RIGHT_BRACKET}, {SDLK_BACKSLASH, KeyCode::KEY_BACK_SLASH},
    {SDLK_BACKQUOTE, KeyCode::KEY_GRAVE},
};

// Pairs an SDL controller code with the engine's; the same shape serves the button and the axis
// table.
struct ButtonEntry {
    int sdl;
    int key;
};
const ButtonEntry kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Controller::BUTTON_A},
    {SDL_CONTROLLER_BUTTON_B, Controller::BUTTON_B},
    {SDL_CONTROLLER_BUTTON_X, Controller::BUTTON_X},
    {SDL_CONTROLLER_BUTTON_Y, Controller::BUTTON_Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Controller::BUTTON_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Controller::BUTTON_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, Controller::BUTTON_LEFT_THUMBSTICK},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Controller::BUTTON_RIGHT_THUMBSTICK},
    {SDL_CONTROLLER_BUTTON_START, Controller::BUTTON_START},
    {SDL_CONTROLLER_BUTTON_BACK, Controller::BUTTON_SELECT},
    {SDL_CONTROLLER_BUTTON_GUIDE, Controller::BUTTON_GUIDE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Controller::BUTTON_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Controller::BUTTON_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Controller::BUTTON_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Controller::BUTTON_DPAD_RIGHT},
};
const ButtonEntry kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, Controller::AXIS_LEFT_X},
    {SDL_CONTROLLER_AXIS_LEFTY, Controller::AXIS_LEFT_Y},
    {SDL_CONTROLLER_AXIS_RIGHTX, Controller::AXIS_RIGHT_X},
    {SDL_CONTROLLER_AXIS_RIGHTY, Controller::AXIS_RIGHT_Y},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, Controller::AXIS_LEFT_TRIGGER},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Controller::AXIS_RIGHT_TRIGGER},
};

// Linear search where 0 means not found. The SDL code itself may be 0, as the first button and
// axis are, so callers test the result and not the input.
int lookup(const ButtonEntry* table, size_t count, int sdl) {
    for (size_t i = 0; i < count; ++i)
        if (table[i].sdl == sdl) return table[i].key;
    return 0;
}

engine::EventMouse::MouseButton mouseButtonFor(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return engine::EventMouse::MouseButton::BUTTON_LEFT;
        case SDL_BUTTON_RIGHT: return engine::EventMouse::MouseButton::BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE: return engine::EventMouse::MouseButton::BUTTON_MIDDLE;
        case SDL_BUTTON_X1: return engine::EventMouse::MouseButton::BUTTON_4;
        case SDL_BUTTON_X2: return engine::EventMouse::MouseButton::BUTTON_5;
        // BUTTON_UNSET tells handle() to send no mouse event for a button the engine does not
        // know.
        default: return engine::EventMouse::MouseButton::BUTTON_UNSET;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    // Closes the handles without telling the engine that the controllers went away.
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
}

KeyCode SdlInput::keyCodeFor(SDL_Keycode key) {
    // Offsets within a range carry over, so 'c', two after 'a', becomes KEY_A + 2. This needs the
    // engine's letters, digits and F1..F12 to be numbered in unbroken runs, as SDL's are.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::KEY_0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::KEY_F1) + (key - SDLK_F1));
    for (const KeyEntry& entry : kKeys)
        if (entry.sdl == key) return entry.key;
    return KeyCode::KEY_NONE;
}

int SdlInput::controllerKeyFor(int sdlButton) { return lookup(kButtons, std::size(kButtons), sdlButton); }
int SdlInput::controllerAxisFor(int sdlAxis) { return lookup(kAxes, std::size(kAxes), sdlAxis); }

int SdlInput::fingerId(SDL_FingerID finger, bool create) {
    auto found = _fingers.find(finger);
    if (found != _fingers.end()) return found->second;
    // A finger that moves or lifts without a known press gets -1 and is ignored. That happens
    // after releaseAll() has cleared the table while the finger still rests on the screen.
    if (!create) return -1;
    // Ids stay small and are never the mouse's; they wrap long before an int would.
    int id = _nextFingerId;
    // After 1000000 the next id is 1, not 0, because 0 is kMouseTouchId.
    _nextFingerId = _nextFingerId >= 1000000 ? 1 : _nextFingerId + 1;
    _fingers[finger] = id;
    return id;
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::log("desktop: controller %d could not be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    // A device index changes as controllers come and go, while the instance id stays with the
    // connection, so the instance id is the key here and in the later events.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The same controller can come through openControllers() and through an added event. SDL
    // counts opens of one device, so the extra open is closed again and the engine hears of it
    // once.
    if (_controllers.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    _controllers[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    InputDispatch::getInstance()->controllerConnected(int(id), name ? name : "Controller");
}

void SdlInput::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

// The state is cleared before the touches are cancelled, so a later mouse release or finger lift
// finds nothing down and sends no second end.
void SdlInput::releaseAll() {
    _mouseTouchDown = false;
    _fingers.clear();
    InputDispatch::getInstance()->cancelAllTouches();
}

bool SdlInput::handle(const SDL_Event& event) {
    InputDispatch* input = InputDispatch::getInstance();
    // SDL gives mouse positions in window points; with 2 pixels per point, (100, 50) becomes (200,
    // 100).
    auto framePoint = [this](int x, int y) { return Vec2(float(x) * _pixelsPerPointX, float(y) * _pixelsPerPointY); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL makes up this mouse event from a finger that also arrives as a finger event.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 p = framePoint(event.button.x, event.button.y);
            const auto button = mouseButtonFor(event.button.button);
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Begin and end are paired through _mouseTouchDown: a press while down, or a
                // release with no press before it, changes no touch.
                if (down && !_mouseTouchDown) {
                    _mouseTouchDown = true;
                    input->touchesBegan({{kMouseTouchId, p}});
                } else if (!down && _mouseTouchDown) {
                    _mouseTouchDown = false;
                    input->touchesEnded({{kMouseTouchId, p}});
                }
            }
            if (button != engine::EventMouse::MouseButton::BUTTON_UNSET) {
                if (down) input->mouseDown(button, p);
                else input->mouseUp(button, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vec2 p = framePoint(event.motion.x, event.motion.y);
            // Without a held button the move is just a mouse event, as a touch cannot hover.
            if (_mouseTouchDown) input->touchesMoved({{kMouseTouchId, p}});
            input->mouseMove(p);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            input->mouseScroll(event.wheel.preciseX, event.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Finger positions are fractions of the window, so 0.25 on a frame 1280 wide is 320;
            // the clamp keeps a finger that slides off the edge inside the frame.
            const Vec2 p(std::clamp(event.tfinger.x, 0.0f, 1.0f) * _frameWidth,
                         std::clamp(event.tfinger.y, 0.0f, 1.0f) * _frameHeight);
            if (event.type == SDL_FINGERDOWN) {
                input->touchesBegan({{fingerId(event.tfinger.fingerId, true), p}});
            } else {
                int id = fingerId(event.tfinger.fingerId, false);
                if (id < 0) return false;
                if (event.type == SDL_FINGERMOTION) {
                    input->touchesMoved({{id, p}});
                } else {
                    // The id is forgotten with the lift, so the same finger gets a new one at its
                    // next press.
                    _fingers.erase(event.tfinger.fingerId);
                    input->touchesEnded({{id, p}});
                }
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Text counts as input just while a field is attached; otherwise the matching key
            // events do the work.
            if (auto* field = engine::ui::TextField::getAttachedField()) {
                field->insertText(event.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // While a text field takes the typing, Backspace deletes and Enter ends the input.
            const SDL_Keycode sym = event.key.keysym.sym;
            const bool editing = sym == SDLK_BACKSPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
            if (editing && event.type == SDL_KEYDOWN) {
                if (auto* field = engine::ui::TextField::getAttachedField()) {
                    // The key is remembered so that its release is swallowed too, even when Enter
                    // has detached the field by then. Otherwise the game would get a key up
                    // without its key down.
                    _editKeysHeld.insert(sym);
                    // Holding Backspace goes on deleting through the repeats, while a repeat of
                    // Enter does nothing but is still consumed.
                    if (sym == SDLK_BACKSPACE) field->deleteBackward();
                    else if (!event.key.repeat) field->detachWithIME();
                    return true;
                }
            }
            if (editing && event.type == SDL_KEYUP && _editKeysHeld.erase(sym)) return true;
            // The engine gets one key down for a held key, so repeats end here as handled.
            if (event.key.repeat) return true;
            KeyCode key = keyCodeFor(event.key.keysym.sym);
            if (key == KeyCode::KEY_NONE) return false;
            if (event.type == SDL_KEYDOWN) input->keyDown(key);
            else input->keyUp(key);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event this field is a device index, while for the removed event below
            // it is an instance id.
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = _controllers.find(event.cdevice.which);
            if (found == _controllers.end()) return false;
            SDL_GameControllerClose(found->second);
            _controllers.erase(found);
            input->controllerDisconnected(int(event.cdevice.which));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int key = controllerKeyFor(event.cbutton.button);
            // Input from a controller that was not opened here is dropped, since the engine was
            // never told of its id.
            if (!key || !_controllers.count(event.cbutton.which)) return false;
            input->controllerButton(int(event.cbutton.which), key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int axis = controllerAxisFor(event.caxis.axis);
            if (!axis || !_controllers.count(event.caxis.which)) return false;
            // Sticks -1..1, triggers 0..1 (SDL's triggers already start at 0).
            float value = std::clamp(float(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            input->controllerAxis(int(event.caxis.which), axis, value);
            return true;
        }
        default: return false;
    }
}

}  // namespace desktop
