// Reading the game's own sources in tests that keep a shared list the only
// home of its names (settings keys, unit type numbers).
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sourceText {

inline const std::filesystem::path kSourceDir = MOSSBRAND_SOURCE_DIR;

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without its // comments (a "//" inside a string literal stays).
inline std::string withoutComments(const std::string& text) {
    std::string out;
    bool inString = false, inChar = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString && !inChar && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
            continue;
        }
        if ((inString || inChar) && c == '\\' && i + 1 < text.size()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (!inChar && c == '"') inString = !inString;
        if (!inString && c == '\'') inChar = !inChar;
        out += c;
    }
    return out;
}

}  // namespace sourceText
