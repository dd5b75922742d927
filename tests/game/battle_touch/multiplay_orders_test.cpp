// In a multiplayer stage every order of a tap or a drag goes to the own-order
// operation, with the frame of the tap, and nothing acts at once: both sides
// run it later at one frame. A test double records what is handed over.
#include <ostream>

#include "BattleTouchFixture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class MultiplayOrderTest : public BattleTouchTest {
protected:
    void SetUp() override {
        BattleTouchTest::SetUp();
        // The player hosts: the host's castle of the map is kept.
        MultiplayManager::getInstance()->isHost = true;
        startMatch(kTouchStage);
        hud = gm->getHudLayer();
        ASSERT_TRUE(world->isMultiplay);
        centreOn(Vec2(600, 450));
        h.frames(2);
        ASSERT_TRUE(world->isMultiplayStarted);
        recordOwnOrders();
    }
    // Selected without a tap; what selecting hands over (a lone worker's stop) is forgotten.
    void selectOnly(const std::vector<EnemyBase*>& units) {
        for (EnemyBase* unit : units) world->selectUnit(unit);
        handed.clear();
        world->ownMsgList.clear();
    }
    // A unit of the player's made here waits hidden for the frame its creation was announced
    // for; these are shown at once, as they would be by then.
    EnemyBase* shown(EnemyBase* unit) {
        unit->setVisible(true);
        return unit;
    }
};

struct OrderCase {
    const char* name;
    const char* code;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class OwnOrderTableTest : public MultiplayOrderTest, public ::testing::WithParamInterface<OrderCase> {};

// Each gesture hands over exactly one order, with its code and the frame of the tap, even when
// steps run before it is handed over (the held move waits for a scheduler pass).
TEST_P(OwnOrderTableTest, HandsOverItsCodeWithTheFrameOfTheTap) {
    const OrderCase& c = GetParam();
    const std::string code = c.code;
    const Vec2 spot = ground();
    EnemyBase* soldier = shown(own(UnitType::kSwordman, spot + Vec2(-200, 0)));
    EnemyBase* second = shown(own(UnitType::kArcher, spot + Vec2(-230, 0)));
    EnemyBase* worker = shown(own(UnitType::kWorker, spot + Vec2(-200, 60)));
    EnemyBase* foe = enemy(23, spot + Vec2(250, 0));
    const std::string groupIds = std::to_string(soldier->unitID) + "|" + std::to_string(second->unitID) + "|";
    const std::string workerId = std::to_string(worker->unitID);
    const bool group = code == "4" || code == "m" || code == "j";
    selectOnly(group ? std::vector<EnemyBase*>{soldier, second} : std::vector<EnemyBase*>{worker});

    EnemyBase* target = nullptr;
    if (code == "b") target = mine();
    if (code == "d") target = tree();
    if (code == "c") {
        target = castle();
        worker->isCarryingGold = true;
    }
    if (code == "e") {
        target = lumbermill();
        worker->isCarryingTree = true;
    }
    if (target) {
        // Units off the screen are hidden, and only a shown carrier takes its load back.
        centreOn(target->getPosition());
        worker->setPosition(target->getPosition() + Vec2(250, 0));
        worker->setVisible(true);
    }
    if (code == "6") world->createBuildingTemplate(UnitType::kFarm, "farm.png");

    const int tapFrame = world->gameFrameTimer;
    if (code == "4") {
        tapAt(spot);
    } else if (code == "m") {
        // A second ground tap in the window before the held move went out: it replaces the move.
        tapAt(spot);
        tapAt(spot + Vec2(60, 0));
    } else if (code == "j") {
        tapOn(foe);
    } else if (code == "6") {
        const Vec2 from = screenOf(world->buildingTemplate->getPosition() + Vec2(75, 50));
        harness::drag(0, from, from + Vec2(-200, 0));
    } else {
        ASSERT_NE(target, nullptr);
        tapOn(target);
    }
    h.frames(3);
    ASSERT_GT(world->gameFrameTimer, tapFrame);

    ASSERT_EQ(handedCodes(), std::vector<std::string>{code});
    const HMsg& order = handed[0].order;
    EXPECT_EQ(handed[0].frame, tapFrame);
    EXPECT_EQ(order.sourceIDs, group ? groupIds : workerId);
    if (code == "4" || code == "m") {
        const Vec2 goal = code == "4" ? spot : spot + Vec2(60, 0);
        EXPECT_EQ(order.value0, int(goal.x));
        EXPECT_EQ(order.value1, int(goal.y));
    }
    if (code == "j") {
        EXPECT_EQ(order.targetID, foe->unitID);
    }
    if (code == "b" || code == "d") {
        EXPECT_EQ(order.targetID, target->unitID);
    }
    if (code == "c" || code == "e") {
        EXPECT_EQ(order.value0, target->unitID);
    }
    if (code == "6") {
        EXPECT_EQ(order.value0, 9);
        EXPECT_TRUE(world->isFootprintFree(order.value1, order.value2, 3, 2));
        EXPECT_EQ(world->buildingTemplate, nullptr);
    }
    // It waits in the own list for the frame the peer gets with it: the tap's frame + the lead.
    ASSERT_EQ(world->ownMsgList.size(), 1u);
    EXPECT_EQ(world->ownMsgList.back().msgType, code);
    EXPECT_EQ(world->ownMsgList.back().startTime, tapFrame + HelloWorld::kCommandLead);
    // Nothing of it acted here at once.
    EXPECT_NE(soldier->unitAct, Movable::kActMove);
    EXPECT_NE(soldier->unitAct, Movable::kActAttackMove);
    EXPECT_EQ(worker->returningPlace.get(), nullptr);
    EXPECT_EQ(worker->currentMine.get(), nullptr);
    EXPECT_EQ(worker->currentTree.get(), nullptr);
    EXPECT_FALSE(worker->isGoingToBuild);
    // At that frame it runs here.
    while (world->gameFrameTimer <= tapFrame + HelloWorld::kCommandLead) h.frames(1);
    EXPECT_TRUE(world->ownMsgList.empty());
    if (code == "4") {
        EXPECT_EQ(soldier->moveFlagPos, spot);
    }
    if (code == "m") {
        EXPECT_EQ(soldier->unitAct, Movable::kActAttackMove);
    }
    if (code == "c" || code == "e") {
        EXPECT_EQ(worker->returningPlace.get(), target);
    }
    if (code == "6") {
        EXPECT_TRUE(worker->isGoingToBuild);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, OwnOrderTableTest,
                         ::testing::Values(OrderCase{"move", "4"}, OrderCase{"attack move", "m"},
                                           OrderCase{"attack", "j"}, OrderCase{"gold mine", "b"},
                                           OrderCase{"tree", "d"}, OrderCase{"build", "6"},
                                           OrderCase{"gold back", "c"}, OrderCase{"lumber back", "e"}),
                         NameOfCase());

// The held move waits for one scheduler pass; an attack-move in a later frame comes after it.
TEST_F(MultiplayOrderTest, AMoveGoesOutBeforeALaterAttackMove) {
    EnemyBase* soldier = own(UnitType::kSwordman, ground() + Vec2(-200, 0));
    selectOnly({soldier});
    const int first = world->gameFrameTimer;
    tapAt(ground());
    h.frames(2);
    const int second = world->gameFrameTimer;
    tapAt(ground() + Vec2(40, 0));
    EXPECT_EQ(handedCodes(), (std::vector<std::string>{"4", "m"}));
    EXPECT_EQ(handed[0].frame, first);
    EXPECT_EQ(handed[1].frame, second);
}

}  // namespace
