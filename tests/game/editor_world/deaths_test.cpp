// Deaths in the editor world (counters, the defeat rule, a building's
// footprint, corpses and explosions), the objective lines with their ticks,
// the result tally of the action game and the game over.
#include <ostream>
#include <string>

#include "EditorWorldFixture.h"
#include "common/QuilLabel.h"
#include "render/SpriteFrameCache.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Base fixture for the death, defeat, corpse, objective and tally tests. SetUp() does not open the
// editor, so a test calls openAndFile() first; until then world is null.
class EditorWorldDeathTest : public EditorWorldTest {
protected:
    // Opens the editor and files the template's objects.
    void openAndFile() {
        ASSERT_NE(open(), nullptr);
        // Units wait until a frame files them into the side arrays. castle() and the loops over
        // heroArray find the template's units only after this frame.
        h.frames(1);
    }
    // Searches heroArray, so it works after openAndFile() and returns null once the castle has
    // been erased or has died.
    EnemyBase* castle() const {
        for (EnemyBase* unit : world->heroArray)
            if (unit->unitType == UnitType::kCastle) return unit;
        return nullptr;
    }
};

TEST_F(EditorWorldDeathTest, ADeadEnemyCountsAndNeverTriggersTheDefeatTest) {
    openAndFile();
    // The loop walks a copy because eraseObject() changes heroArray itself. With the player's side
    // empty, a defeat test run for this enemy's death would end the game, which is what the checks
    // below rule out.
    for (EnemyBase* own : Vector<EnemyBase*>(world->heroArray)) world->heroArray.eraseObject(own);
    EnemyBase* enemy = place(UnitType::kOrcAxe, 10, 10, Movable::kEnemySide);
    // Files the enemy into enemyArray. Without this frame the contains() check below would hold
    // even if removeDeadUnit() did nothing.
    h.frames(1);
    world->removeDeadUnit(enemy);
    EXPECT_EQ(world->totalKillUnit, 1);
    EXPECT_FALSE(world->isGameOver);
    EXPECT_FALSE(world->enemyArray.contains(enemy));
    EXPECT_TRUE(world->isScheduled("gravityUpdate"));
}

// The defeat rule over what the player's side holds when one of its units dies.
struct Defeat {
    const char* label;
    bool castleStands;  // the template's castle, at full health
    int dying;          // the type of the unit that dies
    // Written to clearConditionIndex as it is; 5 is the objective that also needs the allied
    // headquarters.
    int objective;
    bool alliedHq;
    // Expected for both signs of defeat: isGameOver is set and gravityUpdate is no longer
    // scheduled.
    bool lost;
    // GoogleTest finds this overload by argument lookup and prints the label instead of the
    // struct's raw bytes.
    friend void PrintTo(const Defeat& d, std::ostream* os) { *os << d.label; }
};

class EditorWorldDefeatTest : public ::testing::WithParamInterface<Defeat>, public EditorWorldDeathTest {};

// Reduces the player's side to what the case names, kills one unit through removeDeadUnit() and
// reads the verdict.
TEST_P(EditorWorldDefeatTest, ThePlayerLosesWithoutAStandingBuildingOrAnAttacker) {
    const Defeat& d = GetParam();
    openAndFile();
    // With castleStands only the castle stays, so the template's farm goes in either case and
    // cannot count as the standing building.
    for (EnemyBase* own : Vector<EnemyBase*>(world->heroArray))
        if (!d.castleStands || own->unitType != UnitType::kCastle) world->heroArray.eraseObject(own);
    EnemyBase* dying = place(d.dying, 10, 10);
    if (d.alliedHq) place(UnitType::kOrcHq, 14, 14, Movable::kPlayerSide, true)->isAlli = true;
    // Files the dying unit and the headquarters together, so both are in the arrays when the
    // defeat rule looks at them.
    h.frames(1);
    world->clearConditionIndex = d.objective;
    world->removeDeadUnit(dying);
    EXPECT_EQ(world->isGameOver, d.lost);
    EXPECT_EQ(world->isScheduled("gravityUpdate"), !d.lost);
}

// The second and fourth cases differ only in the objective: a helicopter dies beside a standing
// castle, which is harmless under 0 but loses under 5 because no allied headquarters stands. The
// labels become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sides, EditorWorldDefeatTest,
    ::testing::Values(Defeat{"lastHelicopter", false, 4, 0, false, true},
                      Defeat{"helicopterBesideTheCastle", true, 4, 0, false, false},
                      // The dead unit counts itself: a fighter never loses the game by its own death.
                      Defeat{"lastSwordman", false, 1, 0, false, false},
                      Defeat{"protectWithoutTheAlliedHq", true, 4, 5, false, true},
                      Defeat{"protectWithTheAlliedHq", true, 4, 5, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorWorldDeathTest, ADeadBuildingFreesItsFootprintAndExplodes) {
    openAndFile();
    EnemyBase* building = castle();
    ASSERT_NE(building, nullptr);
    // The castle covers 4 x 3 tiles, x 2 to 5 and y 2 to 4. Checking them first proves that the
    // zeros found after the death are a change.
    for (int x = 2; x < 6; ++x)
        for (int y = 2; y < 5; ++y) ASSERT_EQ(decoAt(x, y), EditorWorld::kBuildingGid) << x << "," << y;
    // Tile (3, 3) lies inside the footprint, so its path state must change when the building goes.
    ASSERT_EQ(gm->tileState[3][3], 111);
    const ssize_t effects = world->spriteBatchEffect->getChildrenCount();
    building->retain();  // to look at it after it has gone
    world->removeDeadUnit(building);
    for (int x = 2; x < 6; ++x)
        for (int y = 2; y < 5; ++y) EXPECT_EQ(decoAt(x, y), 0) << x << "," << y;
    EXPECT_EQ(building->getParent(), nullptr);
    EXPECT_FALSE(world->heroArray.contains(building));
    EXPECT_EQ(world->spriteBatchEffect->getChildrenCount(), effects + 1);  // the big explosion
    EXPECT_EQ(gm->tileState[3][3], 101);  // the path grid was rebuilt without it (111 under a building)
    // Balances the retain() above; the building would otherwise outlive the test.
    building->release();
}

// How a dead unit of each kind leaves the map.
struct Corpse {
    const char* label;
    int type;
    // Copied to isZombie, separately from the type: zombieSwordman leaves it unset, markedZombie
    // sets it.
    bool zombieFlag;
    double goneAfter;  // seconds after which it has left its parent; 0: at once
    const char* frame; // its last frame, or null when it keeps its own
    friend void PrintTo(const Corpse& c, std::ostream* os) { *os << c.label; }
};

class EditorWorldCorpseTest : public ::testing::WithParamInterface<Corpse>, public EditorWorldDeathTest {};

// Brackets the moment of removal: the unit must still have its parent 0.1 s before goneAfter and
// have lost it 0.1 s after.
TEST_P(EditorWorldCorpseTest, EachKindLeavesTheMapItsOwnWay) {
    const Corpse& c = GetParam();
    openAndFile();
    EnemyBase* unit = place(c.type, 10, 10);
    // place() names its units "unit". Only the swordman is renamed here; the worker keeps "unit"
    // and still gets its own dead frame.
    unit->setName(c.type == UnitType::kSwordman ? "swordman" : "unit");
    unit->isZombie = c.zombieFlag;
    h.frames(1);
    // Keeps the unit alive for the getParent() checks made after the map has let go of it.
    unit->retain();
    world->removeDeadUnit(unit);
    if (c.goneAfter == 0) {
        EXPECT_EQ(unit->getParent(), nullptr);
    } else {
        EXPECT_NE(unit->getParent(), nullptr);
        if (c.type != UnitType::kHelicopter) {
            EXPECT_EQ(unit->getLocalZOrder(), -100000);  // under everything
        }
        if (c.frame) {
            EXPECT_EQ(unit->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
        }
        // For the swordman's 6 s the checks fall at 5.9 s and 6.1 s; for the marked zombie's 0.11
        // s at 0.01 s and 0.21 s. A goneAfter that is not 0 must stay above 0.1 for this first
        // advance to be positive.
        h.advance(c.goneAfter - 0.1);
        EXPECT_NE(unit->getParent(), nullptr);
        h.advance(0.2);
        EXPECT_EQ(unit->getParent(), nullptr);
    }
    unit->release();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorWorldCorpseTest,
                         ::testing::Values(Corpse{"zombieSwordman", 31, false, 0, nullptr},
                                           Corpse{"catapult", 3, false, 0, nullptr},
                                           Corpse{"helicopter", 4, false, 0.5, nullptr},
                                           Corpse{"swordman", 1, false, 6, "swordmanDead.png"},
                                           Corpse{"worker", 0, false, 6, "workerDead.png"},
                                           Corpse{"markedZombie", 23, true, 0.11, nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

class EditorWorldObjectiveTest : public EditorWorldDeathTest {
protected:
    std::string line(size_t i) const { return world->lblConditionArray.at(i)->getString(); }
    // Expected texts come from the loaded language sheet, so a reworded translation does not break
    // these tests.
    static std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }
};

TEST_F(EditorWorldObjectiveTest, DestroyAllClearsOnceNoEnemyIsLeftOrWaiting) {
    openAndFile();
    world->setClearCondition(7);  // every other stage: destroy them all
    ASSERT_EQ(world->lblConditionArray.size(), 1u);
    EXPECT_EQ(world->clearConditionIndex, EditorWorld::kDestroyAllObjective);
    EXPECT_EQ(line(0), text("objective destroy them all"));
    EXPECT_TRUE(world->isGameClear);  // the template has no enemy
    // setClearCondition() has already set the flag, so it is put back before an enemy appears.
    world->isGameClear = false;
    place(UnitType::kOrcAxe, 10, 10, Movable::kEnemySide);
    // The enemy is not in enemyArray yet, so a test of that array alone would clear the stage one
    // frame too early. After the next frame the same answer comes from the filed enemy.
    EXPECT_FALSE(world->checkClearGame());  // one is waiting to be filed
    h.frames(1);
    EXPECT_FALSE(world->checkClearGame());
}

TEST_F(EditorWorldObjectiveTest, BuildUpCountsItsThreeLinesAndTicksEachOnce) {
    openAndFile();
    world->setClearCondition(0);
    ASSERT_EQ(world->clearConditionIndex, EditorWorld::kBuildUpObjective);
    ASSERT_EQ(world->lblConditionArray.size(), 3u);
    EXPECT_EQ(line(0), text("objective build farm") + "(1/2)");  // the template's farm
    EXPECT_EQ(line(1), text("objective build barracks") + "(0/1)");
    EXPECT_EQ(line(2), text("objective train swordsman") + "(0/4)");
    EXPECT_FALSE(world->isGameClear);
    place(UnitType::kFarm, 12, 12, Movable::kPlayerSide, true);
    h.frames(1);
    // Taken before any tick exists. Units go into the world, not the HUD, so growth from here
    // counts ticks: one for the farms, then three in all.
    const ssize_t before = hud->getChildrenCount();
    EXPECT_FALSE(world->checkClearGame());
    EXPECT_EQ(line(0), text("objective build farm") + "(2/2)");
    EXPECT_EQ(world->lblConditionArray.at(0)->fontColor, Color3B(245, 213, 71));
    EXPECT_EQ(hud->getChildrenCount(), before + 1);  // its tick
    world->checkClearGame();
    EXPECT_EQ(hud->getChildrenCount(), before + 1);  // once
    place(UnitType::kBarracks, 14, 14, Movable::kPlayerSide, true);
    // Four swordsmen on tiles x 10 to 13 fill the "(0/4)" line exactly; the barracks fills the
    // other open line in the same frame.
    for (int i = 0; i < 4; ++i) place(UnitType::kSwordman, 10 + i, 17);
    h.frames(1);
    EXPECT_TRUE(world->checkClearGame());
    EXPECT_EQ(hud->getChildrenCount(), before + 3);
}

TEST_F(EditorWorldObjectiveTest, ProtectAndDestroyShowsTwoLines) {
    openAndFile();
    // The argument is a stage, not an objective code: stage 4 gives these two lines, while
    // clearConditionIndex 4 is the twenty-minute survival.
    world->setClearCondition(4);
    ASSERT_EQ(world->lblConditionArray.size(), 2u);
    EXPECT_EQ(line(0), text("objective protect all"));
    EXPECT_EQ(line(1), text("objective destroy them all"));
}

// The survive objectives clear at the first test after their time, not at it.
struct Survive {
    // A clearConditionIndex code: 3 lasts 600 s (10 minutes), 4 lasts 1200 s (20 minutes).
    int objective;
    float timer;
    bool cleared;
    const char* minutes;
};

class EditorWorldSurviveTest : public ::testing::WithParamInterface<Survive>, public EditorWorldObjectiveTest {};

TEST_P(EditorWorldSurviveTest, TheSurviveLineNamesItsMinutesAndClearsPastItsTime) {
    const Survive& s = GetParam();
    openAndFile();
    // Any stage with a single line would do: this creates the label that checkClearGame() rewrites
    // once the objective is replaced below.
    world->setClearCondition(7);
    world->clearConditionIndex = s.objective;
    world->gameTimer = s.timer;
    EXPECT_EQ(world->checkClearGame(), s.cleared);
    EXPECT_NE(line(0).find(s.minutes), std::string::npos) << line(0);
    // The sheet's text carries a %d for the minutes, which must have been filled in.
    EXPECT_EQ(line(0).find("%d"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Edges, EditorWorldSurviveTest,
                         ::testing::Values(Survive{3, 600, false, "10"}, Survive{3, 600.01f, true, "10"},
                                           Survive{4, 1200, false, "20"}, Survive{4, 1200.1f, true, "20"}));

TEST_F(EditorWorldObjectiveTest, AnUnknownObjectiveKeepsItsPlaceholderAndNeverClears) {
    openAndFile();
    world->setClearCondition(7);
    for (int code : {2, 6}) {
        world->lblConditionArray.at(0)->setString("sdf");
        world->clearConditionIndex = code;
        // Well past both survival times, 600 and 1200 s, so an unknown code treated as a survival
        // would clear here.
        world->gameTimer = 5000;
        EXPECT_FALSE(world->checkClearGame()) << code;
        EXPECT_EQ(line(0), "sdf");
    }
}

TEST_F(EditorWorldObjectiveTest, TheLinesStandBelowTheMissionPicture) {
    openAndFile();
    world->setClearCondition(0);
    // The lines step down by 80 points from 314: y is 314, 234 and 154 in the 480-point window.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(world->lblConditionArray.at(i)->getPosition(), Vec2(50, 480 - 166 - 80 * float(i))) << i;
}

// A result layer with the tally's widgets, as the result page builds it.
Node* resultLayerWithWidgets() {
    Node* layer = Node::create();
    for (const char* name : {"lblKill", "lblKillValue", "lblDestroy", "lblDestroyValue", "lblCoin", "lblCoinValue",
                             "lblRoom", "lblRoomValue", "lblBoss", "lblBossValue", "lblTime", "lblTimeValue",
                             "lblTotalScoreValue", "lblOk"}) {
        auto* text = ui::Text::create("", "visitor1.ttf", 20);
        text->setName(name);
        text->setVisible(false);
        layer->addChild(text);
    }
    return layer;
}

// The name must belong to a ui::Text child of the layer.
std::string widgetText(Node* layer, const char* name) {
    return dynamic_cast<ui::Text*>(layer->getChildByName(name))->getString();
}

// Thirteen calls in all: two for the kills, seven for the coins (10, 20, then 21 to 25), three for
// the time and one to finish. The empty destroyed row costs no call.
TEST_F(EditorWorldDeathTest, TheTallyCountsRowByRowAndEndsWithTheTarget) {
    openAndFile();
    Node* layer = resultLayerWithWidgets();
    world->addChild(layer);
    world->resultLayer = layer;
    gm->totalKill = 2;
    gm->totalCoin = 25;
    gm->totalTime = 130;
    world->updateResult(0.1f);
    EXPECT_TRUE(layer->getChildByName("lblKill")->isVisible());
    EXPECT_FALSE(layer->getChildByName("lblDestroy")->isVisible());
    EXPECT_EQ(widgetText(layer, "lblKillValue"), "1");
    EXPECT_EQ(widgetText(layer, "lblTotalScoreValue"), "100");
    world->updateResult(0.1f);
    world->updateResult(0.1f);  // kills done; no destroyed objects; coins by ten
    EXPECT_TRUE(layer->getChildByName("lblCoin")->isVisible());
    EXPECT_EQ(widgetText(layer, "lblCoinValue"), "10");
    // Two kills at 100 points and ten coins at 10 points: 200 + 100.
    EXPECT_EQ(world->totalScore, 300);
    world->updateResult(0.1f);  // 20: 20 + 10 is not below 25, so ones from here
    world->updateResult(0.1f);
    EXPECT_EQ(world->coin, 21);
    for (int i = 0; i < 4; ++i) world->updateResult(0.1f);
    EXPECT_EQ(world->coin, 25);
    EXPECT_EQ(world->totalScore, 200 + 250);
    world->updateResult(0.1f);
    world->updateResult(0.1f);
    world->updateResult(0.1f);  // 60, 120, then the last 10 seconds
    EXPECT_EQ(world->time, 130);
    // The time shows as what is left of an hour: 60:00 less 2:10 is 57:50.
    EXPECT_EQ(widgetText(layer, "lblTimeValue"), "57:50");
    EXPECT_FALSE(world->resultDone);
    world->updateResult(0.1f);
    EXPECT_TRUE(world->resultDone);
    EXPECT_TRUE(layer->getChildByName("lblOk")->isVisible());
    // The 14 widgets plus one node for the target; the ring is inside that node and is not
    // counted.
    EXPECT_EQ(layer->getChildrenCount(), 15);  // the target, with its inner ring
}

TEST_F(EditorWorldDeathTest, GameOverFreezesTheWorldAndClearsTheEnemyShots) {
    openAndFile();
    Movable* shot = Movable::createMovable(0, 1, 0, "workerAxeStand0.png");
    world->spriteBatch->addChild(shot);
    // The shot is now held twice, as a child of the batch and in the missile array. gameOver()
    // must undo both, or the shot would stay on screen after the array had dropped it.
    world->enemyMissileArray.pushBack(shot);
    world->gameOver();
    EXPECT_TRUE(world->isPaused);
    EXPECT_TRUE(world->isGameOver);
    EXPECT_TRUE(world->enemyMissileArray.empty());
    EXPECT_EQ(shot->getParent(), nullptr);
}

}  // namespace
