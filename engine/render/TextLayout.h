// TextLayout: breaks text into lines and places them in a box. Lines end at
// "\n"; with a wrap width they also break at the last space that fits, between
// CJK characters, or (for a word longer than the width, or when breaking
// without spaces) between any two characters. Line widths are the sums of
// advances and kerning. Coordinates are the label's own: origin bottom-left,
// y up; a line's y is its baseline.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"
#include "render/TextTypes.h"

namespace engine {

class Font;

struct TextLine {
    std::string text;  // UTF-8 of the characters on the line (invalid bytes dropped)
    float x = 0;       // left edge of the line's first character
    float baselineY = 0;
    float width = 0;
};

struct TextLayoutParams {
    float wrapWidth = 0;  // 0: no wrapping (ignored when dimensions have a width)
    Size dimensions;      // 0 on an axis: that axis follows the text
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    float lineHeight = 0;  // 0: the font's
    float lineSpacing = 0;
    bool breakWithoutSpace = false;
    float padding = 0;  // outline width: kept free on every side of the text
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    Size textSize;  // the laid-out text without padding
    Size boxSize;   // dimensions where set, else text plus padding on each side
};

class TextLayout {
public:
    static TextLayoutResult layout(const Font& font, std::string_view utf8Text, const TextLayoutParams& params);
    // Width of a single line of text (newlines count as nothing).
    static float measureLine(const Font& font, std::u32string_view text);
    static bool isBreakingSpace(char32_t c);
    // Scripts written without spaces, where a line may break between any two characters.
    static bool isCJK(char32_t c);
};

}  // namespace engine
