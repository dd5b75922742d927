// FieldText: the number and split helpers of the battle world's readers of
// outside input (user map texts, saved match records, peer commands). Every
// field is checked whole: a number is all digits, short enough to stay an int.
#pragma once
#include <string>
#include <vector>

// A whole decimal int: digits, optionally after a "-" when `allowNegative`, at most 9 of them.
bool parseWholeInt(const std::string& text, int& value, bool allowNegative = true);

// The pieces of `text` between any of `separators` (the game's split: "," reads quoted cells).
std::vector<std::string> splitFields(const std::string& text, const char* separators);

// The pieces of `text` between each `separator`, empty ones kept: "a_b_" is "a", "b", "".
std::vector<std::string> splitAt(const std::string& text, char separator);

// Every piece of `text` between `separators` a whole int; false when one is not.
bool parseIntFields(const std::string& text, const char* separators, std::vector<int>& values);
