// InputScript: a list of timed inputs that drives the game without a person
// (--script FILE). One command a line, after the time in seconds of game
// clock since the start; '#' starts a comment. Positions are design units
// (origin bottom left), the space the game lays itself out in.
//
//   0.5  tap 1184 667          finger down, and up one frame later
//   1.0  down 1 100 200        touch 1 down / moved / up
//   1.2  move 1 300 200
//   1.4  up 1 300 200
//   2.0  key back              a key pressed and released (names below)
//   2.1  keydown a / keyup a
//   3.0  screenshot shot.png   saves the frame drawn at that time
//   4.0  quit
//
// Key names: back, escape, backspace, enter, space, tab, left, right, up,
// down, home, end, a..z, 0..9, f1..f12. Times must not decrease. A script
// with a bad line is refused whole, with the line number and the reason; so
// is a path that is not a regular file (a folder, a pipe, a device).
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "events/EventKeyboard.h"

namespace desktop {

class InputScript {
public:
    enum class Kind { TAP, DOWN, MOVE, UP, KEY, KEY_DOWN, KEY_UP, SCREENSHOT, QUIT };
    struct Step {
        double time = 0;
        Kind kind = Kind::TAP;
        int touchId = 0;
        engine::Vec2 point;
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
        std::string file;
        int line = 0;
    };

    // False with `error` set ("line 3: ...") when the text is not a valid script.
    bool parse(const std::string& text, std::string* error);
    bool load(const std::string& path, std::string* error);

    const std::vector<Step>& steps() const { return _steps; }
    bool empty() const { return _steps.empty(); }
    double endTime() const { return _steps.empty() ? 0 : _steps.back().time; }

    // Steps due at `now` (in order), each handed out once.
    std::vector<Step> due(double now);
    bool finished() const { return _next >= _steps.size(); }

    static bool keyNamed(const std::string& name, engine::EventKeyboard::KeyCode* key);

private:
    std::vector<Step> _steps;
    size_t _next = 0;
};

}  // namespace desktop
