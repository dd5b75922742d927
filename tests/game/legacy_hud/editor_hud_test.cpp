// The action game's remnants on a bare editor HUD and its world: status calls
// that find no widget, the key table, the bomb and potion stocks, the
// controller's log lines, and the bomb's freeze, sweeps and blast.
#include <gtest/gtest.h>

#include <ostream>

#include "core/ActionManager.h"
#include "common/StoreKeys.h"
#include "game/legacy_hud/LegacyHudFixtures.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

namespace {

using engine::Vec2;

// Adds to the shared editor HUD fixture the pieces a bomb works on, put into the world by hand,
// and two probes that read the outcome from the scene: whether a node's actions are paused, and
// how many flash sprites the batch holds.
class LegacyEditorTest : public LegacyEditorHudBase {
protected:

    // Puts a unit on the enemy side and moves it straight from the creation queue into enemyArray,
    // so a test has a live enemy with a chosen energy without waiting for the world to bring it
    // in.
    EnemyBase* enemy(int x, int y, int energy) {
        EnemyBase* unit = place(UnitType::kSwordman, x, y, Movable::kEnemySide);
        world->unitsToCreateArray.eraseObject(unit);
        world->enemyArray.pushBack(unit);
        unit->energy = energy;
        return unit;
    }
    // Registers the missile in all three places the bomb test later expects it to leave: the
    // sprite batch, straightMovingArray and enemyMissileArray.
    Movable* shot(const Vec2& at) {
        Movable* missile = Movable::createMovable(bombRun::kStraight, 5, 0, "slash.png");
        missile->setTag(bombRun::kStraight);
        missile->setPosition(at);
        world->spriteBatch->addChild(missile);
        world->straightMovingArray.pushBack(missile);
        world->enemyMissileArray.pushBack(missile);
        return missile;
    }
    static bool paused(engine::Node* node) {
        return engine::Director::getInstance()->getActionManager()->isTargetPaused(node);
    }
    // Movables are sprites of the same batch, so they are filtered out. Whatever plain sprite
    // remains is counted, flash or not, so compare the result with a count taken earlier.
    int flashes() const {
        int n = 0;
        for (engine::Node* child : world->spriteBatch->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && !dynamic_cast<Movable*>(child)) ++n;
        return n;
    }
};

// The calls run with no experience or energy widget to update, a maximum energy of 0 included; the
// unchanged child count shows that none creates one. The info label does exist: it starts hidden,
// and showInfo wraps its text in square brackets.
TEST_F(LegacyEditorTest, StatusCallsFindNoWidgetOnTheEditorHudAndChangeNothing) {
    const auto children = hud->getChildrenCount();
    hud->setExp(3, 10, 60);
    hud->setEnergy(5, 100);
    hud->setEnergy(5, 0);
    hud->onPotSoulMoveDone();
    hud->showBtns();  // menus is empty
    hud->hideBtns();
    EXPECT_EQ(hud->getChildrenCount(), children);
    ASSERT_TRUE(hud->lblInfo);
    EXPECT_FALSE(hud->lblInfo->isVisible());
    hud->showInfo("gate open");
    EXPECT_TRUE(hud->lblInfo->isVisible());
    EXPECT_EQ(hud->lblInfo->getString(), "[gate open]");
    hud->hideInfo();
    EXPECT_FALSE(hud->lblInfo->isVisible());
}

// A null flag marks a key code outside the table: a null member pointer equals none of the real
// ones, so the test then expects every flag to stay false.
struct KeyCase {
    int key;
    bool GameManager::*flag;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class LegacyEditorKeyTest : public LegacyEditorTest, public ::testing::WithParamInterface<KeyCase> {};

// All seven flags are checked after each event, so a code that also touched a neighbour's flag
// would fail. For code 6, keyDown must leave firePressed alone true, and keyUp must leave all
// seven false.
TEST_P(LegacyEditorKeyTest, AKeyCodeSetsAndClearsItsFlagOnly) {
    const KeyCase& c = GetParam();
    bool GameManager::*all[] = {&GameManager::firePressed, &GameManager::jumpPressed, &GameManager::cPressed,
                                &GameManager::leftPressed, &GameManager::rightPressed, &GameManager::downPressed,
                                &GameManager::upPressed};
    hud->keyDown(c.key);
    for (auto flag : all) EXPECT_EQ(gm->*flag, flag == c.flag);
    hud->keyUp(c.key);
    for (auto flag : all) EXPECT_FALSE(gm->*flag);
}

// Codes 5 and 127 lie just outside the two mapped runs, 6 to 8 and 123 to 126, and must set
// nothing.
INSTANTIATE_TEST_SUITE_P(Keys, LegacyEditorKeyTest,
                         ::testing::Values(KeyCase{6, &GameManager::firePressed}, KeyCase{7, &GameManager::jumpPressed},
                                           KeyCase{8, &GameManager::cPressed}, KeyCase{123, &GameManager::leftPressed},
                                           KeyCase{124, &GameManager::rightPressed},
                                           KeyCase{125, &GameManager::downPressed},
                                           KeyCase{126, &GameManager::upPressed}, KeyCase{5, nullptr},
                                           KeyCase{127, nullptr}));

TEST_F(LegacyEditorTest, BombsComeFromTheStockUntilTheShopIsSuggested) {
    harness::LogCapture logs;
    // Each number is the stock expected after that use, so the third bomb takes the last one and
    // leaves 0.
    for (int left : {2, 1, 0}) {
        hud->useBomb();
        EXPECT_EQ(storeKey::get(storeKey::kBombCount), left);
        EXPECT_TRUE(world->isPaused);
        h.advance(1.3);  // nothing marked: the fight resumes after the sweeps
        EXPECT_FALSE(world->isPaused);
    }
    EXPECT_EQ(logs.count("Use Bomb!"), 3);
    // With the stock at 0 the call only logs the shop's line: no fourth "Use Bomb!" and no pause.
    hud->useBomb();
    EXPECT_EQ(logs.count("Use Bomb!"), 3);
    EXPECT_EQ(logs.count("show bomb layer"), 1);
    EXPECT_FALSE(world->isPaused);
    // Developer mode does not count, even at 0.
    gm->developer = true;
    hud->useBomb();
    EXPECT_EQ(logs.count("Use Bomb!"), 4);
    EXPECT_EQ(storeKey::get(storeKey::kBombCount), 0);
    gm->developer = false;
    // A stored count below 0 is none, and none is never written lower.
    storeKey::set(storeKey::kPotionCount, -4);
    hud->usePotion();
    EXPECT_EQ(logs.count("show potion layer"), 1);
    EXPECT_EQ(logs.count("Use Potion!"), 0);
    EXPECT_EQ(storeKey::get(storeKey::kPotionCount), -4);
    storeKey::set(storeKey::kPotionCount, 1);
    hud->usePotion();
    EXPECT_EQ(logs.count("Use Potion!"), 1);
    EXPECT_EQ(storeKey::get(storeKey::kPotionCount), 0);
    // Unlike the direct store write above, which keeps -4 as given, a negative count passed
    // through GameManager reads back as 0.
    gm->setBombCount(-7);
    EXPECT_EQ(storeKey::get(storeKey::kBombCount), 0);
}

// Both calls pass the same argument, yet the switch ends on as it began: each call flips the state
// rather than assigning the argument. The stored setting agrees with the world's, and no message
// node is left on the HUD.
TEST_F(LegacyEditorTest, ToggleAutoFlipsTheEditorWorldsSwitch) {
    ASSERT_TRUE(world->isAutoTargetingOn);
    hud->toggleAuto(false);
    hud->toggleAuto(false);
    EXPECT_TRUE(world->isAutoTargetingOn);
    EXPECT_TRUE(storeKey::get(storeKey::kAutoTargetSelected));
    EXPECT_EQ(hud->getChildByTag(GameManager::kDisposableMessageTag), nullptr);
}

// Only lines about the controller are kept, since the capture may hold others. The size must match
// before the loop indexes both lists, and it also catches an extra line; the texts are matched as
// substrings, so a log prefix does no harm. The button changes no movement or action flag and
// opens no popup.
TEST_F(LegacyEditorTest, ControllerEventsWriteExactlyTheirLogLines) {
    harness::LogCapture logs;
    harness::connectController(4, "Pad");
    harness::pressControllerButton(4, 12);
    harness::disconnectController(4);
    std::vector<std::string> lines;
    for (const std::string& line : logs.lines())
        if (line.find("controller") != std::string::npos || line.find("Key") != std::string::npos ||
            line.find("DeviceId") != std::string::npos)
            lines.push_back(line);
    const std::vector<std::string> expected = {"Game controller connected", "KeyDown:12",
                                               "DeviceId:4 DeviceName:Pad", "KeyUp:12",
                                               "Game controller disconnected"};
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    EXPECT_EQ(hud->firstPopup, nullptr);
    EXPECT_FALSE(gm->leftPressed || gm->rightPressed || gm->firePressed || gm->jumpPressed);
}

// Timeline from useBomb: the missile marks go at about 1.0 and 1.1 s, the hand-over comes at 1.2,
// the three live enemies flash at 1.3, 1.4 and 1.5, and the blast lands at 1.6. Each advance stops
// between two steps, so changing one delay shifts every check after it.
TEST_F(LegacyEditorTest, ABombFlashesItsMarksInOrderThenBlastsAndResumes) {
    EnemyBase* weak = enemy(6, 6, 1);
    EnemyBase* strong = enemy(8, 6, 5);
    EnemyBase* boss = enemy(10, 6, 5);
    EnemyBase* gone = enemy(12, 6, 5);
    world->theBoss = boss;
    strong->isTowardLeft = true;
    const Vec2 strongAt = strong->getPosition(), strongAim = strong->desiredPosition, bossAt = boss->getPosition();
    const Vec2 worldAt = world->getPosition();
    Movable* first = shot(Vec2(100, 100));
    Movable* second = shot(Vec2(200, 100));
    weak->retain();
    first->retain();  // held to see them go
    second->retain();
    harness::LogCapture logs;
    world->useBomb();
    EXPECT_TRUE(world->isPaused);
    EXPECT_TRUE(paused(weak));
    // The marks are filled by hand after the bomb starts, which fixes their order; the first step
    // is a full second away, so none is missed.
    for (Movable* s : {first, second}) world->bombTargetMissileArray.pushBack(s);
    const int flashesBefore = flashes();
    for (EnemyBase* e : {weak, strong, boss, gone}) world->bombTargetEnemyArray.pushBack(e);
    h.advance(0.95);
    EXPECT_EQ(first->getParent(), world->spriteBatch);
    h.advance(0.1);  // the first step, 1 s in
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), world->spriteBatch);
    EXPECT_FALSE(world->straightMovingArray.contains(first) || world->enemyMissileArray.contains(first));
    EXPECT_EQ(flashes(), flashesBefore + 1);
    h.advance(0.1);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(logs.count("doTheBombToMissiles"), 2);
    // A mark that leaves the world meanwhile is skipped, never removed or rewarded twice.
    gone->retain();
    world->removeEnemy(gone);
    // Read after the removal, so the later comparison covers the blast alone. The count must not
    // move even though the blast also takes weak out of the world.
    const int kills = world->killCountForRecord;
    h.advance(0.1);  // the hand-over step
    // The extra 0.02 s passes the last flash but stays short of the blast. The skipped mark uses
    // up no step of its own; if it did, the blast would miss the next 0.1 s.
    h.advance(0.1 * 3 + 0.02);  // three live marks flash
    EXPECT_TRUE(world->isPaused);
    EXPECT_EQ(strong->energy, 5);
    h.advance(0.1);
    EXPECT_FALSE(world->isPaused);
    EXPECT_FALSE(paused(strong));
    // The blast costs one energy: strong and boss go from 5 to 4, weak from 1 to 0 and out of the
    // world, while gone keeps its 5.
    EXPECT_EQ(strong->energy, 4);
    EXPECT_EQ(boss->energy, 4);
    EXPECT_EQ(gone->energy, 5);
    EXPECT_EQ(world->killCountForRecord, kills);
    // Facing left, strong is pushed back by (2, 2), and its desired position moves by the same
    // amount. The unit set as theBoss loses energy but keeps its place.
    EXPECT_EQ(strong->getPosition(), strongAt + Vec2(2, 2));
    EXPECT_EQ(strong->desiredPosition, strongAim + Vec2(2, 2));
    EXPECT_EQ(boss->getPosition(), bossAt);
    EXPECT_GT(strong->blinkingTime, 0);
    EXPECT_EQ(weak->getParent(), nullptr);
    EXPECT_FALSE(world->enemyArray.contains(weak));
    EXPECT_TRUE(world->bombTargetEnemyArray.empty());
    h.advance(0.2);
    EXPECT_EQ(world->getPosition(), worldAt);  // every jolt went back
    gone->release();
    first->release();
    second->release();
    weak->release();
    // After the game has ended a bomb does nothing, not even its log line.
    world->isGameOver = true;
    // The capture already holds the first bomb's lines, which would otherwise satisfy the search
    // below.
    logs.clear();
    world->useBomb();
    world->usePotion();
    EXPECT_FALSE(logs.contains("Use Bomb!") || logs.contains("Use Potion!"));
}

}  // namespace
