// The selection and what the command ring offers for it, a lone worker's
// stop, box selection, select-all, the order marker, and the own base's
// selection arrows.
#include <ostream>
#include <vector>

#include "BattleOrdersFixture.h"
#include "homebase/BattleHud.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

struct SelectionCase {
    const char* name;
    std::vector<int> types;  // selected in this order, all of `side`
    int side;
    const char* unitName;  // "" keeps the factory's name
    bool finished;
    BattleOrdersTest::Slots slots;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class RingForSelectionTest : public BattleOrdersTest, public ::testing::WithParamInterface<SelectionCase> {};

// A wrong row of the building table, or a selection size the ring should ignore, shows here as
// a slot that offers the wrong command. A lone worker is selected and released first, so the
// slots start from an emptied ring as they do in play.
TEST_P(RingForSelectionTest, OffersTheCommandsOfItsTable) {
    const SelectionCase& c = GetParam();
    world->selectUnit(own(UnitType::kWorker, screenMiddle()));
    ASSERT_EQ(ring()[0], HudLayer::kBuildPage);
    world->deselectAll();
    for (int type : c.types) {
        EnemyBase* unit = filed(place(type, c.side, screenMiddle() + Vec2(30, 0)));
        if (*c.unitName) unit->unitName = c.unitName;
        unit->isBuildingComplete = c.finished;
        world->selectUnit(unit);
    }
    EXPECT_EQ(ring(), c.slots);
}

constexpr int kNo = -1;
INSTANTIATE_TEST_SUITE_P(
    Selections, RingForSelectionTest,
    ::testing::Values(
        SelectionCase{"castle", {7}, 0, "castle", true, {6, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"castle named hq", {7}, 0, "hq", true, {18, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"barracks", {6}, 0, "", true, {7, 8, kNo, kNo, kNo, kNo}},
        SelectionCase{"orc barracks", {42}, 0, "", true, {21, 22, 19, 20, kNo, kNo}},
        SelectionCase{"airport", {5}, 0, "", true, {9, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"farm", {9}, 0, "", true, {kNo, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"barracks under construction", {6}, 0, "", false, {kNo, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"worker", {0}, 0, "", false, {4, 5, kNo, kNo, kNo, kNo}},
        SelectionCase{"orc worker", {45}, 0, "", false, {4, 5, kNo, kNo, kNo, kNo}},
        SelectionCase{"swordman", {1}, 0, "", false, {kNo, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"two workers", {0, 0}, 0, "", false, {kNo, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"worker then barracks", {0, 6}, 0, "", true, {kNo, kNo, kNo, kNo, kNo, kNo}},
        SelectionCase{"one enemy", {0}, 1, "", false, {kNo, kNo, kNo, kNo, kNo, kNo}}),
    NameOfCase());

TEST_F(BattleOrdersTest, ALoneWorkerStopsWhenSelectedAndForgetsItsBuildOrder) {
    EnemyBase* worker = own(UnitType::kWorker, screenMiddle());
    Vector<EnemyBase*> troop;
    troop.pushBack(worker);
    world->moveTo(troop, worker->getPosition() + Vec2(400, 0));
    worker->isGoingToBuild = true;
    ASSERT_EQ(worker->unitAct, Movable::kActMove);
    world->selectUnit(worker);
    EXPECT_NE(worker->unitAct, Movable::kActMove);
    EXPECT_FALSE(worker->isGoingToBuild);
    EXPECT_EQ(world->doubleClickTimerForAttackDdaing, -1);

    // A soldier keeps walking.
    EnemyBase* soldier = own(UnitType::kSwordman, screenMiddle());
    troop.clear();
    troop.pushBack(soldier);
    world->moveTo(troop, soldier->getPosition() + Vec2(400, 0));
    world->deselectAll();
    world->selectUnit(soldier);
    EXPECT_EQ(soldier->unitAct, Movable::kActMove);
}

TEST_F(BattleOrdersTest, ADeathLeavesTheRingOnlyWhenTheSelectionChanges) {
    EnemyBase* barracks = own(UnitType::kBarracks, screenMiddle());
    world->selectUnit(barracks);
    ASSERT_EQ(ring()[0], HudLayer::kTrainSwordman);
    world->removeDeadUnit(barracks);
    EXPECT_TRUE(world->selectedArray.empty());
    EXPECT_EQ(ring(), kEmptyRing);
}

struct BoxCase {
    const char* name;
    bool ownUnits, ownBuilding, enemies;
    int selected;       // how many
    int selectedType;   // of the first
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class BoxSelectionTest : public BattleOrdersTest, public ::testing::WithParamInterface<BoxCase> {};

// Units beat a building, a building beats an enemy, and of enemies only one is taken.
TEST_P(BoxSelectionTest, PrefersUnitsThenOneBuildingThenOneEnemy) {
    const BoxCase& c = GetParam();
    const Vec2 at = screenMiddle();
    if (c.ownUnits) {
        own(UnitType::kSwordman, at + Vec2(10, 10));
        own(UnitType::kArcher, at + Vec2(40, 10));
    }
    if (c.ownBuilding) {
        own(UnitType::kBarracks, at + Vec2(60, 60));
        own(UnitType::kFarm, at + Vec2(80, 80));
    }
    if (c.enemies) {
        enemy(23, at + Vec2(20, 50));
        enemy(24, at + Vec2(50, 50));
    }
    own(UnitType::kSwordman, at + Vec2(400, 400));  // outside the box
    // Dragged from the top right to the bottom left: a negative size.
    world->selectByDrag(Rect(at.x + 100, at.y + 100, -100, -100));
    ASSERT_EQ(int(world->selectedArray.size()), c.selected);
    if (c.selected) {
        EXPECT_EQ(world->selectedArray.front()->unitType, c.selectedType);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxSelectionTest,
                         ::testing::Values(BoxCase{"units and buildings", true, true, true, 2, 1},
                                           BoxCase{"buildings and enemies", false, true, true, 1, 6},
                                           BoxCase{"enemies only", false, false, true, 1, 23},
                                           BoxCase{"nothing", false, false, false, 0, 0}),
                         NameOfCase());

TEST_F(BattleOrdersTest, SelectAllForcesTakesFightersAndHeroesButNoWorkerBuildingOrAlly) {
    const Vec2 at = screenMiddle();
    EnemyBase* swordman = own(UnitType::kSwordman, at);
    EnemyBase* troll = own(UnitType::kTroll, at);
    own(UnitType::kWorker, at);
    own(UnitType::kBarracks, at);
    EnemyBase* ally = own(UnitType::kArcher, at);
    ally->isAlli = true;
    EnemyBase* hero = own(UnitType::kHeroOrc, at);
    world->selectAllForces();
    std::vector<EnemyBase*> selected(world->selectedArray.begin(), world->selectedArray.end());
    std::vector<EnemyBase*> expected{swordman, troll};
    ASSERT_NE(hero->spine, nullptr);
    expected.push_back(hero);
    EXPECT_EQ(selected, expected);

    // On screen only: a swordman far outside the view is left out.
    EnemyBase* far = own(UnitType::kSwordman, at + Vec2(5000, 0));
    world->onSelectForcesInScreen();
    EXPECT_FALSE(world->selectedArray.contains(far));
    EXPECT_TRUE(world->selectedArray.contains(swordman));
}

TEST_F(BattleOrdersTest, OnlyTheNewestOrderMarkerShowsAndItGoesWithinASecond) {
    world->showTargetHand(Vec2(300, 300), false);
    world->showTargetHand(Vec2(500, 500), true);
    int pointers = 0, circles = 0;
    for (Node* child : world->getChildren()) {
        pointers += child->getName() == "pointer";
        circles += child->getName() == "targetCircle";
    }
    EXPECT_EQ(pointers, 1);
    EXPECT_EQ(circles, 1);
    Node* pointer = world->getChildByName("pointer");
    EXPECT_EQ(pointer->getPosition(), Vec2(550, 550));
    EXPECT_FLOAT_EQ(pointer->getScale(), 1 / world->layerScale);
    EXPECT_EQ(world->targetHand->getPosition(), Vec2(500, 500));
    h.advance(1.1);
    EXPECT_EQ(world->getChildByName("pointer"), nullptr);
    EXPECT_EQ(world->getChildByName("targetCircle"), nullptr);
}

TEST_F(BattleOrdersTest, GatherFindsAMineOnlyStrictlyInsideItsReach) {
    EnemyBase* worker = own(UnitType::kWorker, screenMiddle());
    world->selectUnit(worker);
    // 1000 x 1000: a squared distance of exactly 2,000,000.
    EnemyBase* mine = world->createUnit(UnitType::kGoldMine, Movable::kNeutralSide, true,
                                        worker->getPosition() + Vec2(1000, 1000), "mine", 1, "mine.png");
    world->unitsToCreateArray.eraseObject(mine);
    world->mutualArray.pushBack(mine);
    world->onGatherClick();
    EXPECT_FALSE(worker->isGatheringGold);
    EXPECT_EQ(world->selectedCommand, HudLayer::kGatherCommand);

    mine->setPosition(worker->getPosition() + Vec2(1000, 999));
    world->onGatherClick();
    EXPECT_EQ(worker->currentMine.get(), mine);
}

class OwnBaseSelectionTest : public BattleHudTest {};

// The base's HUD hears of each selection, a building gets its four arrows around its circle,
// and the battle ring stays untouched.
TEST_F(OwnBaseSelectionTest, ABuildingGetsItsArrowsAndTheBaseHudHearsOfIt) {
    gm->currentStageIndex = GameManager::kOwnBaseScene;
    build(GameManager::kOwnBaseScene, -1);
    ASSERT_NE(gm->battleHud, nullptr);
    EnemyBase* farm =
        world->createUnit(UnitType::kFarm, Movable::kPlayerSide, true, Vec2(500, 500), "farm", 1, "farm.png");
    world->selectUnit(farm);
    EXPECT_EQ(gm->battleHud->selectedUnit, farm);
    EXPECT_EQ(gm->battleHud->selectionButtons, std::vector<std::string>{"btnInfo"});
    ASSERT_NE(world->moveArrows, nullptr);
    EXPECT_TRUE(world->moveArrows->isVisible());
    Sprite* circle = farm->sptSelectedCircle;
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(world->moveArrows->getPosition(), circle->getPosition());
    const float w = circle->getContentSize().width * circle->getScaleX();
    const float hgt = circle->getContentSize().height * circle->getScaleY();
    const Vec2 expected[4] = {{0.65f * w, 0}, {0, -0.65f * hgt}, {-0.65f * w, 0}, {0, 0.65f * hgt}};
    for (int i = 0; i < 4; ++i) {
        Node* arrow = world->moveArrows->getChildByTag(i);
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->getPositionX(), expected[i].x, 0.01f) << i;
        EXPECT_NEAR(arrow->getPositionY(), expected[i].y, 0.01f) << i;
        EXPECT_FLOAT_EQ(arrow->getRotation(), float(i * 90));
    }

    world->deselectAll();
    EXPECT_FALSE(world->moveArrows->isVisible());
    EXPECT_EQ(gm->battleHud->selectedUnit, nullptr);
    EXPECT_TRUE(gm->battleHud->selectionButtons.empty());

    // A placement in the base asks for the base's own cancel button, unless a touch on the
    // selected building is already under way.
    world->createBuildingTemplate(UnitType::kFarm, "farm.png");
    EXPECT_TRUE(gm->battleHud->areCancelButtonsShown);
    gm->battleHud->onCancelClick();
    world->isSelectedBuildingTouchStarted = true;
    world->createBuildingTemplate(UnitType::kFarm, "farm.png");
    EXPECT_FALSE(gm->battleHud->areCancelButtonsShown);
}

// Whoever gives it (a tap, the AI, the peer), an attack-move or a forced attack ends the armed
// command, an empty group's included.
TEST_F(BattleOrdersTest, AttackOrdersEndTheArmedCommand) {
    world->selectCommand(HudLayer::kAttackCommand);
    world->moveAndAttackTo(Vector<EnemyBase*>(), Vec2(300, 300));
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);

    Vector<EnemyBase*> troop;
    troop.pushBack(own(UnitType::kSwordman, screenMiddle()));
    world->selectCommand(HudLayer::kAttackCommand);
    world->forceAttack(troop, enemy(1, screenMiddle() + Vec2(100, 0)));
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);
}

}  // namespace
