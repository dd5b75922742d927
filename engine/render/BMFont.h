// BMFont: a bitmap font in the common text ".fnt" format (lines "info",
// "common", "page", "chars", "char", "kernings", "kerning" of key=value
// pairs). Advances, kerning, line height and baseline come from the file.
// The parser checks everything a renderer indexes with (page ids, glyph
// rectangles inside the page, code points) and refuses a file that is not
// sound, with the reason.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Font.h"

namespace engine {

struct BMFontChar {
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

class BMFont : public Font {
public:
    // Parses the text of a ".fnt" file. `directory` (with a trailing '/', or empty) is where page images are found.
    // Null on a malformed file, with the reason in `error`.
    static std::shared_ptr<BMFont> parse(const std::string& text, const std::string& directory, std::string* error);

    // Characters the font lacks take no room.
    float advance(char32_t c) const override;
    float kerning(char32_t left, char32_t right) const override;
    float lineHeight() const override { return static_cast<float>(_lineHeight); }
    float ascender() const override { return static_cast<float>(_base); }

    const std::string& face() const { return _face; }
    int size() const { return _size; }
    int base() const { return _base; }
    int pageWidth() const { return _scaleW; }
    int pageHeight() const { return _scaleH; }
    // Page image file names, joined to the font's directory; indexed by page id.
    const std::vector<std::string>& pages() const { return _pages; }
    const BMFontChar* character(char32_t c) const;
    size_t characterCount() const { return _chars.size(); }

private:
    BMFont() = default;
    static uint64_t pairKey(char32_t left, char32_t right) { return (uint64_t(left) << 32) | right; }

    std::string _face;
    int _size = 0;
    int _lineHeight = 0;
    int _base = 0;
    int _scaleW = 0, _scaleH = 0;
    std::vector<std::string> _pages;
    std::unordered_map<char32_t, BMFontChar> _chars;
    std::unordered_map<uint64_t, int> _kerning;
};

}  // namespace engine
