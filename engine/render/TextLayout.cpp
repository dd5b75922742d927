/*
 * Turns UTF-8 text into positioned lines for one font. The layout function decodes and filters the
 * text, splits it at newlines, has Wrapper break each paragraph to the available width, measures
 * the pieces, and from these sizes works out the box and each line's x and baseline. The pieces
 * are views into one decoded string, which must stay alive and unchanged until they are encoded
 * into the result. Heights count upward from the bottom of the box.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <iterator>

#include "base/Utf8.h"
#include "render/Font.h"

namespace engine {

namespace {

// Both ends belong to the range.
struct CodeRange {
    char32_t first, last;
};

// Hangul, kana, CJK ideographs and their punctuation: text in these scripts
// may break between any two characters.
const CodeRange kCJKRanges[] = {
    {0x1100, 0x11FF},   {0x2E80, 0x2FDF},   {0x3000, 0x303F},   {0x3040, 0x309F},
    {0x30A0, 0x30FF},   {0x3100, 0x312F},   {0x3130, 0x318F},   {0x3190, 0x31FF},
    {0x3200, 0x32FF},   {0x3300, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7AF},   {0xD7B0, 0xD7FF},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFFEF},   {0x20000, 0x2FFFF}, {0x30000, 0x3FFFF},
};

std::u32string_view trimTrailingSpaces(std::u32string_view s) {
    while (!s.empty() && TextLayout::isBreakingSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Characters that take no room: carriage returns and other control codes.
bool isInvisibleControl(char32_t c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F; }

// Breaks one paragraph, already free of newlines, into lines. It keeps a reference to the font, so
// it must not outlive it, and it copies no text: the lines it adds point into the paragraph.
class Wrapper {
public:
    Wrapper(const Font& font, float avail, bool anyBreak) : _font(font), _avail(avail), _anyBreak(anyBreak) {}

    // A width of zero or less means no wrapping. An empty paragraph still yields one empty line,
    // which is how blank lines survive.
    void wrap(std::u32string_view para, std::vector<std::u32string_view>& out) const {
        if (_avail <= 0) {
            out.push_back(para);
            return;
        }
        size_t start = 0;
        while (true) {
            size_t end = 0, next = 0;
            if (!findBreak(para, start, end, next)) {
                out.push_back(para.substr(start));
                return;
            }
            out.push_back(trimTrailingSpaces(para.substr(start, end - start)));
            start = next;
            while (start < para.size() && TextLayout::isBreakingSpace(para[start])) ++start;
            if (start >= para.size()) return;
        }
    }

private:
    // A break is allowed on both sides of a CJK character, so a Latin letter followed by one may
    // end a line too.
    bool breaksAfter(std::u32string_view para, size_t i) const {
        if (_anyBreak || TextLayout::isCJK(para[i])) return true;
        return i + 1 < para.size() && TextLayout::isCJK(para[i + 1]);
    }

    // Finds where the line starting at `start` must end. False when the rest fits.
    // On true the line is [start, end) and the next one starts at `next` (> start).
    bool findBreak(std::u32string_view para, size_t start, size_t& end, size_t& next) const {
        const size_t none = std::u32string_view::npos;
        size_t breakEnd = none, breakNext = none;
        bool hasText = false;  // a break before any text would leave an empty line
        float width = 0;
        // Example with every advance 10, no kerning and 40 available: in "ab cd" the space records
        // end 2 and next 3, c brings the width to 40, and d would make it 50, so the line is "ab"
        // and the next starts at c.
        for (size_t i = start; i < para.size(); ++i) {
            const char32_t c = para[i];
            const bool space = TextLayout::isBreakingSpace(c);
            const float add = _font.advance(c) + (i > start ? _font.kerning(para[i - 1], c) : 0.f);
            // Spaces never overflow a line; they may hang past the edge and are trimmed by wrap.
            // The i > start test guarantees at least one character per line, without which wrap
            // could loop forever.
            if (!space && i > start && width + add > _avail) {
                if (breakEnd != none) {
                    end = breakEnd;
                    next = breakNext;
                } else {
                    end = next = i;  // a word longer than the line: break by character
                }
                return true;
            }
            width += add;
            if (space) {
                if (hasText) {
                    breakEnd = i;
                    breakNext = i + 1;
                }
            } else {
                hasText = true;
                // Recorded only once the character has fitted, so it stays on this line. A break
                // at a space instead ends before the space and resumes after it.
                if (breaksAfter(para, i)) breakEnd = breakNext = i + 1;
            }
        }
        return false;
    }

    const Font& _font;
    float _avail;
    bool _anyBreak;
};

}  // namespace

bool TextLayout::isBreakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool TextLayout::isCJK(char32_t c) {
    return std::any_of(std::begin(kCJKRanges), std::end(kCJKRanges),
                       [c](const CodeRange& r) { return c >= r.first && c <= r.last; });
}

// Skipped characters do not become prev, so the characters on either side of a control code are
// kerned as neighbours.
float TextLayout::measureLine(const Font& font, std::u32string_view text) {
    float width = 0;
    char32_t prev = 0;
    bool first = true;
    for (char32_t c : text) {
        if (c == '\n' || isInvisibleControl(c)) continue;
        if (!first) width += font.kerning(prev, c);
        width += font.advance(c);
        prev = c;
        first = false;
    }
    return width;
}

TextLayoutResult TextLayout::layout(const Font& font, std::string_view utf8Text, const TextLayoutParams& params) {
    TextLayoutResult result;
    std::u32string text;
    for (char32_t c : utf8::decode(utf8Text)) {
        // Dropping carriage returns here makes "\r\n" act as a single line break.
        if (isInvisibleControl(c)) continue;
        text.push_back(c == '\t' ? U' ' : c);
    }

    const float pad = std::max(0.f, params.padding);
    // Zero tells Wrapper not to wrap, which is why a requested width that padding uses up becomes
    // a tiny positive value instead. With padding 10, a width of 200 leaves 180, while 15 would
    // leave -5 and becomes 0.001. A fixed box width takes precedence over wrapWidth.
    float avail = 0;
    if (params.dimensions.width > 0)
        avail = params.dimensions.width - 2 * pad;
    else if (params.wrapWidth > 0)
        avail = params.wrapWidth - 2 * pad;
    // A box narrower than one character still wraps: one character per line.
    if ((params.dimensions.width > 0 || params.wrapWidth > 0) && avail <= 0) avail = 1e-3f;

    std::vector<std::u32string_view> lineTexts;
    if (!text.empty()) {
        const Wrapper wrapper(font, avail, params.breakWithoutSpace);
        std::u32string_view rest(text);
        while (true) {
            // Text ending in a newline gets a final empty line: "a\n" gives "a" and "".
            size_t nl = rest.find(U'\n');
            wrapper.wrap(rest.substr(0, nl), lineTexts);
            if (nl == std::u32string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
    }

    const float fontLineHeight = font.lineHeight();
    const float lineHeight = params.lineHeight > 0 ? params.lineHeight : fontLineHeight;
    const float step = lineHeight + params.lineSpacing;
    const size_t n = lineTexts.size();

    float textWidth = 0;
    result.lines.reserve(n);
    for (auto lineText : lineTexts) {
        TextLine line;
        line.text = utf8::encode(lineText);
        line.width = measureLine(font, lineText);
        textWidth = std::max(textWidth, line.width);
        result.lines.push_back(std::move(line));
    }
    // Spacing counts only between lines: three lines of 20 with spacing 4 make 68. The test on n
    // also keeps the unsigned n - 1 from wrapping around, and strongly negative spacing stops at
    // 0.
    const float textHeight = n ? std::max(0.f, n * lineHeight + (n - 1) * params.lineSpacing) : 0.f;
    result.textSize = Size(textWidth, textHeight);
    result.boxSize.width = params.dimensions.width > 0 ? params.dimensions.width : (n ? textWidth + 2 * pad : 0.f);
    result.boxSize.height = params.dimensions.height > 0 ? params.dimensions.height : (n ? textHeight + 2 * pad : 0.f);

    const Size box = result.boxSize;
    // This is the top edge of the text block. With a box height of 100, padding 10 and text height
    // 40 it is 90 for top, 70 for centre and 50 for bottom alignment.
    float top = box.height - pad;
    if (params.vAlignment == TextVAlignment::CENTER)
        top = (box.height + textHeight) / 2;
    else if (params.vAlignment == TextVAlignment::BOTTOM)
        top = pad + textHeight;
    // A line height other than the font's keeps the glyphs centred in the line.
    const float firstBaseline = top - (lineHeight - fontLineHeight) / 2 - font.ascender();
    const float areaWidth = box.width - 2 * pad;
    for (size_t i = 0; i < n; ++i) {
        TextLine& line = result.lines[i];
        // With top 90, line height 20, font line height 16 and ascender 12, the first baseline is
        // 90 - 2 - 12 = 76; a step of 24 puts the second at 52.
        line.baselineY = firstBaseline - static_cast<float>(i) * step;
        switch (params.hAlignment) {
            case TextHAlignment::LEFT: line.x = pad; break;
            // A line wider than the area gets a negative remainder and overhangs both sides
            // equally.
            case TextHAlignment::CENTER: line.x = pad + (areaWidth - line.width) / 2; break;
            case TextHAlignment::RIGHT: line.x = pad + areaWidth - line.width; break;
        }
    }
    return result;
}

}  // namespace engine
