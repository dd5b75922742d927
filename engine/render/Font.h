// Font: the metrics text layout needs, whatever draws the glyphs (a FreeType
// face at a size, or a bitmap font's table). Lengths are in design units.
#pragma once

namespace engine {

class Font {
public:
    virtual ~Font() = default;
    // Horizontal advance of one character (a character the font lacks uses its placeholder glyph).
    virtual float advance(char32_t c) const = 0;
    // Adjustment between two adjacent characters, usually 0 or negative.
    virtual float kerning(char32_t left, char32_t right) const = 0;
    // Distance between the baselines of two lines.
    virtual float lineHeight() const = 0;
    // Distance from the top of a line to its baseline.
    virtual float ascender() const = 0;
};

}  // namespace engine
