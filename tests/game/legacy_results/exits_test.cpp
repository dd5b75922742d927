// The result counters and the stage exits both HUDs carry (over the editor
// HUD here; the battle HUD's own exits are in pause_test): coins, kills and
// experience counted a tenth a tick one after the other, the level-up balloon
// and the exit buttons at the end, and next stage and main menu by lives and
// stage.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/StoreKeys.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using namespace engine;
using TouchType = ui::Widget::TouchEventType;

namespace {

// Fixture that stands the editor HUD up with its own labels, bar, balloon and exit buttons. Most
// tests call the counter methods directly with a delta of 0, so the number of ticks is exact and
// does not depend on frame time.
class StageExitTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
        // What a stage-clear screen would hand the counters.
        hud->lblCoinCount = text();
        hud->lblEnemyCount = text();
        hud->lblExpCount = text();
        hud->pbExp = ui::LoadingBar::create();
        hud->addChild(hud->pbExp);
        hud->sptMaxTalkBalloon = ui::ImageView::create();
        // The height of -900 is the resting place BalloonTest compares with: the balloon either
        // stays there or ends at 100.
        hud->sptMaxTalkBalloon->setPosition(Vec2(100, -900));
        hud->addChild(hud->sptMaxTalkBalloon);
        // The loop goes over the addresses of the HUD's members, so that the new buttons land in
        // the HUD itself. They start hidden, so a visible one later was shown by the HUD.
        for (ui::Button** button : {&hud->btnNext, &hud->btnRetry, &hud->btnHome}) {
            *button = ui::Button::create();
            (*button)->setVisible(false);
            hud->addChild(*button);
        }
    }
    ui::Text* text() {
        ui::Text* label = ui::Text::create("", "Arial", 20);
        hud->addChild(label);
        return label;
    }
    // The texts a label shows after each of `ticks` calls of a counter.
    template <class Tick>
    std::vector<std::string> run(int ticks, ui::Text* label, Tick tick) {
        std::vector<std::string> shown;
        // The label is read after the tick, so entry 0 is the text left by the first call.
        for (int i = 0; i < ticks; ++i) {
            tick();
            shown.push_back(label->getString());
        }
        return shown;
    }
    // True needs all three buttons; false means that at least one is still hidden.
    bool buttonsShown() const { return hud->btnNext->isVisible() && hud->btnRetry->isVisible() && hud->btnHome->isVisible(); }
};

// The step is a whole number: 25 over 10 ticks gives 2, not 2.5, so nine ticks reach 18. The tenth
// writes the exact 25 instead of 20.
TEST_F(StageExitTest, CoinsClimbATenthATickAndEndOnTheExactCount) {
    hud->coinCount = 25;
    hud->increasingCounterMax = 10;
    EXPECT_EQ(run(10, hud->lblCoinCount, [&] { hud->coinLabelScheduler(0); }),
              (std::vector<std::string>{"2", "4", "6", "8", "10", "12", "14", "16", "18", "25"}));
    // The tick counter is back at 0 after the last tick, ready for the next count.
    EXPECT_EQ(hud->increasingCounter, 0);
}

TEST_F(StageExitTest, KillsKeepTheirFractionsBetweenTicks) {
    hud->enemyKilledCount = 5;
    hud->enemyMaxCount = 8;
    hud->increasingCounterMax = 10;
    EXPECT_EQ(run(10, hud->lblEnemyCount, [&] { hud->enemyLabelScheduler(0); }),
              (std::vector<std::string>{"0/8", "1/8", "1/8", "2/8", "2/8", "3/8", "3/8", "4/8", "4/8", "5/8"}));
}

// With a maximum of 0 or 1 ticks every counter ends at its first tick on the exact value.
class ShortCountTest : public StageExitTest, public ::testing::WithParamInterface<int> {};

// The three counters run in their real order on one HUD without a reset between them. A maximum of
// 0 must give the same texts as 1, although it leaves no ticks to divide the totals by.
TEST_P(ShortCountTest, EachCounterEndsOnItsFirstTick) {
    hud->increasingCounterMax = GetParam();
    hud->coinCount = 37;
    hud->enemyKilledCount = 3;
    hud->enemyMaxCount = 9;
    hud->expCount = 45;
    hud->maxExpCount = 90;
    hud->coinLabelScheduler(0);
    EXPECT_EQ(hud->lblCoinCount->getString(), "37");
    hud->enemyLabelScheduler(0);
    EXPECT_EQ(hud->lblEnemyCount->getString(), "3/9");
    hud->expLabelScheduler(0);
    EXPECT_EQ(hud->lblExpCount->getString(), "45");
    EXPECT_FLOAT_EQ(hud->pbExp->getPercent(), 50);
    EXPECT_TRUE(buttonsShown());
}

INSTANTIATE_TEST_SUITE_P(Maximum, ShortCountTest, ::testing::Values(0, 1));

// The balloon comes up only when the stage's experience fills the bar.
struct BalloonCase {
    int exp, maxExp;
    bool balloon;
};
class BalloonTest : public StageExitTest, public ::testing::WithParamInterface<BalloonCase> {};

// Nine of the ten ticks must leave the buttons hidden; the tenth shows them and decides on the
// balloon.
TEST_P(BalloonTest, TheBalloonRisesAtExactlyTheExperienceNeeded) {
    const BalloonCase& c = GetParam();
    hud->expCount = c.exp;
    hud->maxExpCount = c.maxExp;
    hud->increasingCounterMax = 10;
    for (int i = 0; i < 9; ++i) hud->expLabelScheduler(0);
    EXPECT_EQ(hud->lblExpCount->getString(), std::to_string(c.exp));  // the final value from the first tick
    EXPECT_FALSE(buttonsShown());
    hud->expLabelScheduler(0);
    EXPECT_FLOAT_EQ(hud->sptMaxTalkBalloon->getPositionY(), c.balloon ? 100 : -900);
    EXPECT_TRUE(buttonsShown());
    // The bar holds at full past the experience needed.
    EXPECT_FLOAT_EQ(hud->pbExp->getPercent(), c.maxExp > 0 ? std::min(100.0f, 100.0f * float(c.exp) / float(c.maxExp)) : 100);
}

INSTANTIATE_TEST_SUITE_P(Experience, BalloonTest,
                         ::testing::Values(BalloonCase{100, 100, true}, BalloonCase{99, 100, false},
                                           BalloonCase{150, 100, true}, BalloonCase{0, 0, true}));

TEST_F(StageExitTest, TheCountersRunOneAfterAnotherEveryFiftiethOfASecondThenShowTheButtons) {
    hud->coinCount = 10;
    hud->enemyKilledCount = 2;
    hud->enemyMaxCount = 2;
    hud->expCount = 5;
    hud->maxExpCount = 10;
    hud->startCounting(2);
    // Adds the three scheduled flags as 0 or 1, giving the number of counters running at the
    // moment.
    auto scheduled = [this] {
        return int(hud->isScheduled("coinLabelScheduler")) + int(hud->isScheduled("enemyLabelScheduler")) +
               int(hud->isScheduled("expLabelScheduler"));
    };
    EXPECT_TRUE(hud->isScheduled("coinLabelScheduler"));
    for (int frame = 0; frame < 30; ++frame) {
        // Checked before every frame: a counter has to be unscheduled by the time the next one
        // starts, so the sum never reaches 2.
        EXPECT_LE(scheduled(), 1) << "frame " << frame;
        h.frames(1);
    }
    EXPECT_EQ(scheduled(), 0);
    EXPECT_EQ(hud->lblCoinCount->getString(), "10");
    EXPECT_EQ(hud->lblEnemyCount->getString(), "2/2");
    EXPECT_EQ(hud->lblExpCount->getString(), "5");
    EXPECT_TRUE(buttonsShown());
}

// The next-stage exit by theme, stage and lives.
struct NextCase {
    // The label names the test; leaves tells whether the exit step gets scheduled, and the last
    // two values are expected once it has had time to run.
    const char* label;
    int theme, stage, life;
    bool leaves;
    int whereToGo, page;
    // Makes a failure message print the case's label.
    friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.label; }
};
class NextStageTest : public StageExitTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextStageTest, NextStageGoesOnWithALifeToTheStageListWithoutAndNowhereAfterTheLastStage) {
    const NextCase& c = GetParam();
    gm->theme = c.theme;
    gm->currentStageIndex = c.stage;
    gm->life = c.life;
    // A value none of the leaving cases expects, so that an exit that was never chosen can be told
    // from kNextStageExit.
    hud->whereToGo = -1;
    hud->nextStage(nullptr, TouchType::BEGAN);
    EXPECT_NE(hud->touchListener, nullptr);  // the press does nothing
    hud->nextStage(nullptr, TouchType::ENDED);
    // Both listeners are dropped within the release itself, even in the case that goes nowhere.
    EXPECT_EQ(hud->touchListener, nullptr);
    EXPECT_EQ(hud->listener, nullptr);
    // Has to be read before the frames below, which let the scheduled step run.
    EXPECT_EQ(hud->isScheduled("closeSchedule"), c.leaves);
    h.frames(2);
    EXPECT_EQ(hud->whereToGo, c.whereToGo);
    EXPECT_EQ(gm->page, c.page);
}

// The end of the game needs both theme 3 and stage 23: stage 23 of theme 2 still goes on. Without
// lives the exit is chosen but the page stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Stages, NextStageTest,
    ::testing::Values(NextCase{"aLifeLeft", 0, 5, 2, true, StageExit::kNextStageExit, StageExit::kStageListPage},
                      NextCase{"noLives", 0, 5, 0, true, StageExit::kStageSelectExit, StageExit::kHudSetUpPage},
                      NextCase{"lastStageOfTheLastTheme", 3, 23, 2, false, -1, StageExit::kHudSetUpPage},
                      NextCase{"lastStageOfAnotherTheme", 2, 23, 2, true, StageExit::kNextStageExit,
                               StageExit::kStageListPage}),
    [](const auto& info) { return std::string(info.param.label); });

// The coins are banked during the release, while the page changes a frame later; the checks before
// and after the frame keep the two apart. Starting from 0 makes the 40 exactly the collected
// coins, and the move before it must bank none.
TEST_F(StageExitTest, MainMenuBanksTheCoinsAndAsksForTheMenuAfterAHundredthOfASecond) {
    gm->setCoin(0);
    world->collectedCoinCount = 40;
    hud->toMain(nullptr, TouchType::MOVED);
    EXPECT_EQ(gm->getCoin(), 0);
    hud->toMain(nullptr, TouchType::ENDED);
    EXPECT_EQ(gm->getCoin(), 40);
    EXPECT_EQ(hud->whereToGo, StageExit::kMainMenuExit);
    EXPECT_EQ(gm->page, StageExit::kHudSetUpPage);
    h.frames(1);
    EXPECT_EQ(gm->page, StageExit::kMainMenuPage);
    EXPECT_FALSE(world->isScheduled("gravityUpdate"));  // torn down
}

}  // namespace
