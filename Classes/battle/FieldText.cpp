/*
 * Turns delimited text into strings and ints: parseIntFields chains splitFields and parseWholeInt,
 * while splitAt works alone.
 */
#include "battle/FieldText.h"

#include <cstdlib>

#include "common/GameManager.h"

bool parseWholeInt(const std::string& text, int& value, bool allowNegative) {
    const size_t i = allowNegative && !text.empty() && text[0] == '-' ? 1 : 0;
    // An empty text or a lone "-" has no digit left and fails; nine digits reach at most
    // 999999999, which fits a 32-bit int.
    if (i == text.size() || text.size() - i > 9) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

std::vector<std::string> splitFields(const std::string& text, const char* separators) {
    std::vector<std::string> out;
    for (const engine::Value& v : GameManager::split(text, separators)) out.push_back(v.asString());
    return out;
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    // Starting with one piece makes an empty text give one empty string, not an empty list.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

bool parseIntFields(const std::string& text, const char* separators, std::vector<int>& values) {
    values.clear();
    for (const std::string& piece : splitFields(text, separators)) {
        int v = 0;
        // The ints read before the bad piece stay in values: "1|x|3" split at "|" leaves 1.
        if (!parseWholeInt(piece, v)) return false;
        values.push_back(v);
    }
    return true;
}
