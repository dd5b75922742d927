// The back key through the HUD's keyboard listener: it closes the top popup
// (resuming once none is left), leaves a raid for the own base, opens the
// menu in other battles but the hero arena. Other keys and controllers only
// log, and the key flags follow keyDown and keyUp.
#include <ostream>
#include <string>

#include "game/battle_menu/BattleMenuFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

using KeyCode = EventKeyboard::KeyCode;

// The fields down to `gameMode` set up the battle, the rest say what one press of the back key
// must leave behind.
struct BackCase {
    const char* name;
    int popupsOpen;  // 0 none, 1 the menu, 2 the save list over the menu
    bool raid;
    int gameMode;
    // after the key
    int popupsLeft;
    const char* topLeft;
    bool paused;
    // When true, the expectations on popups and pause are not checked, because the HUD they would
    // be read from is gone.
    bool leftForTheBase;
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};
class BackKeyTest : public BattleMenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, TheBackKeyClosesLeavesOrOpensTheMenu) {
    const BackCase& c = GetParam();
    ASSERT_TRUE(startStage(3));
    // The mode and the raid flag are changed only once the stage runs, so every case starts as the
    // same campaign battle and differs just in what the key handler reads.
    world->gameMode = c.gameMode;
    hud->isRaid = c.raid;
    if (c.popupsOpen >= 1) hud->onMenuClick();
    // The save list opens over the menu, so a case with 2 popups passes through both conditions.
    if (c.popupsOpen >= 2) hud->onSaveClick();
    harness::pressKey(KeyCode::KEY_BACK);
    // Once the raid is left, the manager has no HUD. The test must return here, since `hud` and
    // `world` may no longer be read.
    if (c.leftForTheBase) {
        EXPECT_EQ(gm->getHudLayer(), nullptr);
        EXPECT_EQ(gm->nextScene, GameManager::kOwnBaseScene);
        return;
    }
    EXPECT_EQ(gm->getHudLayer(), hud);
    EXPECT_EQ(int(hud->popupArray.size()), c.popupsLeft);
    EXPECT_EQ(topName(), c.topLeft);
    EXPECT_EQ(world->isPaused, c.paused);
}

// An open popup goes before leaving: "menu_in_a_raid" closes its menu and stays in the raid, while
// "raid" has nothing open and leaves. In "list_over_menu" one press takes 2 popups to 1, and the
// world stays paused under the menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTest,
    ::testing::Values(BackCase{"menu_open", 1, false, 0, 0, "", false, false},
                      BackCase{"list_over_menu", 2, false, 0, 1, "menu", true, false},
                      BackCase{"nothing_open", 0, false, 0, 1, "menu", true, false},
                      BackCase{"raid", 0, true, 0, 0, "", false, true},
                      BackCase{"menu_in_a_raid", 1, true, 0, 0, "", false, false},
                      BackCase{"arena_of_six", 0, false, 6, 0, "", false, false},
                      BackCase{"arena_of_twelve", 0, false, 12, 0, "", false, false}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(BattleMenuTest, BackTwiceOpensAndClosesTheMenuAndOtherKeysDoNothing) {
    ASSERT_TRUE(startStage(3));
    harness::pressKey(KeyCode::KEY_A);
    harness::pressKey(KeyCode::KEY_SPACE);
    EXPECT_TRUE(hud->popupArray.empty());
    harness::holdKey(KeyCode::KEY_BACK);
    EXPECT_TRUE(hud->popupArray.empty()) << "the HUD acts on release";
    harness::releaseKey(KeyCode::KEY_BACK);
    EXPECT_EQ(topName(), "menu");
    harness::pressKey(KeyCode::KEY_BACK);
    EXPECT_TRUE(hud->popupArray.empty());
    EXPECT_FALSE(world->isPaused);
}

TEST_F(BattleMenuTest, KeyFlagsFollowKeyDownAndKeyUp) {
    ASSERT_TRUE(startStage(3));
    struct Flag {
        int key;
        bool GameManager::*flag;
    };
    // Each key code is paired with a pointer to the flag it drives, so one loop can read any flag
    // through `gm->*`.
    const Flag flags[] = {{6, &GameManager::firePressed},   {7, &GameManager::jumpPressed},
                          {8, &GameManager::cPressed},      {123, &GameManager::leftPressed},
                          {124, &GameManager::rightPressed}, {125, &GameManager::downPressed},
                          {126, &GameManager::upPressed}};
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.key);
        hud->keyDown(f.key);
        EXPECT_TRUE(gm->*f.flag);
        int others = 0;
        // The member pointers are compared first, so the flag under test never counts itself. One
        // key setting two flags would make the sum 1.
        for (const Flag& g : flags) others += g.flag != f.flag && gm->*g.flag;
        EXPECT_EQ(others, 0);
        hud->keyUp(f.key);
        EXPECT_FALSE(gm->*f.flag);
    }
    // Code 9 is not in the table, so no flag may change.
    hud->keyDown(9);
    for (const Flag& f : flags) EXPECT_FALSE(gm->*f.flag);
}

TEST_F(BattleMenuTest, ControllersOnlyWriteLogLines) {
    ASSERT_TRUE(startStage(3));
    harness::LogCapture logs;
    harness::connectController(3, "Pad");
    harness::pressControllerButton(3, 12);
    harness::disconnectController(3);
    EXPECT_TRUE(logs.contains("Game controller connected"));
    EXPECT_TRUE(logs.contains("KeyDown:12"));
    EXPECT_TRUE(logs.contains("DeviceId:3 DeviceName:Pad"));
    EXPECT_TRUE(logs.contains("KeyUp:12"));
    EXPECT_TRUE(logs.contains("Game controller disconnected"));
    // Button 12 reached the log, yet it opened no menu.
    EXPECT_TRUE(hud->popupArray.empty());
}

}  // namespace
