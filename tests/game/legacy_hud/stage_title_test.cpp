// The action game's stage title on both HUDs, over a small language sheet: the
// two texts a level gets, their room, the iris, pistol, line and labels on
// their times, and the name typing box with its cursor and 10-byte limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "game/legacy_hud/LegacyHudFixtures.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;

// "tutorialTitle3", "bossTitle-1" and "stageTitle-93" are missing: they show their keys.
const char* const kSheet =
    "key,english\r\n"
    "stageLobby,Lobby\r\nstage,Stage\r\nlesson,Lesson\r\ntheLastLesson,Last\r\nstageTypeYourName,Your name\r\n"
    "tutorialTitle0,Walk\r\ntutorialTitle6,Graduate\r\nstageTitle-1,Camp\r\nstageTitle-200,Who\r\n"
    "stageTitle5,Mill Road\r\nbossTitle5,Bridge Troll\r\n"
    "stageTitle9,\r\n";

struct TitleCase {
    const char* label;
    int level, stageIndex;
    bool boss;
    const char* stageName;
    const char* title;
    bool asksName;
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.label; }
};

class StageTitleTextTest : public ::testing::TestWithParam<TitleCase> {
protected:
    void SetUp() override {
        harness::freshGame();
        LanguageManager::getInstance()->loadLanguageSheetFromString(kSheet);
    }
    void TearDown() override { harness::freshGame(); }
};

// The table's rows apply in order, later ones overwriting: the lobby, a stage number or "BOSS", then the
// lessons and the name level, then the title by the stage kind.
TEST_P(StageTitleTextTest, LevelGetsItsTwoTexts) {
    const TitleCase& c = GetParam();
    const LegacyHud::StageTitleTexts t = LegacyHud::stageTitleTexts(c.level, c.stageIndex, c.boss);
    EXPECT_EQ(t.stageName, c.stageName);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.asksName, c.asksName);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StageTitleTextTest,
    ::testing::Values(TitleCase{"lobby", -1, -1, false, "Lobby", "Camp", false},
                      TitleCase{"lobbyOfACampaignStage", -1, 2, false, "Lobby", "bossTitle-1", false},
                      TitleCase{"firstLesson", -100, -1, false, "Lesson 1", "Walk", false},
                      TitleCase{"lessonWithoutTitle", -97, 4, false, "Lesson 4", "tutorialTitle3", false},
                      TitleCase{"lastLesson", -94, -1, false, "Last", "Graduate", false},
                      TitleCase{"pastTheLessons", -93, -1, false, "Stage -92", "stageTitle-93", false},
                      TitleCase{"nameLevel", -200, -1, false, "Your name", "Who", true},
                      TitleCase{"stage", 5, -1, false, "Stage 6", "Mill Road", false},
                      TitleCase{"bossMap", 5, 3, true, "Stage 6", "Mill Road", false},
                      TitleCase{"campaignStage", 5, 3, false, "BOSS", "Bridge Troll", false}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.label); });

// Texts past their room (49 bytes the stage name, 99 the title) are cut at a character boundary, logged.
TEST_F(StageTitleTextTest, OverLongTextsAreCutAtACharacter) {
    std::string word, title;
    for (int i = 0; i < 24; ++i) word += "\xC3\xA9";  // 48 bytes
    for (int i = 0; i < 40; ++i) title += "\xED\x95\x9C";  // 120 bytes
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\nstage," + word + "\r\nstageTitle7," +
                                                                title + "\r\n");
    harness::LogCapture log;
    const LegacyHud::StageTitleTexts t = LegacyHud::stageTitleTexts(7, -1, false);
    EXPECT_EQ(t.stageName, word + " ");  // "<word> 8" is 50 bytes
    EXPECT_EQ(t.title, title.substr(0, 99));
    EXPECT_EQ(log.count("cut to"), 2);
    // 49 and 99 bytes still fit.
    log.clear();
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\nstage," + word.substr(0, 46) + "x" +
                                                                "\r\nstageTitle7," + title.substr(0, 99) + "\r\n");
    const LegacyHud::StageTitleTexts fits = LegacyHud::stageTitleTexts(7, -1, false);
    EXPECT_EQ(fits.stageName.size(), 49u);
    EXPECT_EQ(fits.title.size(), 99u);
    EXPECT_EQ(log.count("cut to"), 0);
}

// ---------------------------------------------------------------- the sequence on the battle HUD

class StageTitleBattleTest : public LegacyBattleHudBase {
protected:
    void SetUp() override {
        LegacyBattleHudBase::SetUp();
        if (HasFatalFailure()) return;
        LanguageManager::getInstance()->loadLanguageSheetFromString(kSheet);
        world->stageIndex = -1;
    }
    // The HUD's pieces of the title (z-order 10000) of kind T.
    template <class T>
    std::vector<T*> pieces() const {
        std::vector<T*> found;
        for (engine::Node* child : hud->getChildren())
            if (auto* piece = dynamic_cast<T*>(child); piece && child->getLocalZOrder() == LegacyHud::kStageTitleZ)
                found.push_back(piece);
        return found;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (engine::Label* label : pieces<engine::Label>()) out.push_back(label->getString());
        return out;
    }
    // The rectangles the line shows now, as (left, right) spans.
    std::vector<std::pair<float, float>> spans() const {
        std::vector<std::pair<float, float>> out;
        for (const auto& p : hud->dnTitleLine->getPrimitives()) out.emplace_back(p.points[0].x, p.points[1].x);
        return out;
    }
};

// Iris, pistol, flash and labels on their times; the line grows in 0.5 s from the shot and fades with the
// pistol; after 4 s only the iris is left.
TEST_F(StageTitleBattleTest, SequencePlaysAndIsGoneAfterFourSeconds) {
    world->indexToWarp = 5;
    hud->setVisible(false);
    hud->showStageTitle();
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Mill Road", "Stage 6"}));
    const auto labels = pieces<engine::Label>();
    const float w = hud->size.width, h4 = hud->size.height * 3 / 4;
    EXPECT_EQ(labels[0]->getPosition(), Vec2(w / 2, h4 + 20));
    EXPECT_FLOAT_EQ(labels[1]->getPositionY(), h4 + 20 - labels[0]->getContentSize().height - 2);
    EXPECT_EQ(labels[0]->getOpacity(), 0);
    const float full = std::max(labels[0]->getContentSize().width, labels[1]->getContentSize().width);
    EXPECT_FLOAT_EQ(hud->lineLength, full);
    ASSERT_NE(hud->sptWhiteGun, nullptr);
    ASSERT_NE(hud->dnTitleLine, nullptr);
    EXPECT_EQ(hud->sptWhiteGun->getPosition(), hud->dnTitleLine->getPosition() + Vec2(-60, -13));
    const auto sprites = pieces<engine::Sprite>();
    ASSERT_EQ(sprites.size(), 3u);  // iris, pistol, flash
    engine::Sprite* iris = sprites[0];
    EXPECT_FLOAT_EQ(iris->getScale(), 5);

    h.advance(0.45);
    EXPECT_TRUE(hud->dnTitleLine->getPrimitives().empty());  // not yet fired
    h.advance(0.3);  // 0.75 s: halfway, and the flash is gone
    EXPECT_FLOAT_EQ(iris->getScale(), 15);
    EXPECT_GT(hud->currentLineLength, full * 0.3f);
    EXPECT_LT(hud->currentLineLength, full * 0.7f);
    auto drawn = spans();
    ASSERT_EQ(drawn.size(), 2u);  // the line and its tip
    EXPECT_FLOAT_EQ(drawn[1].first, hud->currentLineLength + 4);
    EXPECT_FLOAT_EQ(drawn[1].second, hud->currentLineLength + 14);
    EXPECT_EQ(pieces<engine::Sprite>().size(), 2u);
    h.advance(0.5);  // 1.25 s: full length, the texts fading in
    EXPECT_FLOAT_EQ(hud->currentLineLength, full);
    EXPECT_GT(labels[0]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hud->dnTitleLine->getPrimitives()[0].fillColor.a, 1);
    h.advance(2.25);  // 3.5 s: the pistol half faded, the line with it
    EXPECT_NEAR(hud->dnTitleLine->getPrimitives()[0].fillColor.a, 0.5f, 0.05f);
    h.advance(0.55);  // past 4 s
    EXPECT_EQ(hud->sptWhiteGun, nullptr);
    EXPECT_EQ(hud->dnTitleLine, nullptr);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(pieces<engine::Sprite>(), std::vector<engine::Sprite*>{iris});
    EXPECT_FALSE(hud->isScheduled("stageTitleLineUpdate"));
}

// Texts at most 10 wide draw only the tip; an empty text still makes its label.
TEST_F(StageTitleBattleTest, NarrowTextsDrawOnlyTheTip) {
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\ntheLastLesson,\r\ntutorialTitle6,\r\n");
    world->indexToWarp = -94;
    hud->showStageTitle();
    EXPECT_EQ(texts(), (std::vector<std::string>{"", ""}));
    EXPECT_FLOAT_EQ(hud->lineLength, 0);
    hud->lineLength = 10;  // the widest text that still draws no line (no glyph of the font is so narrow)
    for (double t = 0.6; t < 3.9; t += 0.5) {
        h.advance(0.5);
        ASSERT_NE(hud->dnTitleLine, nullptr);
        EXPECT_EQ(hud->dnTitleLine->getPrimitives().size(), 1u) << t;
    }
}

// One empty text: the line is as long as the other label.
TEST_F(StageTitleBattleTest, EmptyTitleLeavesTheLineToTheOtherText) {
    world->indexToWarp = 9;  // "stageTitle9" is empty
    hud->showStageTitle();
    const auto labels = pieces<engine::Label>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), "");
    EXPECT_FLOAT_EQ(hud->lineLength, labels[1]->getContentSize().width);
    EXPECT_GT(hud->lineLength, 10);
}

// The name level opens the typing box: its cursor blinks every second; it takes bytes up to 10, "<-"
// takes one off (a character of three bytes over three keys), and "<-" on an empty name does nothing.
TEST_F(StageTitleBattleTest, TypingBoxTakesTenBytesAndErasesOneAtATime) {
    world->indexToWarp = -200;
    hud->typing("<-");  // before the box: only the name changes
    EXPECT_EQ(hud->originalString, "");
    hud->showStageTitle();
    ASSERT_NE(hud->lblTyping, nullptr);
    EXPECT_EQ(hud->lblTyping->getPosition(), Vec2(hud->size.width / 2, hud->size.height / 4));
    for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}) hud->typing(key);
    EXPECT_EQ(hud->originalString, "abcdefghij");
    EXPECT_EQ(hud->lblTyping->getString(), "abcdefghij");
    h.advance(1.0);
    EXPECT_EQ(hud->lblTyping->getString(), "abcdefghij_");
    h.advance(1.0);
    EXPECT_EQ(hud->lblTyping->getString(), "abcdefghij");
    hud->typing("<-");
    hud->typing("z");
    EXPECT_EQ(hud->originalString, "abcdefghiz");

    for (int i = 0; i < 12; ++i) hud->typing("<-");
    EXPECT_EQ(hud->originalString, "");
    const std::string han = "\xED\x95\x9C";
    for (int i = 0; i < 4; ++i) hud->typing(han);  // 9 bytes take a fourth character, then no more
    EXPECT_EQ(hud->originalString, han + han + han + han);
    hud->typing("<-");
    EXPECT_EQ(hud->originalString.size(), 11u);
    hud->typing("x");
    EXPECT_EQ(hud->originalString.size(), 11u);
}

// ---------------------------------------------------------------- the editor HUD's copy

class StageTitleEditorTest : public LegacyEditorHudBase {
protected:
    void SetUp() override {
        LegacyEditorHudBase::SetUp();
        LanguageManager::getInstance()->loadLanguageSheetFromString(kSheet);
    }
};

// The editor HUD reads its own world; without one it shows nothing and says so.
TEST_F(StageTitleEditorTest, EditorHudPlaysTheTitleOfItsWorld) {
    world->indexToWarp = 5;
    world->stageIndex = 3;
    const auto before = hud->getChildrenCount();
    hud->showStageTitle();
    int labels = 0;
    for (engine::Node* child : hud->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && child->getLocalZOrder() == LegacyHud::kStageTitleZ) {
            ++labels;
            EXPECT_TRUE(label->getString() == "BOSS" || label->getString() == "Bridge Troll") << label->getString();
        }
    EXPECT_EQ(labels, 2);
    h.advance(4.1);
    EXPECT_EQ(hud->getChildrenCount(), before + 1);  // the iris stays

    EditorWorld* own = hud->world;
    hud->world = nullptr;
    harness::LogCapture log;
    hud->showStageTitle();
    EXPECT_TRUE(log.contains("no world"));
    EXPECT_EQ(hud->getChildrenCount(), before + 1);
    hud->world = own;
}

}  // namespace
