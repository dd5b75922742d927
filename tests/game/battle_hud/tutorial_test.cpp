// The stage-0 tutorial: where it exists, typing by bytes without cutting a
// character, the completing tap, the how-to panel and its animation, step
// changes; and the HUD's toasts and the multiplayer hacker report.
#include <ostream>
#include <string>
#include <vector>

#include "BattleHudFixture.h"
#include "base/Utf8.h"
#include "common/QuilLabel.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "support/Input.h"
#include "ui/ImageView.h"
#include "units/MovableSteps.h"

using namespace engine;

namespace {

struct WhereCase {
    const char* name;
    int mode, stage, gameMode;
    bool colosseum, tutorial;
    friend void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.name; }
};
class TutorialWhereTest : public BattleHudTest, public ::testing::WithParamInterface<WhereCase> {};

// Only stage 0 played as a campaign stage teaches; elsewhere no step change takes hold.
TEST_P(TutorialWhereTest, OnlyTheCampaignsFirstStageHasATutorial) {
    const WhereCase& c = GetParam();
    gm->isColosseum = c.colosseum;
    build(c.mode, c.stage, c.gameMode);
    EXPECT_EQ(hud->tutorialNode != nullptr, c.tutorial);
    EXPECT_EQ(hud->isScheduled(&HudLayer::talkBoxUpdate), c.tutorial);
    if (c.tutorial) {
        EXPECT_EQ(hud->tutorialNode->getLocalZOrder(), 200);
        EXPECT_EQ(hud->talkText, "tutorial 0");
    }
    Sprite* icon = unitsteps::advanceTutorial(0, 1);
    EXPECT_EQ(icon != nullptr, c.tutorial);
    EXPECT_EQ(hud->tutorialIndex, c.tutorial ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialWhereTest,
                         ::testing::Values(WhereCase{"stage 0", 0, 0, 0, false, true},
                                           WhereCase{"stage 0 easy", 0, 0, 2, false, true},
                                           WhereCase{"stage 0 hell", 0, 0, 1, false, false},
                                           WhereCase{"colosseum 0", 0, 0, 0, true, false},
                                           WhereCase{"stage 4", 0, 4, 0, false, false},
                                           WhereCase{"stage 0 intro", 1, 0, 0, false, false},
                                           WhereCase{"local battle", -4, -4, 0, false, false}));

class TutorialTest : public BattleHudTest {
protected:
    void SetUp() override {
        BattleHudTest::SetUp();
        build(0, 0);
        ASSERT_NE(hud->tutorialNode, nullptr);
        // No unit's order may move the tutorial on behind the test's back.
        world->isPaused = true;
        label = hud->tutorialNode->getChildByName<Label*>("lbl");
        ASSERT_NE(label, nullptr);
    }
    // A new step with `text`, as the step changes start it.
    void startStep(const std::string& text) {
        hud->talkText = text;
        hud->talkIndex = 0;
    }
    // What the box shows after each further tick, until it shows the whole text (at most `limit` ticks).
    std::vector<std::string> typeOut(int limit = 100) {
        std::vector<std::string> shown;
        for (int i = 0; i < limit; ++i) {
            h.advance(0.1);
            shown.push_back(label->getString());
            if (shown.back() == hud->talkText) break;
        }
        return shown;
    }
    void tapTheBox() { harness::tap(Vec2(hud->size.width / 2, 330)); }
    Label* label = nullptr;
};

struct TypingCase {
    const char* name;
    std::string text;
    int wholeAtTick;
};
class TypingTest : public TutorialTest, public ::testing::WithParamInterface<TypingCase> {};

// Two bytes a tick; a character is shown only once all its bytes are in, so no broken byte is drawn.
TEST_P(TypingTest, TypesTwoBytesATickAndNeverSplitsACharacter) {
    const TypingCase& c = GetParam();
    startStep(c.text);
    const std::vector<std::string> shown = typeOut();
    ASSERT_EQ(int(shown.size()), c.wholeAtTick);
    for (size_t tick = 0; tick < shown.size(); ++tick) {
        SCOPED_TRACE(tick);
        const std::string& s = shown[tick];
        EXPECT_TRUE(utf8::isValid(s));
        EXPECT_EQ(c.text.compare(0, s.size(), s), 0) << "a prefix of the text";
        EXPECT_LE(s.size(), 2 * tick);
        EXPECT_GT(s.size() + 4, 2 * tick) << "the pace holds: at most a character behind";
    }
}

// A tap while the text is typed shows all of it at the next tick, whatever its characters.
TEST_P(TypingTest, ATapMidwayShowsTheWholeTextAtTheNextTick) {
    const TypingCase& c = GetParam();
    startStep(c.text);
    h.advance(0.2);
    ASSERT_NE(label->getString(), c.text);
    tapTheBox();
    EXPECT_TRUE(hud->tutorialNode->isVisible());
    h.advance(0.1);
    EXPECT_EQ(label->getString(), c.text);
    tapTheBox();
    EXPECT_FALSE(hud->tutorialNode->isVisible()) << "the next tap dismisses the box";
}

INSTANTIATE_TEST_SUITE_P(
    Widths, TypingTest,
    ::testing::Values(TypingCase{"ascii45", std::string(45, 'a'), 24},
                      TypingCase{"twoByte", "\xC3\xA9\xC3\xA8\xC3\xA0", 4},            // 6 bytes
                      TypingCase{"threeByte", "\xED\x95\x9C\xEA\xB8\x80\xEB\x8B\xA4", 6},  // 9 bytes
                      TypingCase{"mixed", "a\xED\x95\x9C" "b\xC3\xA9", 5}),          // 7 bytes
    [](const ::testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

TEST_F(TutorialTest, ATapCompletesTheTextAndTheNextOpensTheHowTo) {
    startStep("\xED\x95\x9C\xEA\xB8\x80 tutorial text that takes a while");
    h.advance(0.3);
    ASSERT_NE(label->getString(), hud->talkText);
    tapTheBox();
    EXPECT_TRUE(hud->tutorialNode->isVisible()) << "the first tap only completes the text";
    h.advance(0.1);
    EXPECT_EQ(label->getString(), hud->talkText);
    EXPECT_EQ(hud->tutorialHowTo, nullptr);

    hud->tutorialIndex = 4;
    tapTheBox();
    EXPECT_FALSE(hud->tutorialNode->isVisible());
    ASSERT_NE(hud->tutorialHowTo, nullptr);
    EXPECT_TRUE(hud->tutorialHowTo->isVisible());
    auto* picture = hud->tutorialHowTo->getChildByName<ui::ImageView*>("imgContent");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextureFile(), "tutorial4.png");
    auto* howTo = hud->tutorialHowTo->getChildByName<QuilLabel*>("lbl");
    ASSERT_NE(howTo, nullptr);
    EXPECT_EQ(howTo->getString(), "tutorialHowTo4");

    // The next step hides the panel and types again behind the dimmer.
    ASSERT_NE(hud->enterTutorialStep(4, 5), nullptr);
    h.advance(0.1);
    EXPECT_TRUE(hud->tutorialNode->isVisible());
    EXPECT_FALSE(hud->tutorialHowTo->isVisible());
    EXPECT_EQ(hud->talkText, "tutorial 5");
}

TEST_F(TutorialTest, WhileTheBoxShowsTheDimmerTakesEveryTap) {
    h.advance(0.2);
    hud->talkIndex = int(hud->talkText.size()) + 2;  // typed out
    harness::tap(Vec2(200, 1200));                  // far from the box: the dimmer
    EXPECT_FALSE(hud->tutorialNode->isVisible());
}

// Step 1's picture: "tutorial1_1.png" for 2 ticks, then "tutorial1.png" for 12, every 1.4 s.
TEST_F(TutorialTest, TheAnimatedHowToCyclesEveryFourteenTicks) {
    hud->enterTutorialStep(0, 1);
    typeOut();
    tapTheBox();
    ASSERT_TRUE(hud->isScheduled(&HudLayer::updateTutorialHowTo));
    auto* picture = hud->tutorialHowTo->getChildByName<ui::ImageView*>("imgContent");
    ASSERT_NE(picture, nullptr);
    hud->tutorialHowToIndex = -1;  // the counter is shared with step 10; start a cycle here
    std::string frames;
    for (int tick = 0; tick < 28; ++tick) {
        h.advance(0.1);
        frames += picture->getTextureFile() == "tutorial1_1.png" ? 'a' : picture->getTextureFile() == "tutorial1.png" ? 'b' : '?';
    }
    EXPECT_EQ(frames, "aabbbbbbbbbbbbaabbbbbbbbbbbb");
    // A step change stops the animation.
    hud->enterTutorialStep(1, 3);
    h.advance(0.1);
    EXPECT_FALSE(hud->isScheduled(&HudLayer::updateTutorialHowTo));
}

TEST_F(TutorialTest, StepElevensTapOnlyHidesTheBoxAndTheEndRemovesIt) {
    hud->tutorialIndex = 10;
    ASSERT_NE(hud->enterTutorialStep(10, 11), nullptr);
    typeOut();
    tapTheBox();
    EXPECT_FALSE(hud->tutorialNode->isVisible());
    ASSERT_NE(hud->tutorialHowTo, nullptr);
    EXPECT_FALSE(hud->tutorialHowTo->isVisible());
    hud->tutorialEnded = true;
    h.advance(0.1);
    EXPECT_EQ(hud->tutorialNode, nullptr);
    EXPECT_FALSE(hud->isScheduled(&HudLayer::talkBoxUpdate));
    EXPECT_EQ(hud->enterTutorialStep(11, 12), nullptr) << "an ended tutorial takes no step";
}

TEST_F(TutorialTest, AStepChangeFromAnotherStepIsIgnored) {
    EXPECT_EQ(hud->enterTutorialStep(3, 4), nullptr);
    EXPECT_EQ(hud->tutorialIndex, 0);
    Sprite* icon = hud->enterTutorialStep(0, 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getName(), "sptIcon");
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0) << "its animation stops for the new picture";
    EXPECT_EQ(hud->talkIndex, 0);
}

// ---------------------------------------------------------------- instant messages

TEST_F(BattleHudTest, ANewToastReplacesTheRunningOne) {
    build(0, 4);
    QuilLabel* first = hud->showInstanceMessage("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), HudLayer::kToastTag);
    EXPECT_EQ(first->getLocalZOrder(), 200);
    EXPECT_FLOAT_EQ(first->getPositionY(), -25);
    first->retain();
    h.advance(0.4);
    EXPECT_NEAR(first->getPositionY(), 335, 0.01);
    QuilLabel* second = hud->showInstanceMessage("second");
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    int toasts = 0;
    for (Node* child : hud->getChildren()) toasts += child->getTag() == HudLayer::kToastTag;
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kToastTag), second);
    EXPECT_EQ(second->getString(), "second");
    h.advance(2.7);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kToastTag), nullptr) << "gone once it has slid back";
}

TEST_F(BattleHudTest, AMultiplayerStageReportsCheatersAfterThreeSeconds) {
    build(0, 4, 0, true);
    h.advance(2.8);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kToastTag), nullptr);
    h.advance(0.3);
    auto* toast = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), "hacker report");
    EXPECT_FALSE(hud->isScheduled(&HudLayer::hackerReportAlert));
}

}  // namespace
