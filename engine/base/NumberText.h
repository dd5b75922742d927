// Whole-text number reading for files, settings and command lines: the text
// must be one decimal number in range (leading blanks allowed, nothing after
// it), so "12abc", "" and numbers past the range are refused, never cut down.
#pragma once
#include <climits>
#include <string>

namespace engine {

// True with *out set when `text` is a whole decimal number in [minValue, maxValue].
bool parseInt(const std::string& text, int* out, long minValue = INT_MIN, long maxValue = INT_MAX);
inline bool parseInt(const char* text, int* out, long minValue = INT_MIN, long maxValue = INT_MAX) {
    return text && parseInt(std::string(text), out, minValue, maxValue);
}

}  // namespace engine
