/*
 * Reads a text of timed input steps and hands them out as the clock advances. load reads a file
 * and gives its text to parse, which turns each line that holds more than a comment into a Step
 * and replaces the current list only when the whole text is valid. due then walks that list with
 * the _next cursor, which relies on parse having refused decreasing times. keyNamed supplies the
 * key codes for the key commands.
 */
#include "InputScript.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

struct NamedKey {
    const char* name;
    KeyCode key;
};
// Names here must be lower case, because keyNamed lowers its input before comparing.
const NamedKey kNamedKeys[] = {
    {"back", KeyCode::KEY_BACK},        {"escape", KeyCode::KEY_ESCAPE},   {"backspace", KeyCode::KEY_BACK},
    {"enter", KeyCode::KEY_ENTER},      {"space", KeyCode::KEY_SPACE},     {"tab", KeyCode::KEY_TAB},
    {"left", KeyCode::KEY_LEFT_ARROW},  {"right", KeyCode::KEY_RIGHT_ARROW}, {"up", KeyCode::KEY_UP_ARROW},
    {"down", KeyCode::KEY_DOWN_ARROW},  {"home", KeyCode::KEY_HOME},       {"end", KeyCode::KEY_END},
};

struct NamedCommand {
    const char* name;
    InputScript::Kind kind;
};
// Compared exactly as written in the script, so "Tap" is an unknown command although key names may
// use either case.
const NamedCommand kCommands[] = {
    {"tap", InputScript::Kind::TAP},         {"down", InputScript::Kind::DOWN},
    {"move", InputScript::Kind::MOVE},       {"up", InputScript::Kind::UP},
    {"key", InputScript::Kind::KEY},         {"keydown", InputScript::Kind::KEY_DOWN},
    {"keyup", InputScript::Kind::KEY_UP},    {"screenshot", InputScript::Kind::SCREENSHOT},
    {"quit", InputScript::Kind::QUIT},
};

// Coordinates beyond this are typing mistakes, not places on any screen.
constexpr float kMaxCoordinate = 100000;

bool readNumber(std::istringstream& in, float* out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    float value = std::strtof(word.c_str(), &end);
    // The whole word must be a number, so "12px" fails on *end. strtof also accepts "nan" and
    // "inf" and returns infinity on overflow, which isfinite turns away.
    if (end == word.c_str() || *end || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate) return false;
    *out = value;
    return true;
}

}  // namespace

// Tries the table first, then single letters and digits, then F1 to F12. key is written only on
// success.
bool InputScript::keyNamed(const std::string& name, KeyCode* key) {
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedKey& entry : kNamedKeys)
        if (lower == entry.name) return *key = entry.key, true;
    // The offset arithmetic here and below needs the letter, digit and F-key codes to be
    // consecutive in KeyCode: "c" becomes KEY_A + 2.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return *key = KeyCode(int(KeyCode::KEY_A) + (lower[0] - 'a')), true;
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return *key = KeyCode(int(KeyCode::KEY_0) + (lower[0] - '0')), true;
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = std::atoi(lower.c_str() + 1);
        // atoi stops at the first non-digit and ignores leading zeros, so the number is turned
        // back into text and compared: "f12" passes, while "f01" and "f1x" give 1 and are refused.
        if (n >= 1 && n <= 12 && std::to_string(n) == lower.substr(1))
            return *key = KeyCode(int(KeyCode::KEY_F1) + (n - 1)), true;
    }
    return false;
}

// Steps collect in a local list, so a failure leaves the script already held, and its position, as
// they were.
bool InputScript::parse(const std::string& text, std::string* error) {
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before any word is read, so a '#' cannot be part of a file name either.
        // Lines left blank are skipped but still counted, which keeps the numbers in error
        // messages right.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string timeWord, command;
        if (!(in >> timeWord)) continue;
        char* end = nullptr;
        double time = std::strtod(timeWord.c_str(), &end);
        if (end == timeWord.c_str() || *end || !std::isfinite(time) || time < 0 || time > 1e7)
            return fail("\"" + timeWord + "\" is not a time in seconds");
        // Equal times are allowed, and such steps keep their order in the file.
        if (!steps.empty() && time < steps.back().time) return fail("times must not decrease");
        if (!(in >> command)) return fail("a command is missing");
        Step step;
        step.time = time;
        step.line = number;
        bool known = false;
        for (const NamedCommand& entry : kCommands)
            if (command == entry.name) step.kind = entry.kind, known = true;
        if (!known) return fail("unknown command \"" + command + "\"");
        switch (step.kind) {
            case Kind::DOWN:
            case Kind::MOVE:
            // The id comes before the coordinates, which the TAP case reads after the fallthrough:
            // "1.5 move 2 100 200" moves touch 2 to (100, 200) at 1.5 s. The id is read as a
            // float, so the floor test is what refuses 2.5.
            case Kind::UP: {
                float id;
                if (!readNumber(in, &id) || id < 1 || id > 99 || id != std::floor(id))
                    return fail("a touch id from 1 to 99 is needed (0 is the tap's)");
                step.touchId = int(id);
                [[fallthrough]];
            }
            case Kind::TAP:
                if (!readNumber(in, &step.point.x) || !readNumber(in, &step.point.y))
                    return fail("two coordinates are needed");
                break;
            case Kind::KEY:
            case Kind::KEY_DOWN:
            case Kind::KEY_UP: {
                std::string name;
                if (!(in >> name) || !keyNamed(name, &step.key)) return fail("unknown key \"" + name + "\"");
                break;
            }
            case Kind::SCREENSHOT:
                // Only one word is read, so a name with spaces ends in the "unexpected" error
                // below.
                if (!(in >> step.file)) return fail("a file name is needed");
                break;
            case Kind::QUIT: break;
        }
        std::string extra;
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
        steps.push_back(step);
    }
    _steps = std::move(steps);
    // A newly parsed script starts from its first step, even if an earlier one was partly played.
    _next = 0;
    return true;
}

bool InputScript::load(const std::string& path, std::string* error) {
    // A folder would read as an empty script, a pipe or a device would hold the start for ever.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A missing path does not count as existing, so it passes this test and gets the "cannot read"
    // message from the failed open.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (error) *error = path + " is not a regular file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), error)) {
        if (error) *error = path + ", " + *error;
        return false;
    }
    return true;
}

// Returns each step once, in file order, and moves _next past it. A long frame can return several
// steps together: with steps at 0.1, 0.2 and 0.9, a first call at 0.25 gives two and leaves the
// third waiting.
std::vector<InputScript::Step> InputScript::due(double now) {
    std::vector<Step> out;
    // The game clock sums frame times in floats: a step at 0.5 s is due on the frame that reaches it.
    while (_next < _steps.size() && _steps[_next].time <= now + 1e-4) out.push_back(_steps[_next++]);
    return out;
}

}  // namespace desktop
