// The editor world's statistic tables, its trees and deco tiles, the tile
// look-up the bubbles use, the bubbles themselves, NPCs and traps, and food.
#include <ostream>
#include <string>

#include "EditorWorldFixture.h"
#include "common/QuilLabel.h"
#include "support/LogCapture.h"
#include "ui/ImageView.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// One row of the eleven getters.
struct StatRow {
    // Rows are filled by position, so the field order matters: the type asked for comes first,
    // then the expected answers in the order the test checks them. Swapping two int fields would
    // still compile and shift every row.
    int type;
    int hp, speed, attack, defence;
    float range;
    int attackType, targetType;
    float monitoring, cool, happen, create;
    // GoogleTest finds this by argument-dependent lookup and prints the type in a failure instead
    // of the row's raw bytes.
    friend void PrintTo(const StatRow& r, std::ostream* os) { *os << "type " << r.type; }
};

// The getters are static, so this suite opens no world and needs no editor fixture.
class EditorWorldStatTest : public ::testing::TestWithParam<StatRow> {};

TEST_P(EditorWorldStatTest, EveryGetterReadsItsRowAndUnlistedTypesTheDefaultRow) {
    const StatRow& r = GetParam();
    EXPECT_EQ(EditorWorld::getUnitMaxHP(r.type), r.hp);
    EXPECT_EQ(EditorWorld::getUnitSP(r.type), r.speed);
    EXPECT_EQ(EditorWorld::getUnitAP(r.type), r.attack);
    EXPECT_EQ(EditorWorld::getUnitDP(r.type), r.defence);
    EXPECT_EQ(EditorWorld::getUnitAttackRange(r.type), r.range);
    EXPECT_EQ(EditorWorld::getUnitAttackType(r.type), r.attackType);
    EXPECT_EQ(EditorWorld::getUnitAttackTargetType(r.type), r.targetType);
    EXPECT_EQ(EditorWorld::getUnitMonitoringDistance(r.type), r.monitoring);
    // The times are compared exactly. Values such as 1.1f and 0.3f have no exact binary form, so a
    // row needs the very float the getter answers with.
    EXPECT_EQ(EditorWorld::getUnitAttackCoolTime(r.type), r.cool);
    EXPECT_EQ(EditorWorld::getUnitAttackHappenTime(r.type), r.happen);
    EXPECT_EQ(EditorWorld::getUnitCreateTime(r.type), r.create);
}

// The answers for a type without a row of its own. The -1 is only a starting value that defaultFor
// replaces. Listed types can share most of it: type 22 differs in its hit points alone, 20 instead
// of 60.
constexpr StatRow kDefault{-1, 60, 450, 5, 0, 200000, 2, 0, 600000, 2, 0.2f, 10};
// Changes nothing but the type, so defaultFor(13) still expects 60 hit points and a failure is
// reported as type 13.
StatRow defaultFor(int type) {
    StatRow r = kDefault;
    r.type = type;
    return r;
}

// The default cases cover both kinds of unlisted type: gaps between listed ones (13 and 21) and
// values outside them (-1 below, 34 to 1000 above). A type that gains a row of its own has to move
// from defaultFor to a full StatRow.
INSTANTIATE_TEST_SUITE_P(
    ListedAndDefault, EditorWorldStatTest,
    ::testing::Values(StatRow{0, 60, 600, 3, 0, 200000, 0, 0, 300000, 1, 0.5f, 8},
                      StatRow{3, 400, 300, 40, 0, 500000, 1, 1, 1200000, 4, 0, 30},
                      StatRow{4, 70, 650, 5, 0, 200000, 2, 0, 0, 2, 0.2f, 15},
                      StatRow{7, 4000, 450, 5, 0, 200000, 2, 0, 600000, 2, 0.2f, 40},
                      StatRow{12, 500, 0, 15, 0, 400000, 1, 0, 950000, 1.1f, 0, 12},
                      StatRow{22, 20, 450, 5, 0, 200000, 2, 0, 600000, 2, 0.2f, 10},
                      StatRow{24, 120, 550, 18, 1, 220000, 1, 0, 300000, 1.5f, 0.3f, 20},
                      StatRow{25, 80, 900, 15, 0, 200000, 0, 0, 300000, 0.7f, 0.3f, 8},
                      StatRow{26, 80, 900, 500, 0, 200000, 0, 0, 300000, 2, 0.2f, 20},
                      StatRow{27, 580, 330, 25, 3, 200000, 0, 0, 300000, 1, 0.3f, 40},
                      StatRow{29, 2000, 0, 18, 0, 400000, 1, 0, 950000, 1.1f, 0, 10},
                      StatRow{31, 180, 250, 10, 0, 200000, 0, 0, 600000, 2, 0.2f, 10},
                      // The second castle id keeps only its hit points: its training time is the default 10.
                      StatRow{32, 4000, 450, 5, 0, 200000, 2, 0, 600000, 2, 0.2f, 10},
                      StatRow{33, 2000, 450, 5, 0, 200000, 2, 0, 600000, 2, 0.2f, 10}, defaultFor(-1),
                      defaultFor(13), defaultFor(21), defaultFor(34), defaultFor(40), defaultFor(47),
                      defaultFor(1000)));

class EditorWorldTablesTest : public EditorWorldTest {};

// Follows the table values into a placed unit. The figures repeat the rows above, so a change to
// the row with 400 hit points and range 500000 has to be made here too.
TEST_F(EditorWorldTablesTest, APlacedUnitCarriesItsRowAsWholeNumbers) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* catapult = place(UnitType::kCatapult, 10, 10);
    ASSERT_NE(catapult, nullptr);
    EXPECT_EQ(catapult->maxEnergy, 400);
    EXPECT_EQ(catapult->energy, 400);
    EXPECT_EQ(catapult->extraSpeed, 300);
    EXPECT_EQ(catapult->attackRange, 500000);
    EXPECT_EQ(catapult->monitoringDistance, 1200000);
    EXPECT_EQ(catapult->attackTargetType, Movable::kAreaTarget);
    EXPECT_FLOAT_EQ(catapult->attackCoolTimeMax, 4);
    EXPECT_EQ(place(UnitType::kOrcSpear, 11, 10)->attackRange, 220000);
    // Zero is a real table value here, not a sign to fall back to the default 600000.
    EXPECT_EQ(place(UnitType::kHelicopter, 12, 10)->monitoringDistance, 0);
}

TEST_F(EditorWorldTablesTest, TheTemplatesTreesStandOnTheirTilesTaggedAndMarked) {
    ASSERT_NE(open(), nullptr);
    h.frames(1);
    for (const Vec2& tile : {Vec2(5, 10), Vec2(6, 10), Vec2(15, 15), Vec2(0, 0)}) {
        // The tag numbers the tiles row by row: on a map 20 tiles wide, tile 5,10 gets 5 + 10 * 20
        // = 205, and tile 0,0 gets 0. The search below checks the unit type as well, so another
        // unit with the same tag is not taken for a tree.
        const int tag = int(tile.x + tile.y * kMapTiles);
        EnemyBase* tree = nullptr;
        for (EnemyBase* unit : world->mutualArray)
            if (unit->unitType == UnitType::kMapTree && unit->getTag() == tag) tree = unit;
        ASSERT_NE(tree, nullptr) << tile.x << "," << tile.y;
        EXPECT_EQ(decoAt(int(tile.x), int(tile.y)), EditorWorld::kTreeGid);
        EXPECT_EQ(tree->getName(), "tree");
        EXPECT_FALSE(tree->canMove);
        EXPECT_EQ(tree->maxEnergy, 20);
        EXPECT_EQ(tree->getPosition(), world->getPositionFromTileCoordinate(int(tile.x), int(tile.y)));
        // Lower on the screen draws in front: the order is the negated bottom edge.
        EXPECT_EQ(tree->getLocalZOrder(), -int(tree->getBoundingBox().getMinY()));
        // Bounds how far the bottom edge lies below the tree's position: less than 40 points. The
        // equality above would hold for a frame of any height, so this one notices a wrong size or
        // anchor.
        EXPECT_LT(tree->getLocalZOrder(), -int(tree->getPositionY()) + 40);
    }
}

TEST_F(EditorWorldTablesTest, TwoTreesOnOneTileShareTheTagAndTheTileStaysATree) {
    ASSERT_NE(open(), nullptr);
    const Vec2 centre = world->getPositionFromTileCoordinate(9, 9);
    world->createTree(centre);
    // Tiles are 50 points wide, so 9,9 is centred on 475,525 and the shifted point 485,535 is
    // still inside it. Both trees therefore get the tag 9 + 9 * 20 = 189.
    world->createTree(centre + Vec2(10, 10));
    h.frames(1);
    int onTile = 0;
    // Counts any unit with the tag, whatever its type, so the template must leave this tile empty.
    for (EnemyBase* unit : world->mutualArray)
        if (unit->getTag() == 9 + 9 * kMapTiles) ++onTile;
    EXPECT_EQ(onTile, 2);
    EXPECT_EQ(decoAt(9, 9), EditorWorld::kTreeGid);
}

TEST_F(EditorWorldTablesTest, DecoWritesOffTheMapAreLoggedAndRefused) {
    harness::LogCapture log;
    ASSERT_NE(open(), nullptr);
    // x = -30 is less than one tile outside. Dividing by 50 and cutting toward zero would give
    // column 0, a real tile, so the conversion has to round down for the write to be refused.
    world->createTree(Vec2(-30, 200));
    EXPECT_TRUE(log.contains("is off the map; deco gid 49 refused"));
    // Columns run from 0 to 19, so 20 is the first one past the right edge; its centre is 20 * 50
    // + 25 = 1025.
    world->addDecoBlock(Vec2(20, 3), Vec2(1025, 825), "workerAxeStand0.png");
    EXPECT_TRUE(log.contains("tile 20,3 is off the map; deco gid 138 refused"));
    // The return value tells whether the gid was written. The last tile, 19,19, is accepted in the
    // next check, which pins the limit from the inside.
    EXPECT_FALSE(world->setDecoGid(Vec2(-1, 0), EditorWorld::kBuildingGid));
    EXPECT_TRUE(world->setDecoGid(Vec2(19, 19), EditorWorld::kBuildingGid));
}

TEST_F(EditorWorldTablesTest, ADecoBlockIsDrawnNamedAndMarkedButDoesNotBlock) {
    ASSERT_NE(open(), nullptr);
    const Vec2 at = world->getPositionFromTileCoordinate(12, 4);
    world->addDecoBlock(Vec2(12, 4), at, "workerAxeStand0.png");
    Node* deco = world->spriteBatch->getChildByName("deco_12_4");
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->getPosition(), at);
    // Row 4 is centred on y = 775 and half the frame is 25, so the bottom edge is at 750 and the
    // order is 2 - 750 = -748. A tree with the same bottom edge has -750 and is drawn behind the
    // deco.
    EXPECT_EQ(deco->getLocalZOrder(), int(2 - (at.y - 25)));  // the fixture's worker frame is 30 x 50
    EXPECT_EQ(decoAt(12, 4), EditorWorld::kDecoBlockGid);
    // 47 and 50 sit directly outside the blocking pair 48 and 49. 138 is the gid a deco block
    // writes, which is why the block marks its tile without closing it.
    for (int gid : {47, 50, 138, 0}) EXPECT_FALSE(EditorWorld::isDecoBlock(gid)) << gid;
    for (int gid : {48, 49}) EXPECT_TRUE(EditorWorld::isDecoBlock(gid)) << gid;
}

TEST_F(EditorWorldTablesTest, WithoutADecoLayerNoTreeIsPlantedAndNothingIsMarked) {
    // The capture has to exist before open(), because the missing layer is reported while the
    // world is being set up.
    harness::LogCapture log;
    ASSERT_NE(open(kNoDeco), nullptr);
    h.frames(1);
    EXPECT_TRUE(log.contains("no \"deco\" layer"));
    EXPECT_EQ(world->decoLayer, nullptr);
    for (EnemyBase* unit : world->mutualArray) EXPECT_NE(unit->unitType, UnitType::kMapTree);
    world->createTree(world->getPositionFromTileCoordinate(3, 3));  // a tree still stands, unrecorded
    EXPECT_EQ(decoAt(3, 3), 0);
}

// The tile look-up: 5 off the map and on its bottom and right edges; the top edge reads the top row.
struct Lookup {
    const char* label;
    Vec2 point;
    int expected;  // -1: the "stage" gid of the tile
    // Read only when expected is -1; the other cases leave it at its default.
    Vec2 tile;
    friend void PrintTo(const Lookup& l, std::ostream* os) { *os << l.label; }
};

// Takes the parameter interface alone. TestWithParam would bring in a second ::testing::Test base
// beside the one EditorWorldTest already has.
class EditorWorldLookupTest : public ::testing::WithParamInterface<Lookup>, public EditorWorldTest {};

TEST_P(EditorWorldLookupTest, ATileLookUpAnswersFiveOffTheMap) {
    const Lookup& l = GetParam();
    ASSERT_NE(open(), nullptr);
    TMXLayer* stage = world->theMap->getLayer("stage");
    // Takes the gid from the map itself, so the inside cases hold whatever tile the template has
    // there.
    const int expected = l.expected >= 0 ? l.expected : int(stage->getTileGIDAt(l.tile));
    EXPECT_EQ(world->getTileAtPosition(l.point, EditorWorld::kStageLayerTag, world->theMap), expected);
}

// Columns are x / 50 and rows (1000 - y) / 50, counted from the top. 125,975 gives tile 2,0. y = 0
// gives row 20 and x = 1000 gives column 20, both one past the last, while y = 1000 gives row 0
// and is still on the map. The labels become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Edges, EditorWorldLookupTest,
                         ::testing::Values(Lookup{"inside", {125, 975}, -1, {2, 0}},
                                           Lookup{"leftOfTheMap", {-1, 500}, 5, {}},
                                           Lookup{"belowTheMap", {500, -1}, 5, {}},
                                           Lookup{"rightOfTheMap", {1001, 500}, 5, {}},
                                           Lookup{"aboveTheMap", {500, 1001}, 5, {}},
                                           Lookup{"onTheBottomEdge", {500, 0}, 5, {}},
                                           Lookup{"onTheRightEdge", {1000, 500}, 5, {}},
                                           Lookup{"onTheTopEdge", {10, 1000}, -1, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorWorldTablesTest, ABubbleOffTheMapKeepsRisingAndOneOutOfWaterPops) {
    ASSERT_NE(open(), nullptr);
    world->bubbleUpdate(0.1f);  // no bubble: nothing to do
    Movable* outside = Movable::createMovable(0, 1, 0, "workerAxeStand0.png");
    Movable* inside = Movable::createMovable(0, 1, 0, "workerAxeStand0.png");
    outside->setPosition(Vec2(-100, 100));
    inside->setPosition(Vec2(500, 500));
    world->spriteBatch->addChild(outside);
    world->spriteBatch->addChild(inside);
    // bubbleUpdate works from this array, while the sprite batch is the parent that draws the
    // bubble. A popped bubble has to leave both, which the last checks confirm.
    world->bubbleArray.pushBack(outside);
    world->bubbleArray.pushBack(inside);
    world->bubbleUpdate(0.1f);
    EXPECT_FLOAT_EQ(outside->getPositionY(), 105);  // 50 points a second; reads 5 and rises on
    // The editor map has no water: the inner bubble has left it and pops.
    EXPECT_EQ(world->bubbleArray.size(), 1u);
    EXPECT_EQ(inside->getParent(), nullptr);
    world->bubbleArray.clear();
}

TEST_F(EditorWorldTablesTest, AnNpcIsANeutralWorkerKeptInTheNpcList) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* npc = world->addNPC(Vec2(400, 400), "smith");
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->unitType, UnitType::kStoryNpc);
    EXPECT_EQ(npc->getName(), "smith");
    EXPECT_TRUE(world->npcArray.contains(npc));
    EXPECT_EQ(npc->getLocalZOrder(), -int(npc->getBoundingBox().getMinY()));
    // The balloon is a child of the NPC, so it moves with it and its position counts from the
    // NPC's own lower left corner: height + 25 is 25 points above the top edge.
    world->addTalkBalloon(npc, "workerAxeStand0.png");
    Node* balloon = npc->getChildByName("questState");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getLocalZOrder(), 10);
    EXPECT_EQ(balloon->getPositionY(), npc->getContentSize().height + 25);
}

TEST_F(EditorWorldTablesTest, ATrapJoinsTheEnemiesWithAQuarterOfTheHerosHitPoints) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* trap = EnemyBase::createEnemy(0, 10, 0, "workerAxeStand0.png");
    world->createTrap(trap, Vec2(200, 200));
    // 60 / 4 = 15.
    EXPECT_EQ(trap->ap, 15);
    EXPECT_EQ(trap->getParent(), world->spriteBatch);
    // Units on the map use their negated bottom edge, which reaches -1000 only at the map's top,
    // so they are drawn over the trap.
    EXPECT_EQ(trap->getLocalZOrder(), -1000);
    EXPECT_TRUE(world->enemyArray.contains(trap));
}

TEST_F(EditorWorldTablesTest, TheUndeadsTalkBoxFollowsItWhileTheBoxIsAtFullSize) {
    ASSERT_NE(open(), nullptr);
    world->eventUpdate(0.1f);  // no talking NPC: nothing
    EnemyBase* npc = world->addNPC(Vec2(400, 400), "undead");
    auto* box = engine::ui::ImageView::create();
    auto* pointer = Sprite::create();
    world->addChild(box);
    world->addChild(pointer);
    // eventUpdate works on these three members together, so the test sets them all by hand before
    // the first update that has an NPC.
    world->talkingNPC = npc;
    world->imgTalkBox = box;
    world->sptPointer = pointer;
    world->eventUpdate(0.1f);
    // The box sits 10 points above the NPC's position and the pointer 12.
    EXPECT_EQ(box->getPosition(), Vec2(400, 410));
    EXPECT_EQ(pointer->getPosition(), Vec2(400, 412));
    box->setScale(0.5f);
    // Moved far away so that a box that wrongly followed would show up at 0,10. The pointer still
    // copies the box's scale in this update.
    npc->setPosition(Vec2(0, 0));
    world->eventUpdate(0.1f);
    EXPECT_EQ(box->getPosition(), Vec2(400, 410));  // a box that is still growing stays
    EXPECT_EQ(pointer->getScale(), 0.5f);
    // At full size again, only the name now differs from the first case: an NPC not called
    // "undead" leaves the box where it was.
    npc->setName("smith");
    box->setScale(1);
    world->eventUpdate(0.1f);
    EXPECT_EQ(box->getPosition(), Vec2(400, 410));
}

TEST_F(EditorWorldTablesTest, TheTemplatesCastleAndFarmRaiseTheFoodMaximumWithoutALabel) {
    ASSERT_NE(open(), nullptr);
    // The template's buildings have already added their food by now, so addFoodMax has to work
    // while the label is still null.
    EXPECT_EQ(hud->lblFood, nullptr);
    EXPECT_EQ(world->foodMax, 13);  // castle 6, farm 7
    EXPECT_EQ(EditorWorld::getFoodGive(32), 0);
    world->addFoodMax(0);
    EXPECT_EQ(world->foodMax, 13);
    hud->lblFood = QuilLabel::create("", 30, Color3B::WHITE, true);
    hud->addChild(hud->lblFood);
    world->addFoodMax(0);  // only refreshes the label
    EXPECT_EQ(hud->lblFood->getString(), "0/13");
}

TEST_F(EditorWorldTablesTest, FoodInUseCountsThePlayersOwnUnitsByType) {
    ASSERT_NE(open(), nullptr);
    place(UnitType::kWorker, 10, 10);
    place(UnitType::kCatapult, 11, 10);
    place(UnitType::kHelicopter, 12, 10);
    place(UnitType::kTroll, 13, 10)->isAlli = true;           // allied units eat their own food
    place(UnitType::kSwordman, 14, 10, Movable::kEnemySide);  // not the player's
    h.frames(1);
    // The label must be in place before updateFoodInUse, which writes the text as well as the
    // count.
    hud->lblFood = QuilLabel::create("", 30, Color3B::WHITE, true);
    hud->addChild(hud->lblFood);
    world->updateFoodInUse();
    // Only the first three units count, 7 in all. The allied troll or the enemy swordman would
    // push the sum higher.
    EXPECT_EQ(world->foodInUse, 1 + 4 + 2);
    EXPECT_EQ(hud->lblFood->getString(), "7/13");
}

}  // namespace
