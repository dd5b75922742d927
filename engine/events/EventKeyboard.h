// EventKeyboard: a key went down or up. The back key of a phone and the
// Escape key of a keyboard are one key code (6), which the game's screens
// treat as "back".
#pragma once
#include "events/Event.h"

namespace engine {

// The key code and the direction are fixed at construction and have no setters, so one object
// stands for one change of one key; a press and its release are two events.
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_PRINT = 2,
        KEY_MENU = 3,
        KEY_SEARCH = 4,
        KEY_PLAY = 5,
        KEY_ESCAPE = 6,
        // An alias, not a second value: code can't tell the two apart, and a switch that lists
        // both as cases does not compile.
        KEY_BACK = KEY_ESCAPE,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_ENTER = 9,
        KEY_SPACE = 10,
        KEY_SHIFT = 11,
        KEY_CTRL = 12,
        KEY_ALT = 13,
        KEY_CAPS_LOCK = 14,
        KEY_INSERT = 15,
        KEY_DELETE = 16,
        KEY_HOME = 17,
        KEY_END = 18,
        KEY_PG_UP = 19,
        KEY_PG_DOWN = 20,
        KEY_LEFT_ARROW = 21,
        KEY_RIGHT_ARROW = 22,
        KEY_UP_ARROW = 23,
        KEY_DOWN_ARROW = 24,
        KEY_DPAD_LEFT = 25,
        KEY_DPAD_RIGHT = 26,
        KEY_DPAD_UP = 27,
        KEY_DPAD_DOWN = 28,
        KEY_DPAD_CENTER = 29,
        KEY_MINUS = 30,
        KEY_EQUAL = 31,
        KEY_COMMA = 32,
        KEY_PERIOD = 33,
        KEY_SLASH = 34,
        KEY_SEMICOLON = 35,
        KEY_APOSTROPHE = 36,
        KEY_LEFT_BRACKET = 37,
        KEY_RIGHT_BRACKET = 38,
        KEY_BACK_SLASH = 39,
        KEY_GRAVE = 40,
        // Starts at the ASCII code of '0' and each name without a value adds one, so KEY_9 is 57
        // and KEY_0 + n is digit n. Inserting a name in this row would shift all that follow it.
        KEY_0 = 48, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        // Runs on from the ASCII code of capital 'A', across the next line, to KEY_Z = 90; the
        // order must stay alphabetical.
        KEY_A = 65, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
        // Counts up from 100, so KEY_F12 is 111.
        KEY_F1 = 100, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

}  // namespace engine
