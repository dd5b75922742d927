// SdlInput: turns SDL's input events into the engine's input, through
// engine::InputDispatch:
//   - the left mouse button is a single touch (id kMouseTouchId); every button,
//     move and wheel turn is also a mouse event;
//   - fingers on a touch screen are touches of their own (ids from 1), so
//     several can be down at once; SDL's mouse events made up from fingers and
//     finger events made up from the mouse are dropped, so nothing arrives twice;
//   - Escape, Backspace and the Android back key are the back key, except that
//     while a text field is attached to the keyboard typed text goes into it,
//     Backspace deletes its last character and Enter ends the input;
//   - game controllers through SDL's controller API, by instance id.
// Window points are scaled to frame pixels by the pixels-per-point factors.
#pragma once
#include <SDL.h>

#include <map>
#include <set>

#include "events/EventKeyboard.h"

namespace desktop {

class SdlInput {
public:
    static constexpr int kMouseTouchId = 0;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setPixelsPerPoint(float x, float y) {
        _pixelsPerPointX = x;
        _pixelsPerPointY = y;
    }
    // The frame in pixels, for finger positions (which SDL reports as 0..1 of the window).
    void setFrameSize(float width, float height) {
        _frameWidth = width;
        _frameHeight = height;
    }

    // True when the event was input and went to the engine.
    bool handle(const SDL_Event& event);
    // Lifts the mouse touch and every finger (focus lost, app to the background).
    void releaseAll();
    // Opens the controllers that are already plugged in.
    void openControllers();

    static engine::EventKeyboard::KeyCode keyCodeFor(SDL_Keycode key);
    // The engine's controller key / axis code, or 0 when the engine has none.
    static int controllerKeyFor(int sdlButton);
    static int controllerAxisFor(int sdlAxis);

private:
    void openController(int deviceIndex);
    int fingerId(SDL_FingerID finger, bool create);

    float _pixelsPerPointX = 1, _pixelsPerPointY = 1;
    float _frameWidth = 0, _frameHeight = 0;
    bool _mouseTouchDown = false;
    std::map<SDL_FingerID, int> _fingers;
    int _nextFingerId = 1;
    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
    std::set<SDL_Keycode> _editKeysHeld;  // went down into a text field: their release is the field's too
};

}  // namespace desktop
