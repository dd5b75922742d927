// Label kinds, bitmap fonts, colours and re-layout on every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/BMFont.h"
#include "render/Label.h"
#include "render/TextMetrics.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Checks labels made from system fonts, TTF files and bitmap fonts by changing their properties
// and reading size, lines or colour back straight away, with no frame or update in between.
// Expected widths come from measuring the same text with the default font or from fixed sums over
// the metrics of text/small.fnt. The log is built before the harness and destroyed after it, so it
// also captures what is logged while the harness starts. The parser test needs neither and feeds
// text directly to BMFont::parse.
class LabelTest : public ::testing::Test {
protected:
    harness::LogCapture log;
    harness::Harness h;
};

// Measures without building a label, so the expected width does not depend on label layout. Tests
// that name a system font can use it only while that name yields the default font's metrics.
float defaultWidth(const std::string& text, float size) {
    return TextMetrics::measure(*TextMetrics::getInstance()->defaultFont(size), text);
}

}  // namespace

TEST_F(LabelTest, SystemFontLabelMeasuresAndRelaysOutAtOnce) {
    Label* label = Label::createWithSystemFont("Gold", "Helveticas", 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(label->getContentSize().width, defaultWidth("Gold", 40));
    const float shortWidth = label->getContentSize().width;

    label->setString("Gold and lumber");
    EXPECT_GT(label->getContentSize().width, shortWidth);
    EXPECT_FLOAT_EQ(label->getContentSize().width, defaultWidth("Gold and lumber", 40));
    label->setString("two\nlines");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());

    label->setSystemFontSize(80);
    // The text is still "two\nlines", and the box takes the width of its wider line.
    EXPECT_FLOAT_EQ(label->getContentSize().width, defaultWidth("lines", 80));
    label->setString("");
    EXPECT_EQ(label->getStringNumLines(), 0);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);

    // Characters, not bytes.
    label->setString("\xED\x95\x9C\xEA\xB8\x80" "ab");
    // Two three-byte sequences plus "ab" make 8 bytes but 4 characters.
    EXPECT_EQ(label->getStringLength(), 4);

    Label* empty = Label::create();
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setString("x");
    EXPECT_FLOAT_EQ(empty->getContentSize().width, defaultWidth("x", Label::kDefaultFontSize));
}

TEST_F(LabelTest, TTFLabelFromTheSearchPathAndMissingFileFallback) {
    // Resolving the name first gives a real font path, so the fallback tested further down is not
    // what gets measured here.
    const std::string mono = TextMetrics::getInstance()->resolveSystemFont("DejaVu Sans Mono");
    Label* label = Label::createWithTTF("iiii", mono, 30, Size::ZERO, TextHAlignment::CENTER);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF);
    EXPECT_EQ(label->getFontFilePath(), mono);
    const float iiii = label->getContentSize().width;
    label->setString("WWWW");
    EXPECT_FLOAT_EQ(label->getContentSize().width, iiii);  // monospaced
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 30);

    Label* missing = Label::createWithTTF("Upgrade...", "NoSuchFont-label.ttf", 20);
    Label* again = Label::createWithTTF("Upgrade...", "NoSuchFont-label.ttf", 20);
    // Two labels asked for the same missing file, yet one line mentions it: the failure is logged
    // on the first request only.
    EXPECT_EQ(log.count("NoSuchFont-label.ttf"), 1);
    EXPECT_FLOAT_EQ(missing->getContentSize().width, defaultWidth("Upgrade...", 20));
    EXPECT_EQ(again->getContentSize(), missing->getContentSize());
    EXPECT_EQ(missing->getFontFilePath(), TextMetrics::getInstance()->defaultFontPath());

    TTFConfig config("NoSuchFont-label.ttf", 20);
    config.outlineSize = 2;
    Label* outlined = Label::createWithTTF(config, "Upgrade...");
    EXPECT_EQ(outlined->getOutlineSize(), 2);
    // An outline of 2 widens the box by 2 on the left and 2 on the right, also when the fallback
    // font is in use.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, missing->getContentSize().width + 4);
}

TEST_F(LabelTest, BitmapFontMeasuresWithTheFileMetrics) {
    Label* label = Label::createWithBMFont("text/small.fnt", "AV");
    ASSERT_NE(label->getBMFont(), nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 13 + 12 - 2);  // advances and the kerning pair
    EXPECT_FLOAT_EQ(label->getContentSize().height, 24);
    // Baselines are measured upwards from the bottom of the box: line height 24 less base 19 puts
    // this one at 5.
    EXPECT_FLOAT_EQ(label->getLines()[0].baselineY, 24 - 19);
    EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 20);
    EXPECT_NE(label->getFontFilePath().find("text/small.png"), std::string::npos);

    label->setString("A W\n\xEA\xB0\x80?");  // '?' is not in the font: no room
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getLines()[0].width, 13 + 6 + 19);
    EXPECT_FLOAT_EQ(label->getLines()[1].width, 20);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 48);

    // Bitmap fonts draw no outline, so the box does not grow.
    label->enableOutline(Color4B::BLACK, 4);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 38);

    // Two pairs and a space take 23 + 6 + 23 = 52, which exactly fits the limit, so only the third
    // pair wraps. Right alignment then starts it at 52 - 23 = 29.
    Label* wrapped = Label::createWithBMFont("text/small.fnt", "AV AV AV", TextHAlignment::RIGHT, 52);
    EXPECT_EQ(wrapped->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 23 + 6 + 23);
    EXPECT_FLOAT_EQ(wrapped->getLines()[1].x, 52 - 23);
}

TEST_F(LabelTest, MissingOrMalformedBitmapFontMeasuresWithTheDefaultFont) {
    struct Case {
        const char* file;
        const char* logLine;
    };
    const Case cases[] = {
        {"NoSuchFont-label.fnt", "TextMetrics: bitmap font NoSuchFont-label.fnt not found"},
        {"text/page_out_of_range.fnt", "page_out_of_range.fnt: character 65 on a missing page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Label* label = Label::createWithBMFont(c.file, "Score");
        Label::createWithBMFont(c.file, "Score");  // logged once, not per label
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getBMFont(), nullptr);
        // An absent file and a file refused by the parser end in the same fallback font and size.
        EXPECT_FLOAT_EQ(label->getContentSize().width, defaultWidth("Score", Label::kMissingBMFontSize));
        EXPECT_EQ(log.count(c.logLine), 1);
    }
}

TEST(BMFontTest, MalformedFilesAreRefusedWithAReason) {
    // Valid building blocks; the cases omit, replace or extend them so that the altered part
    // decides the reason.
    const std::string common = "common lineHeight=24 base=19 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0\n";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // 1114112 is 0x110000, one past the last Unicode code point, and a glyph at x=60 with width 8
    // ends at 68 on a page 64 wide. Reasons are matched as substrings, so the short "lineHeight"
    // would also accept the longer out-of-range message.
    const Case cases[] = {
        {"empty file", "", "no common line"},
        {"binary format", std::string("BMF\x03\x01", 5), "binary"},
        {"garbage", "\x01\x02\xFF garbage\n", "no common line"},
        {"no characters", common, "no characters"},
        {"no line height", "common base=19 scaleW=64 scaleH=64\npage id=0 file=\"p.png\"\n" + glyph, "lineHeight"},
        {"zero line height", "common lineHeight=0 base=1 scaleW=64 scaleH=64\npage id=0 file=\"p.png\"\n" + glyph,
         "lineHeight out of range"},
        {"bad number", common + "char id=6x5 xadvance=9\n", "bad number for id"},
        {"code point too big", common + "char id=1114112 xadvance=9\n", "id out of range"},
        {"glyph outside the page", common + "char id=65 x=60 y=0 width=8 height=8 xadvance=9\n", "outside its page"},
        {"missing page", common + "char id=65 xadvance=9 page=1\n", "missing page"},
        {"page beyond count", common + "page id=1 file=\"q.png\"\n" + glyph, "beyond page count"},
        {"page twice", common + "page id=0 file=\"q.png\"\n" + glyph, "given twice"},
        {"page outside the folder", "common lineHeight=24 base=19 scaleW=64 scaleH=64\npage id=0 file=\"../x.png\"\n",
         "bad page file"},
        {"absolute page", "common lineHeight=24 base=19 scaleW=64 scaleH=64\npage id=0 file=\"/etc/x.png\"\n",
         "bad page file"},
        {"unterminated quote", "info face=\"Moss size=3\n" + common + glyph, "unterminated quote"},
        {"kerning without amount", common + glyph + "kerning first=65 second=65\n", "missing amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a reason left by an earlier case cannot satisfy a later check.
        std::string error;
        EXPECT_EQ(BMFont::parse(c.text, "", &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // The unaltered blocks must parse, which shows that the refusals above come from the changed
    // parts. The second argument is put before the page name, turning p.png into fonts/p.png.
    auto good = BMFont::parse(common + glyph, "fonts/", &error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->pages(), std::vector<std::string>{"fonts/p.png"});
    EXPECT_FLOAT_EQ(good->advance('A'), 9);
    EXPECT_EQ(good->characterCount(), 1u);
}

TEST_F(LabelTest, TextColourIsTintedByTheNodeColourAndOpacity) {
    Label* label = Label::createWithSystemFont("Hi", "Arial", 20);
    EXPECT_EQ(label->getDisplayedTextColor(), Color4B::WHITE);
    label->setTextColor(Color4B(200, 100, 50, 255));
    EXPECT_EQ(label->getDisplayedTextColor(), Color4B(200, 100, 50, 255));
    label->setColor(Color3B(255, 0, 255));
    label->setOpacity(51);
    // Channels multiply as fractions of 255: green becomes 100 * 0 / 255 = 0, red and blue are
    // kept by 255, and opacity 51 takes alpha from 255 to 51.
    EXPECT_EQ(label->getDisplayedTextColor(), Color4B(200, 0, 50, 51));
    EXPECT_EQ(label->getColor(), Color3B(255, 0, 255));
}

TEST_F(LabelTest, SwitchingKindsKeepsTheTextAndLayout) {
    Label* label = Label::createWithSystemFont("AV", "Arial", 20, Size(100, 50), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    label->setBMFontFilePath("text/small.fnt");
    EXPECT_EQ(label->getContentSize(), Size(100, 50));
    // Centring and dimensions carry over to the bitmap font: (100 - 23) / 2 = 38.5.
    EXPECT_FLOAT_EQ(label->getLines()[0].x, (100 - 23) / 2.f);
    // The 24-high line is centred in 50, so its top is at 37 and the baseline lies 19 below that,
    // at 18.
    EXPECT_FLOAT_EQ(label->getLines()[0].baselineY, (50 + 24) / 2.f - 19);
    label->setSystemFontName("Thonburi");
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
    // The size of 20 given at creation survives the time spent as a bitmap font label.
    EXPECT_FLOAT_EQ(label->getLines()[0].width, defaultWidth("AV", 20));
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_FLOAT_EQ(label->getLines()[0].x, 0);
}
