// The action game's pause popup on both HUDs: it opens once, pausing the
// world; resume acts at the press, retry and stage select at the release and
// hand over to the exit step; the battle HUD asks the game server for the
// time before the stage list; a controller's pause buttons open it during a
// stage; a layout that cannot be read opens nothing.
#include <ostream>

#include "common/StoreKeys.h"
#include "game/battle_results/BattleResultsFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/Mark.h"
#include "ui/Layout.h"
#include "ui/UIHelper.h"

using namespace engine;
using TouchType = ui::Widget::TouchEventType;

namespace {

// The editor at the design screen's size, where the popup's buttons stand inside the screen.
class EditorPauseTest : public ::testing::Test, public EditorWorldFixture {
protected:
    EditorPauseTest() : EditorWorldFixture(2368, 1334) {}
    void SetUp() override {
        setUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    void TearDown() override { tearDown(); }
    // The centre of a popup button on the screen.
    Vec2 buttonAt(const char* name) const {
        Node* button = ui::Helper::seekNodeByName(hud->pauseLayer, name);
        return button ? button->getParent()->convertToWorldSpace(button->getPosition()) : Vec2(-1, -1);
    }
};

TEST_F(EditorPauseTest, TheFirstShowPausesTheWorldAndASecondAddsAndSavesNothing) {
    gm->firePressed = true;
    hud->showPauseLayer();
    ASSERT_NE(hud->pauseLayer, nullptr);
    EXPECT_EQ(hud->pauseLayer->getParent(), hud);
    EXPECT_FLOAT_EQ(hud->pauseLayer->getPositionX(), 2368 / 2 - 600 / 2);
    EXPECT_FLOAT_EQ(hud->pauseLayer->getPositionY(), 0);
    EXPECT_TRUE(world->isPaused);
    EXPECT_FALSE(gm->isInMiddleOfGame);
    EXPECT_FALSE(gm->firePressed);
    for (const char* name : {"Button_14", "Button_14_0", "Button_14_1"})
        EXPECT_NE(ui::Helper::seekWidgetByName(hud->pauseLayer, name), nullptr) << name;

    // Undo what the first show did: a second show that acted again would redo it.
    harness::mark(hud->pauseLayer);
    const ssize_t children = hud->getChildrenCount();
    gm->isInMiddleOfGame = true;
    world->resumeLayer();
    hud->showPauseLayer();
    EXPECT_TRUE(harness::isMarked(hud->pauseLayer)) << "the layer was built again";
    EXPECT_EQ(hud->getChildrenCount(), children);
    EXPECT_TRUE(gm->isInMiddleOfGame);
    EXPECT_FALSE(world->isPaused);
}

TEST_F(EditorPauseTest, ResumeWithoutThePopupChangesNothing) {
    gm->isInMiddleOfGame = false;
    world->pauseLayer();
    hud->resumeGame(nullptr, TouchType::ENDED);
    EXPECT_FALSE(gm->isInMiddleOfGame);
    EXPECT_TRUE(world->isPaused);
    // The back key reaches the same resume.
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_FALSE(gm->isInMiddleOfGame);
}

TEST_F(EditorPauseTest, ResumeActsAtThePress) {
    hud->showPauseLayer();
    const Vec2 at = buttonAt("Button_14");
    harness::touchDown(0, at);
    EXPECT_EQ(hud->pauseLayer, nullptr);
    EXPECT_FALSE(world->isPaused);
    EXPECT_TRUE(gm->isInMiddleOfGame);
    harness::touchUp(0, at);
    EXPECT_EQ(hud->pauseLayer, nullptr);
}

TEST_F(EditorPauseTest, RetryActsAtTheReleaseAndLeavesTheSameStageRunningInANewScene) {
    world->killCountForRecord = 3;
    hud->showPauseLayer();
    harness::mark(Director::getInstance()->getRunningScene());
    harness::mark(hud);
    const Vec2 at = buttonAt("Button_14_0");
    harness::touchDown(0, at);
    EXPECT_EQ(hud->whereToGo, StageExit::kNextStageExit);
    harness::touchUp(0, at);
    EXPECT_EQ(hud->whereToGo, StageExit::kRetryExit);
    EXPECT_EQ(storeKey::get(storeKey::kTotalKills), 3);
    EXPECT_TRUE(harness::isMarked(Director::getInstance()->getRunningScene()));  // the exit waits 0.01 s
    h.frames(3);
    Scene* after = Director::getInstance()->getRunningScene();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(harness::isMarked(after));
    EditorHud* fresh = gm->getEditorHud();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(harness::isMarked(fresh));
    ASSERT_NE(fresh->world, nullptr);
    EXPECT_EQ(fresh->world->stageIndex, -5);
    EXPECT_EQ(fresh->world->getParent(), after);
}

TEST_F(EditorPauseTest, StageSelectActsAtTheReleaseAndTheEditorOnlyTearsDown) {
    hud->showPauseLayer();
    harness::mark(Director::getInstance()->getRunningScene());
    const int page = gm->page;
    hud->toStageSelect(nullptr, TouchType::BEGAN);
    hud->toStageSelect(nullptr, TouchType::MOVED);
    EXPECT_EQ(hud->whereToGo, StageExit::kNextStageExit);
    hud->toStageSelect(nullptr, TouchType::ENDED);
    EXPECT_EQ(hud->whereToGo, StageExit::kStageSelectExit);
    h.frames(2);
    EXPECT_TRUE(harness::isMarked(Director::getInstance()->getRunningScene()));
    EXPECT_EQ(gm->page, page);
    EXPECT_EQ(hud->touchListener, nullptr);
    EXPECT_EQ(hud->listener, nullptr);
    EXPECT_FALSE(world->isScheduled("gravityUpdate"));
}

TEST_F(EditorPauseTest, ALayoutThatCannotBeReadOpensNothingAndTheWorldRuns) {
    FileUtils::getInstance()->addSearchPath("legacy_results/broken_pause", true);
    harness::LogCapture logs;
    hud->showPauseLayer();
    EXPECT_EQ(hud->pauseLayer, nullptr);
    EXPECT_FALSE(world->isPaused);
    EXPECT_TRUE(gm->isInMiddleOfGame);
    EXPECT_TRUE(logs.contains("no pause popup"));
}

// The battle HUD: its world through the game manager, the server's time before the stage list.
class BattlePauseTest : public BattleResultsTest {
protected:
    void SetUp() override {
        BattleResultsTest::SetUp();
        ASSERT_NE(startStage(kFixtureStage), nullptr);
        ASSERT_NE(hud, nullptr);
        // Requests of the start are answered before the test counts its own.
        settle();
    }
    size_t timeRequests() const { return server.requestsFor("/time").size(); }
};

TEST_F(BattlePauseTest, ThePopupPausesTheBattleAndResumeLetsItGoOn) {
    gm->isInMiddleOfGame = true;
    hud->showPauseLayer();
    ASSERT_NE(hud->pauseLayer, nullptr);
    EXPECT_TRUE(world->isPaused);
    EXPECT_FALSE(gm->isInMiddleOfGame);
    hud->resumeGame(nullptr, TouchType::BEGAN);
    EXPECT_EQ(hud->pauseLayer, nullptr);
    EXPECT_FALSE(world->isPaused);
    EXPECT_TRUE(gm->isInMiddleOfGame);
}

TEST_F(BattlePauseTest, TheStageSelectAsksTheServerForTheTimeOnceAndLeavesForTheStageList) {
    hud->showPauseLayer();
    const size_t before = timeRequests();
    hud->toStageSelect(nullptr, TouchType::BEGAN);
    hud->toStageSelect(nullptr, TouchType::ENDED);
    settle();
    EXPECT_EQ(timeRequests(), before + 1);
    h.frames(2);
    EXPECT_EQ(gm->page, StageExit::kStageListPage);
    EXPECT_EQ(storeKey::get(storeKey::kAdsCounter), 0);  // market 1 shows no ads
}

TEST_F(BattlePauseTest, RetryBuildsTheSameStageInANewScene) {
    hud->showPauseLayer();
    harness::mark(world);
    harness::mark(Director::getInstance()->getRunningScene());
    hud->retryStage(nullptr, TouchType::ENDED);
    h.frames(3);
    EXPECT_FALSE(harness::isMarked(Director::getInstance()->getRunningScene()));
    HelloWorld* fresh = gm->getWorld();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(harness::isMarked(fresh));
    EXPECT_EQ(fresh->stageIndex, kFixtureStage);
    EXPECT_EQ(fresh->getParent(), Director::getInstance()->getRunningScene());
}

// The controller callback opens the battle HUD's popup on the release of 108 or 109 during a stage only.
struct PadCase {
    const char* label;
    int button;
    bool pressed, inMiddleOfGame, opens;
    friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.label; }
};
class ControllerPauseTest : public BattlePauseTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(ControllerPauseTest, TheReleaseOfAPauseButtonDuringAStageOpensThePopup) {
    const PadCase& c = GetParam();
    gm->isInMiddleOfGame = c.inMiddleOfGame;
    gm->nativeControllerButtonEvent(0, c.button, c.pressed, 0, false);
    EXPECT_EQ(hud->pauseLayer != nullptr, c.opens);
    EXPECT_EQ(world->isPaused, c.opens);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ControllerPauseTest,
                         ::testing::Values(PadCase{"release108", 108, false, true, true},
                                           PadCase{"release109", 109, false, true, true},
                                           PadCase{"press108", 108, true, true, false},
                                           PadCase{"release108OutsideAStage", 108, false, false, false},
                                           PadCase{"release107", 107, false, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BattlePauseTest, TheDpadMovesTheVirtualKeys) {
    gm->nativeControllerButtonEvent(0, 21, true, 0, false);
    EXPECT_TRUE(gm->leftPressed);
    gm->nativeControllerButtonEvent(0, 21, false, 0, false);
    EXPECT_FALSE(gm->leftPressed);
}

}  // namespace
