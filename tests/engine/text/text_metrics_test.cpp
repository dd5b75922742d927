// Real FreeType metrics through fontconfig, font resolution and UTF-8 safety.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "render/Label.h"
#include "render/TextMetrics.h"
#include "storage/FileUtils.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class TextMetricsTest : public ::testing::Test {
protected:
    harness::LogCapture log;
    harness::Harness h;
    TextMetrics* metrics = TextMetrics::getInstance();
};

// Width of `text` in the font a label draws it with (the system font, or a fallback that has its characters).
float widthOf(const std::string& text, float size = 40) {
    TextMetrics* metrics = TextMetrics::getInstance();
    return TextMetrics::measure(*metrics->withGlyphsFor(metrics->systemFont("Arial", size), text), text);
}

}  // namespace

TEST_F(TextMetricsTest, DefaultFontIsDejaVuSans) {
    const std::string& path = metrics->defaultFontPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), "DejaVuSans.ttf");
}

TEST_F(TextMetricsTest, SystemFontNamesAllResolveToAnInstalledFile) {
    for (const char* name : {"Helveticas", "Arial", "arial", "Thonburi", "", "No Such Family 123"}) {
        SCOPED_TRACE(name);
        std::string path = metrics->resolveSystemFont(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_EQ(path, metrics->resolveSystemFont(name));  // cached, stable
        const FreeTypeFont* font = metrics->systemFont(name, 30);
        EXPECT_NE(font->face(), nullptr);
        EXPECT_GT(font->advance('A'), 0);
    }
    // An installed family is found whatever the case, and its upright regular face is chosen.
    EXPECT_EQ(std::filesystem::path(metrics->resolveSystemFont("dejavu sans mono")).filename(), "DejaVuSansMono.ttf");
    EXPECT_EQ(std::filesystem::path(metrics->resolveSystemFont("DejaVu Serif")).filename(), "DejaVuSerif.ttf");
}

TEST_F(TextMetricsTest, WidthsAreRealAndConsistent) {
    const FreeTypeFont* font = metrics->systemFont("Arial", 40);
    const float w = font->advance('W');
    EXPECT_GT(w, 20);
    EXPECT_LT(w, 60);
    EXPECT_FLOAT_EQ(widthOf("WW"), 2 * w + font->kerning('W', 'W'));
    EXPECT_FLOAT_EQ(widthOf("AV"), font->advance('A') + font->advance('V') + font->kerning('A', 'V'));
    EXPECT_LT(font->kerning('A', 'V'), 0);  // the face's kerning is applied
    EXPECT_FLOAT_EQ(widthOf("Mossbrand"), widthOf("Mossbrand"));
    EXPECT_EQ(metrics->systemFont("Arial", 40), font);  // one font object per (file, size)

    const std::string text = "Gold: 120 of 3000";
    float last = 0;
    for (size_t n = 1; n <= text.size(); ++n) {
        float width = widthOf(text.substr(0, n));
        EXPECT_GT(width, last) << n;
        last = width;
    }
    // Widths scale with the size.
    EXPECT_NEAR(widthOf(text, 80), 2 * widthOf(text, 40), 0.01);
    EXPECT_GT(font->lineHeight(), 40);
    EXPECT_GT(font->ascender(), 0);
    EXPECT_LT(font->ascender(), font->lineHeight());
}

TEST_F(TextMetricsTest, CharactersTheFontLacksMeasureAsPlaceholders) {
    const FreeTypeFont* font = metrics->systemFont("Arial", 40);
    EXPECT_FALSE(font->hasGlyph(U'\uD55C'));
    EXPECT_GT(font->advance(U'\uD55C'), 0);
    EXPECT_GT(widthOf("\xED\x95\x9C\xEA\xB8\x80"), 0);  // Korean
}

TEST_F(TextMetricsTest, FontFilesAreFoundThroughTheSearchPath) {
    const std::string mono = metrics->resolveSystemFont("DejaVu Sans Mono");
    FileUtils::getInstance()->addSearchPath(std::filesystem::path(mono).parent_path().string());
    const FreeTypeFont* font = metrics->ttfFont("DejaVuSansMono.ttf", 20);
    EXPECT_EQ(font->path(), mono);
    EXPECT_FLOAT_EQ(font->advance('i'), font->advance('W'));  // monospaced: not the default font
    // A system font name that is a font file goes the same way.
    EXPECT_EQ(metrics->resolveSystemFont("DejaVuSansMono.ttf"), mono);
    EXPECT_EQ(log.count("DejaVuSansMono.ttf"), 0);
}

TEST_F(TextMetricsTest, MissingOrUnreadableFontFileFallsBackToTheDefaultOnce) {
    const FreeTypeFont* missing = metrics->ttfFont("NoSuchFont-metrics.ttf", 30);
    EXPECT_EQ(missing, metrics->defaultFont(30));
    metrics->ttfFont("NoSuchFont-metrics.ttf", 40);
    EXPECT_EQ(log.count("NoSuchFont-metrics.ttf"), 1);

    // A file that is not a font (this .fnt fixture) is refused by FreeType.
    const FreeTypeFont* bad = metrics->ttfFont("text/small.fnt", 30);
    EXPECT_EQ(bad, metrics->defaultFont(30));
    metrics->ttfFont("text/small.fnt", 31);
    EXPECT_EQ(log.count("small.fnt"), 1);
}

// ---------------------------------------------------------------- UTF-8

TEST(Utf8Test, InvalidBytesAreSkipped) {
    struct Case {
        const char* bytes;
        std::u32string chars;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"a\xFF" "b", U"ab"},                        // never valid
        {"a\x80" "b", U"ab"},                        // stray continuation
        {"\xC3\xA9", U"\u00E9"},                     // two bytes
        {"\xC0\xAF" "x", U"x"},                      // overlong
        {"\xE0\x80\xAF" "x", U"x"},                  // overlong three-byte
        {"\xED\xA0\x80" "x", U"x"},                  // surrogate
        {"\xF4\x90\x80\x80" "x", U"x"},              // beyond U+10FFFF
        {"\xE2\x80" "x", U"x"},                      // cut short before a plain byte
        {"\xF0\x9F\x98\x80", U"\U0001F600"},         // four bytes
        {"\xF0\x9F\x98", U""},                       // cut at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(utf8::decode(c.bytes), c.chars);
        EXPECT_EQ(utf8::length(c.bytes), c.chars.size());
        EXPECT_EQ(utf8::isValid(c.bytes), utf8::encode(c.chars) == c.bytes);
        EXPECT_EQ(utf8::decode(utf8::encode(c.chars)), c.chars);
    }
}

// A typing effect cuts by bytes: the prefix stops before a character it would split.
TEST(Utf8Test, PrefixLengthNeverSplitsACharacter) {
    const std::string text = "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80z";  // 1, 2, 3, 4 and 1 bytes
    const size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 11, 11};
    for (size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(utf8::prefixLength(text, n), expected[n]) << n;
}

// A typewriter steps by whole characters: a lead byte gives its character's length, a stray
// continuation byte or a byte that leads nothing counts one, a character cut short by the end stops there.
TEST(Utf8Test, LeadLengthStepsOverWholeCharacters) {
    const std::string text = "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80\x80\xFF\xE2\x82";  // 1 2 3 4, stray, FF, cut
    const size_t steps[] = {1, 2, 3, 4, 1, 1, 2};
    size_t pos = 0;
    for (size_t step : steps) {
        EXPECT_EQ(utf8::leadLength(text, pos), step) << pos;
        pos += step;
    }
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(utf8::leadLength(text, pos), 0u);
}

TEST_F(TextMetricsTest, TextCutAtEveryByteMeasuresAsItsValidPrefix) {
    // Whole characters of mixed widths: ASCII, Korean (3 bytes), emoji (4 bytes), accented (2 bytes).
    const std::vector<std::string> chars = {"H", "\xED\x95\x9C", "\xEA\xB8\x80", " ", "\xF0\x9F\x98\x80",
                                            "\xC3\xA9", "o", "\xEB\x8B\xA4", "k"};
    std::string text;
    for (const auto& c : chars) text += c;

    Label* label = Label::createWithSystemFont("", "Helveticas", 40);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::string prefix;
        int whole = 0;
        for (const auto& c : chars) {
            if (prefix.size() + c.size() > cut) break;
            prefix += c;
            ++whole;
        }
        // The cut string in its own buffer, so a read past its end is caught by the sanitizer.
        std::vector<char> exact(text.begin(), text.begin() + cut);
        const std::string cutText(exact.data(), exact.size());
        label->setString(cutText);
        EXPECT_EQ(label->getString(), cutText);
        EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf(prefix));
        EXPECT_EQ(label->getStringLength(), whole);
        if (whole > 0) {
            ASSERT_EQ(label->getStringNumLines(), 1);
            EXPECT_EQ(label->getLines()[0].text, prefix);
        }
    }
    // A cut inside the first character leaves nothing to draw: width 0.
    label->setString(text.substr(0, 1) + text.substr(1, 2));
    EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf("H"));
    label->setString(text.substr(1, 2));
    EXPECT_EQ(label->getContentSize().width, 0);
}
