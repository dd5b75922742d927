// Line breaking, alignment, spacing and outline growth of laid-out text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/Label.h"
#include "render/TextLayout.h"
#include "render/TextMetrics.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Checks how text is split into lines and where those lines are placed, first through
// TextLayout::layout directly and then through Label, whose setters must lead to matching
// geometry. Expected values are mostly built from the font's own measurements at run time, so they
// follow whichever font the name Arial yields. Coordinates start at the bottom left of the box: x
// is a line's left edge and baselineY grows upwards, so the first line has the largest baseline.
constexpr float kSize = 20;

const Font& font() { return *TextMetrics::getInstance()->systemFont("Arial", kSize); }
// Unwrapped width of a string, used both to choose wrap limits that fall at a known character and
// to check the resulting lines.
float widthOf(const std::string& text) { return TextMetrics::measure(font(), text); }

std::vector<std::string> texts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines) out.push_back(line.text);
    return out;
}

}  // namespace

TEST(TextLayoutTest, WrapsAtTheWidth) {
    // Seven three-byte syllables, named one by one below so that expected lines can be composed
    // from them.
    const std::string hangul = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94\xEC\x82\xAC";
    const std::string ga = "\xEA\xB0\x80", na = "\xEB\x82\x98", da = "\xEB\x8B\xA4", ra = "\xEB\x9D\xBC",
                      ma = "\xEB\xA7\x88", ba = "\xEB\xB0\x94", sa = "\xEC\x82\xAC";
    const std::string kanji = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // three ideographs
    struct Case {
        const char* name;
        std::string text;
        float width;
        bool anyBreak;
        std::vector<std::string> lines;
    };
    // Slack for limits that a line should just fit, so float rounding cannot push its last
    // character down. The exact-fit case does without it and shows that a line equal to the limit
    // stays whole.
    const float eps = 0.01f;
    // Breaking prefers spaces and falls back to characters: with room for "bcd", "a bcdefgh" first
    // breaks at the space, then the long word splits into bcd, efg and h. With anyBreak set the
    // limit alone decides, so "hello world" splits inside its second word. A line takes at least
    // one character, even one wider than the limit.
    const Case cases[] = {
        {"short text", "Hi", 200, false, {"Hi"}},
        {"exact fit", "hello world", widthOf("hello world"), false, {"hello world"}},
        {"two words", "hello world", widthOf("hello wor"), false, {"hello", "world"}},
        {"spaces at the break are dropped", "aa   bb", widthOf("aa  b"), false, {"aa", "bb"}},
        {"three words", "one two three", widthOf("one two") + eps, false, {"one two", "three"}},
        {"too-long word breaks by character", "abcdefgh", widthOf("abc") + eps, false, {"abc", "def", "gh"}},
        {"leading spaces stay with the first word", "  abcdef", widthOf("  abc") + eps, false, {"  abc", "def"}},
        {"long word after a short one", "a bcdefgh", widthOf("bcd") + eps, false, {"a", "bcd", "efg", "h"}},
        {"CJK breaks per character", hangul, widthOf(ga + na + da) + eps, false,
         {ga + na + da, ra + ma + ba, sa}},
        {"ideographs too", kanji, widthOf("\xE6\x97\xA5") + eps, false,
         {"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        {"CJK next to Latin", "ab" + ga + na, widthOf("ab" + ga) + eps, false, {"ab" + ga, na}},
        {"newlines still break", "a\nb c", 500, false, {"a", "b c"}},
        {"without spaces", "hello world", widthOf("hello w") + eps, true, {"hello w", "orld"}},
        {"narrower than a character", "abc", 0.5f, false, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutParams params;
        params.wrapWidth = c.width;
        params.breakWithoutSpace = c.anyBreak;
        TextLayoutResult r = TextLayout::layout(font(), c.text, params);
        EXPECT_EQ(texts(r), c.lines);
        float widest = 0;
        for (const auto& line : r.lines) {
            EXPECT_FLOAT_EQ(line.width, widthOf(line.text));
            // A lone character may exceed the limit, so one-byte lines and the 0.5 limit are left
            // out. size() counts bytes, so a single three-byte syllable is still checked.
            if (line.text.size() > 1 && c.width > 1) {
                EXPECT_LE(line.width, c.width);
            }
            widest = std::max(widest, line.width);
        }
        // The box takes the width of the widest line, not the wrap limit.
        EXPECT_FLOAT_EQ(r.boxSize.width, widest);
        EXPECT_FLOAT_EQ(r.boxSize.height, c.lines.size() * font().lineHeight());
    }
}

TEST(TextLayoutTest, NewlinesMakeLinesAndSpacingSeparatesThem) {
    TextLayoutParams params;
    TextLayoutResult r = TextLayout::layout(font(), "a\nbb\n\nccc\n", params);
    // Four newlines give five lines, including the empty one in the middle and the one after the
    // final newline.
    EXPECT_EQ(texts(r), (std::vector<std::string>{"a", "bb", "", "ccc", ""}));
    const float lh = font().lineHeight();
    EXPECT_FLOAT_EQ(r.boxSize.width, widthOf("ccc"));
    EXPECT_FLOAT_EQ(r.boxSize.height, 5 * lh);

    params.lineSpacing = 6;
    r = TextLayout::layout(font(), "a\nb\nc", params);
    // Spacing goes between lines only: three lines have two gaps, adding 12.
    EXPECT_FLOAT_EQ(r.boxSize.height, 3 * lh + 2 * 6);
    for (size_t i = 0; i < r.lines.size(); ++i)
        EXPECT_FLOAT_EQ(r.lines[i].baselineY, r.boxSize.height - font().ascender() - i * (lh + 6));

    // Carriage returns take no room; an empty text has no lines and no size.
    EXPECT_EQ(texts(TextLayout::layout(font(), "a\r\nb", TextLayoutParams())), (std::vector<std::string>{"a", "b"}));
    r = TextLayout::layout(font(), "", TextLayoutParams());
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.boxSize, Size::ZERO);
}

TEST(TextLayoutTest, AlignsLinesInsideTheDimensions) {
    const Size box(300, 200);
    const float lh = font().lineHeight(), asc = font().ascender();
    const std::string text = "ab\nlonger line";
    const float textHeight = 2 * lh;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float firstX;   // x of "ab"
        float topLine;  // y of the first baseline
    };
    const float w = widthOf("ab");
    // Vertical alignment moves both lines as one block. Centred, the top of the block is at (200 +
    // textHeight) / 2; a line height of 24 would give (200 + 48) / 2 = 124, with the first
    // baseline one ascender lower. At the bottom, the top of the block is simply textHeight.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, box.height - asc},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, (box.width - w) / 2, (box.height + textHeight) / 2 - asc},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, box.width - w, textHeight - asc},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, box.width - w, box.height - asc},
    };
    for (const auto& c : cases) {
        // Packs both enum values into one number to identify the failing combination.
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        TextLayoutParams params;
        params.dimensions = box;
        params.hAlignment = c.h;
        params.vAlignment = c.v;
        TextLayoutResult r = TextLayout::layout(font(), text, params);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.boxSize, box);
        EXPECT_FLOAT_EQ(r.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(r.lines[0].baselineY, c.topLine);
        EXPECT_FLOAT_EQ(r.lines[1].baselineY, c.topLine - lh);
    }
}

TEST(TextLayoutTest, LabelOutlineGrowsTheBoxAndShadowDoesNot) {
    harness::Harness h;
    Label* label = Label::createWithSystemFont("Victory", "Arial", kSize);
    const Size plain = label->getContentSize();
    EXPECT_FLOAT_EQ(plain.width, widthOf("Victory"));
    EXPECT_FLOAT_EQ(plain.height, font().lineHeight());

    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    EXPECT_EQ(label->getContentSize(), plain);

    label->enableOutline(Color4B(28, 28, 28, 255), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 6);
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 6);
    EXPECT_FLOAT_EQ(label->getLines()[0].x, 3);
    // The box is 6 taller, with 3 of that above the text, so the ascender is taken from
    // plain.height + 6 - 3.
    EXPECT_FLOAT_EQ(label->getLines()[0].baselineY, plain.height + 3 - font().ascender());

    // Fixed dimensions stay as they are; the outline is kept inside them.
    label->setDimensions(200, 100);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    EXPECT_FLOAT_EQ(label->getLines()[0].x, 3);
    label->setHorizontalAlignment(TextHAlignment::RIGHT);
    // The text ends 3 short of the right edge, leaving room for the outline.
    EXPECT_FLOAT_EQ(label->getLines()[0].x, 200 - 3 - plain.width);

    label->disableEffect(LabelEffect::OUTLINE);
    EXPECT_TRUE(label->isShadowEnabled());
    // Zero dimensions lift the fixed size, and with the outline off the box returns to its first
    // measurements.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST(TextLayoutTest, LabelWrapWidthGivesTheLongestLine) {
    harness::Harness h;
    Label* label = Label::createWithSystemFont("alpha beta gamma", "Thonburi", kSize);
    // Room for two words but not the third. The label names Thonburi while widthOf measures Arial,
    // so these checks rely on both names giving the same metrics.
    label->setMaxLineWidth(widthOf("alpha beta") + 1);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf("alpha beta"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());

    // setWidth fixes the width of the box; the height follows the text.
    label->setMaxLineWidth(0);
    // Wide enough for a single word but too narrow for two, so each word gets its own line.
    const float word = std::max(widthOf("alpha"), widthOf("gamma")) + 1;
    label->setWidth(word);
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, word);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * label->getLineHeight());

    label->setLineSpacing(4);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * label->getLineHeight() + 8);
    label->setLineHeight(30);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 30);
    // The explicit line height replaces the font's, and the spacing set earlier still applies: 90
    // + 8 = 98.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * 30 + 8);
}
