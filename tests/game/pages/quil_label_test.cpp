#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "common/QuilLabel.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "support/LogCapture.h"

using engine::Color3B;
using engine::Sprite;

namespace {

// The layout is measured on a sheet of glyphs all 24 x 40 (bordered 28 x 44), in
// place of the pack's, whose letters have widths of their own: at size 50 a plain
// glyph is 30 wide and 50 high, the advance 31, a line 55.
constexpr float kAdvance = 31;
constexpr float kLine = 55;

class QuilLabelTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->removeSpriteFramesFromFile("MossbrandNumber.plist");
        ASSERT_TRUE(cache->addSpriteFramesWithFile(std::string(MOSSBRAND_FIXTURES_DIR) +
                                                   "/glyph_sheet/uniform_glyphs.plist"));
        ASSERT_EQ(cache->getSpriteFrameByName("a.png")->getOriginalSize().width, 24);
    }

    std::vector<std::string> frameNames(QuilLabel* label) {
        std::vector<std::string> names;
        auto* cache = engine::SpriteFrameCache::getInstance();
        for (Sprite* g : label->sprites) {
            std::string found = "?";
            for (const char* candidate :
                 {"g.png", "o.png", "l.png", "d.png", "colon.png", "space.png", "1.png", "2.png", "0.png", "gg.png",
                  "oo.png", "ll.png", "dd.png", "coloncolon.png", "11.png", "22.png", "00.png", "'.png", "n.png",
                  "t.png", "?.png"})
                if (g->isFrameDisplayed(cache->getSpriteFrameByName(candidate))) found = candidate;
            names.push_back(found);
        }
        return names;
    }
    // Left edge of glyph k and right edge of glyph k including its gap.
    float left(QuilLabel* l, int k) { return l->sprites.at(k)->getPositionX() - 15; }
    float right(QuilLabel* l, int k) { return l->sprites.at(k)->getPositionX() + 15 + 1; }
    float yOf(QuilLabel* l, int k) { return l->sprites.at(k)->getPositionY(); }
};

TEST_F(QuilLabelTest, GlyphsComeFromTheAtlasFrames) {
    QuilLabel* label = QuilLabel::create("Gold: 120", 50, Color3B(255, 255, 255), true);
    ASSERT_FALSE(label->isFontMode());
    ASSERT_EQ(label->sprites.size(), 9u);
    EXPECT_EQ(frameNames(label), (std::vector<std::string>{"g.png", "o.png", "l.png", "d.png", "colon.png",
                                                           "space.png", "1.png", "2.png", "0.png"}));
    for (Sprite* g : label->sprites) EXPECT_NEAR(g->getContentSize().height * g->getScaleY(), 50, 1e-3);
    EXPECT_EQ(label->sprites.at(5)->getTag(), QuilLabel::kSpaceTag);
    EXPECT_EQ(label->sprites.at(0)->getColor(), Color3B(255, 255, 255));
    EXPECT_NEAR(label->getSize().width, 9 * kAdvance, 1e-3);
    EXPECT_NEAR(label->getSize().height, kLine, 1e-3);
    EXPECT_EQ(label->getContentSize().width, 0);

    label->setBorderEnabled(true, true);
    EXPECT_EQ(frameNames(label), (std::vector<std::string>{"gg.png", "oo.png", "ll.png", "dd.png", "coloncolon.png",
                                                           "space.png", "11.png", "22.png", "00.png"}));

    QuilLabel* quote = QuilLabel::create("don\xE2\x80\x99t", 50, Color3B(0, 0, 0), true);
    ASSERT_EQ(quote->sprites.size(), 5u);
    EXPECT_EQ(frameNames(quote)[3], "'.png");
}

TEST_F(QuilLabelTest, MissingGlyphShowsAQuestionMarkAndIsLogged) {
    harness::LogCapture logs;
    QuilLabel* label = QuilLabel::create("a#", 50, Color3B(0, 0, 0), false);
    ASSERT_EQ(label->sprites.size(), 2u);
    EXPECT_EQ(frameNames(label)[1], "?.png");
    EXPECT_TRUE(logs.contains("#.png"));
}

TEST_F(QuilLabelTest, AtSignOrAnotherLanguageUsesTheFontLabel) {
    QuilLabel* mail = QuilLabel::create("me@mossbrand", 40, Color3B(10, 20, 30), true);
    EXPECT_TRUE(mail->isFontMode());
    ASSERT_NE(mail->lblNormal, nullptr);
    EXPECT_EQ(mail->lblNormal->getString(), "me@mossbrand");
    EXPECT_TRUE(mail->sprites.empty());
    // Back to glyphs: the font text is hidden, not drawn under them.
    mail->setString("120");
    EXPECT_FALSE(mail->lblNormal->isVisible());
    EXPECT_EQ(mail->sprites.size(), 3u);

    store()->setIntegerForKey("SelectedLanguage", 5);
    QuilLabel* french = QuilLabel::create("Or", 40, Color3B(0, 0, 0), true, false, QuilLabel::kAlignRight, true);
    ASSERT_TRUE(french->isFontMode());
    EXPECT_EQ(french->lblNormal->getLabelType(), engine::Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(french->lblNormal->getSystemFontName(), "Helveticas");
    EXPECT_NEAR(french->lblNormal->getAnchorPoint().x, 1, 1e-6);
    // Image labels stay glyphs in every language.
    EXPECT_FALSE(QuilLabel::create("120", 40, Color3B(0, 0, 0), false)->isFontMode());

    store()->setIntegerForKey("SelectedLanguage", 8);
    QuilLabel* korean = QuilLabel::create("gold", 40, Color3B(0, 0, 0), true);
    ASSERT_TRUE(korean->isFontMode());
    EXPECT_EQ(korean->lblNormal->getLabelType(), engine::Label::LabelType::TTF);
    EXPECT_NEAR(korean->lblNormal->getTTFConfig().fontSize, 48, 1e-3);
}

TEST_F(QuilLabelTest, LongFirstWordBreaksAtTheWidthLaterLinesAfterTheirLastSpace) {
    QuilLabel* label = QuilLabel::create();
    label->setWidth(300, false);
    label->setString("abcdefghijklmnopqrs tuvwx");
    // a..j fill the first line (x reaches 310), k..s and the space the second.
    EXPECT_NEAR(yOf(label, 9), 0, 1e-3);
    EXPECT_NEAR(yOf(label, 10), -kLine, 1e-3);
    EXPECT_NEAR(left(label, 10), 0, 1e-3);
    EXPECT_NEAR(yOf(label, 19), -kLine, 1e-3);
    EXPECT_NEAR(yOf(label, 20), -2 * kLine, 1e-3);
    EXPECT_NEAR(left(label, 20), 0, 1e-3);
    EXPECT_NEAR(label->getSize().width, 300, 1e-3);
    EXPECT_NEAR(label->getSize().height, 3 * kLine, 1e-3);

    // The word after the space opens the next line.
    label->setString("abcdefgh ijklmnop");
    EXPECT_NEAR(yOf(label, 8), 0, 1e-3);
    EXPECT_NEAR(yOf(label, 9), -kLine, 1e-3);
    EXPECT_NEAR(left(label, 9), 0, 1e-3);
}

// A space of an earlier line is no break point for a later one: the second
// line keeps its glyphs instead of handing them all to a third.
TEST_F(QuilLabelTest, EarlierSpaceDoesNotEmptyALaterLine) {
    QuilLabel* label = QuilLabel::create();
    label->setWidth(300, false);
    label->setString("ab cdefghijklmnopqrstuvwxyz0123");
    EXPECT_NEAR(yOf(label, 2), 0, 1e-3);
    for (int k = 3; k <= 12; ++k) EXPECT_NEAR(yOf(label, k), -kLine, 1e-3) << k;
    EXPECT_NEAR(left(label, 3), 0, 1e-3);
    EXPECT_NEAR(yOf(label, 13), -2 * kLine, 1e-3);
    EXPECT_NEAR(left(label, 13), 0, 1e-3);
}

TEST_F(QuilLabelTest, CentredAndRightAlignedLines) {
    QuilLabel* centred = QuilLabel::create("abcdefgh ijklmnop", 50, Color3B(0, 0, 0), true, false,
                                           QuilLabel::kAlignCenter, false);
    centred->setWidth(300, true);
    // Line 1: a..h and the space (279 wide), line 2: i..p (248 wide), each centred on x 0.
    EXPECT_NEAR(left(centred, 0), -right(centred, 8), 1e-3);
    EXPECT_NEAR(left(centred, 0), -139.5f, 1e-3);
    EXPECT_NEAR(left(centred, 9), -right(centred, 16), 1e-3);
    EXPECT_NEAR(left(centred, 9), -124, 1e-3);
    EXPECT_NEAR(centred->getSize().width, 300, 1e-3);
    EXPECT_NEAR(centred->getSize().height, 2 * kLine, 1e-3);

    QuilLabel* right = QuilLabel::create("abcdefgh ijklmnop", 50, Color3B(0, 0, 0), true, false,
                                         QuilLabel::kAlignRight, false);
    right->setWidth(300, true);
    EXPECT_NEAR(this->right(right, 8), 0, 1e-3);
    EXPECT_NEAR(this->right(right, 16), 0, 1e-3);
    QuilLabel* unwrapped = QuilLabel::create("abc", 50, Color3B(0, 0, 0), true, false, QuilLabel::kAlignRight, false);
    EXPECT_NEAR(this->right(unwrapped, 2), 0, 1e-3);
}

// A line break of the sheet ("\n" once the language manager has read it)
// starts a new line under the same alignment as a wrapped one, instead of
// drawing a placeholder: "ab" over "cdef".
struct BreakCase {
    int align;
    float firstLeft, secondLeft;  // left edges of "a" and "c"
};

class QuilLabelBreakTest : public QuilLabelTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(QuilLabelBreakTest, ALineBreakStartsTheNextLine) {
    const BreakCase& c = GetParam();
    QuilLabel* label = QuilLabel::create("ab\ncdef", 50, Color3B(0, 0, 0), true, false, c.align, true);
    ASSERT_EQ(label->sprites.size(), 7u);
    const std::vector<std::string> frames = frameNames(label);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "?.png"), 0) << "the break is no missing glyph";
    EXPECT_FALSE(label->sprites.at(2)->isVisible());
    EXPECT_EQ(label->sprites.at(2)->getTag(), QuilLabel::kLineBreakTag);
    for (int k : {0, 1}) EXPECT_NEAR(yOf(label, k), 0, 1e-3) << k;
    for (int k = 3; k < 7; ++k) {
        EXPECT_NEAR(yOf(label, k), -kLine, 1e-3) << k;
        EXPECT_NEAR(left(label, k), c.secondLeft + (k - 3) * kAdvance, 1e-3) << k;
    }
    EXPECT_NEAR(left(label, 0), c.firstLeft, 1e-3);
    EXPECT_NEAR(label->getSize().height, 2 * kLine, 1e-3);
    EXPECT_NEAR(label->getSize().width, 4 * kAdvance, 1e-3) << "the widest line";
    // Each shadow follows its own glyph onto the second line.
    int shadowsBelow = 0;
    for (engine::Node* child : label->spriteBatch->getChildren())
        if (child->getLocalZOrder() == -1 && child->isVisible() && child->getPositionY() < -kLine + 1) ++shadowsBelow;
    EXPECT_EQ(shadowsBelow, 4);
}

INSTANTIATE_TEST_SUITE_P(Alignments, QuilLabelBreakTest,
                         ::testing::Values(BreakCase{QuilLabel::kAlignLeft, 0, 0},
                                           BreakCase{QuilLabel::kAlignCenter, -kAdvance, -2 * kAdvance},
                                           BreakCase{QuilLabel::kAlignRight, -2 * kAdvance, -4 * kAdvance}));

// With a wrap width, a break and a wrap each open a line: "abc", then the
// long word split at the width.
TEST_F(QuilLabelTest, BreaksAndWrapsTogether) {
    QuilLabel* label = QuilLabel::create();
    label->setWidth(300, false);
    label->setString("abc\ndefghijklmnop");
    EXPECT_NEAR(yOf(label, 2), 0, 1e-3);
    EXPECT_NEAR(yOf(label, 4), -kLine, 1e-3);
    EXPECT_NEAR(left(label, 4), 0, 1e-3);
    EXPECT_NEAR(yOf(label, 13), -kLine, 1e-3);  // d..m reach the width
    EXPECT_NEAR(yOf(label, 14), -2 * kLine, 1e-3);
    EXPECT_NEAR(left(label, 14), 0, 1e-3);
    EXPECT_NEAR(label->getSize().height, 3 * kLine, 1e-3);
}

// A letter beyond the atlas (a translated word on an image label, a name with an accent) sends the
// label to the font, which has it, in place of a question mark; the right quote stays a glyph.
TEST_F(QuilLabelTest, ALetterBeyondTheAtlasIsDrawnByTheFont) {
    harness::LogCapture logs;
    QuilLabel* label = QuilLabel::create("caf\xC3\xA9 \xC3\xA9t\xC3\xA9", 50, Color3B(0, 0, 0), false);
    ASSERT_TRUE(label->isFontMode());
    ASSERT_NE(label->lblNormal, nullptr);
    EXPECT_EQ(label->lblNormal->getString(), "caf\xC3\xA9 \xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(label->sprites.empty());
    EXPECT_EQ(logs.count("QuilLabel: no glyph"), 0);
    // Back to the sheet's letters: glyphs again, the font text hidden.
    label->setString("cafe");
    EXPECT_FALSE(label->isFontMode());
    EXPECT_FALSE(label->lblNormal->isVisible());
    EXPECT_EQ(label->sprites.size(), 4u);
    EXPECT_TRUE(QuilLabel::create("\xEB\xA9\x94\xEB\x89\xB4", 40, Color3B(0, 0, 0), false)->isFontMode());
}

TEST_F(QuilLabelTest, ShadowSitsEightRightAndDown) {
    QuilLabel* label = QuilLabel::create("ab", 50, Color3B(255, 0, 0), true);
    label->setShadowEnabled(true, 0, true);
    ASSERT_EQ(label->spriteBatch->getChildrenCount(), 4);
    int shadows = 0;
    for (engine::Node* child : label->spriteBatch->getChildren()) {
        if (child->getLocalZOrder() != -1) continue;
        ++shadows;
        EXPECT_EQ(child->getColor(), Color3B(48, 53, 45));
    }
    EXPECT_EQ(shadows, 2);
    Sprite* shadow = static_cast<Sprite*>(label->spriteBatch->getChildren().at(0));
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    EXPECT_NEAR(shadow->getPositionX() - label->sprites.at(0)->getPositionX(), 8, 1e-3);
    EXPECT_NEAR(shadow->getPositionY() - label->sprites.at(0)->getPositionY(), -8, 1e-3);
}

TEST_F(QuilLabelTest, WordColourOnImageLabelsOnly) {
    const Color3B yellow(255, 255, 0), black(0, 0, 0);
    QuilLabel* image = QuilLabel::create("gold and gold", 50, black, false);
    image->setWordColor("gold", yellow);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(image->sprites.at(k)->getColor(), k < 4 ? yellow : black) << k;
    QuilLabel* plain = QuilLabel::create("gold", 50, black, true);
    plain->setWordColor("gold", yellow);
    EXPECT_EQ(plain->sprites.at(0)->getColor(), black);
    // An unchanged colour does not render again.
    image->sprites.at(5)->setColor(yellow);
    image->setFontColor(black, true);
    EXPECT_EQ(image->sprites.at(5)->getColor(), yellow);
}

}  // namespace
