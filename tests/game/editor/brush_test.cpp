// Painting and erasing on the shipped 70 x 70 template: the footprint test at
// the map's edges, a brush painted twice, painting over and erasing objects
// (a building through any point of its sprite), filing a frame later, strokes
// off the map, the tools and the brush list.
#include <ostream>

#include "EditorFixture.h"
#include "render/DrawNode.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Each test starts on the empty shipped map with its first frame already run, so the object counts
// below start from zero.
class EditorBrushTest : public EditorShippedTest {
protected:
    // A point in the map's own coordinates, which is what doBrush takes; the fixture's onScreen
    // adds the world's position for touches.
    Vec2 centre(int x, int y) const { return world->getPositionFromTileCoordinate(x, y); }
};

// A brush on a tile near the edge: placed or refused by its footprint.
struct EdgeCase {
    const char* label;
    int brush, x, y;
    bool placed;
    // googletest finds this overload by argument-dependent lookup and prints the label for a
    // failing case instead of the struct's raw bytes.
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.label; }
};

class EditorBrushEdgeTest : public EditorBrushTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EditorBrushEdgeTest, FootprintsMayNotReachTheLastColumnOrRow) {
    const EdgeCase& c = GetParam();
    world->brushTile(c.brush, Vec2(float(c.x), float(c.y)));
    // A placed tree is also recognised by its mark 49 in the decoration layer, so for brush 1
    // either the tagged object or the mark counts as placed.
    EXPECT_EQ(taggedAt(c.x, c.y) != nullptr || (c.brush == 1 && decoAt(c.x, c.y) == 49), c.placed);
    // Refused or not, the tile records the brush.
    EXPECT_EQ(world->placedArray[c.y][c.x], c.brush);
}

// A footprint has to end by column and row 68, one short of the last index 69. The castle is 4 x
// 3: from column 66 it would cover 66 to 69 and is refused, from 65 it covers 65 to 68 and fits.
// In rows, 67 would reach 69 and 66 ends at 68. The swordman is accepted at 69, 69, so the limit
// does not hold for him.
INSTANTIATE_TEST_SUITE_P(
    Edges, EditorBrushEdgeTest,
    ::testing::Values(EdgeCase{"castle_at_column_66", 8, 66, 10, false}, EdgeCase{"castle_at_column_65", 8, 65, 10, true},
                      EdgeCase{"castle_at_row_67", 8, 10, 67, false}, EdgeCase{"castle_at_row_66", 8, 10, 66, true},
                      EdgeCase{"tree_at_column_69", 1, 69, 5, false}, EdgeCase{"tree_at_row_69", 1, 5, 69, false},
                      EdgeCase{"tree_at_68_68", 1, 68, 68, true}, EdgeCase{"bunker_at_column_67", 21, 67, 0, true},
                      EdgeCase{"swordman_at_69_69", 3, 69, 69, true}, EdgeCase{"worker_at_0_0", 5, 0, 0, true}));

TEST_F(EditorBrushTest, ACastleCoversItsFootprintFromItsFirstTile) {
    EnemyBase* castle = world->brushTile(8, Vec2(65, 10));
    ASSERT_NE(castle, nullptr);
    // The tag is x + y * map width, here 65 + 700 = 765, and taggedAt depends on the same formula.
    EXPECT_EQ(castle->getTag(), 65 + 10 * 70);
    EXPECT_EQ(castle->buildingStartCoordinate, Vec2(65, 10));
    EXPECT_EQ(castle->buildingOccupySize, Size(4, 3));
    // The sprite is centred on the footprint, not on the first tile. With 50-pixel tiles the
    // middle of 4 x 3 tiles lies 1.5 tiles right (75) and 1 tile down (50) from the first tile's
    // centre. The y offset is negative because rows count downwards while y grows upwards.
    EXPECT_EQ(castle->getPosition(), centre(65, 10) + Vec2(75, -50));
    EXPECT_EQ(castle->getAnchorPoint(), Vec2(0.5f, 0.5f));
    for (int x = 65; x <= 68; ++x)
        for (int y = 10; y <= 12; ++y) EXPECT_EQ(decoAt(x, y), 48);
    // The column just right of the footprint must stay unmarked.
    EXPECT_EQ(decoAt(69, 10), 0);
    // Only the first tile records the brush.
    EXPECT_EQ(world->placedArray[10][65], 8);
    EXPECT_EQ(world->placedArray[11][66], 0);
}

TEST_F(EditorBrushTest, TheSameBrushTwiceNeitherErasesNorMakesTheObjectAgain) {
    hud->selectedBrush = 3;
    hud->doBrush(centre(10, 10));
    EnemyBase* first = taggedAt(10, 10);
    ASSERT_NE(first, nullptr);
    // An offset of 10 pixels stays inside the same tile, so this counts as a repeated stroke on
    // tile 10, 10.
    hud->doBrush(centre(10, 10) + Vec2(10, 10));
    EXPECT_EQ(taggedAt(10, 10), first);
    EXPECT_EQ(objectCount(), 1);

    // Even over a tile that a refused building cleared: the tile keeps the code, so nothing happens.
    hud->selectedBrush = 8;
    // From column 67 the castle would need columns up to 70, so it is refused, yet the tile
    // records code 8 and the second stroke finds its own brush there.
    hud->doBrush(centre(67, 5));
    hud->doBrush(centre(67, 5));
    EXPECT_EQ(taggedAt(67, 5), nullptr);
    EXPECT_EQ(world->placedArray[5][67], 8);
}

TEST_F(EditorBrushTest, AnotherBrushFirstErasesWhatCarriesTheTilesTag) {
    hud->selectedBrush = 3;
    hud->doBrush(centre(10, 10));
    // This frame files the swordman into heroArray, so the next stroke has to take him out of that
    // list as well as off the map.
    h.frames(1);
    hud->selectedBrush = 15;
    hud->doBrush(centre(10, 10));
    h.frames(1);
    ASSERT_EQ(objectCount(), 1);
    EXPECT_EQ(taggedAt(10, 10)->unitType, UnitType::kOrcAxe);
    ASSERT_EQ(world->heroArray.size(), 1u);
    EXPECT_EQ(world->heroArray.at(0)->unitType, UnitType::kOrcAxe);
}

// Painting erases by tag, and only a building's first tile carries its tag. Tile 22, 21 lies
// inside the castle but has tag 22 + 21 * 70 = 1492, while the castle's is 20 + 20 * 70 = 1420.
// The lookup misses the castle, and the swordman is added beside it.
TEST_F(EditorBrushTest, PaintingOverAnotherTileOfABuildingLeavesTheBuilding) {
    EnemyBase* castle = world->brushTile(8, Vec2(20, 20));
    hud->selectedBrush = 3;
    hud->doBrush(centre(22, 21));
    EXPECT_EQ(taggedAt(20, 20), castle);
    EXPECT_EQ(objectCount(), 2);
}

TEST_F(EditorBrushTest, TheEraserRemovesABuildingThroughAnyPointOfItsSprite) {
    world->brushTile(8, Vec2(20, 20));
    // The frame is needed before erasing: it files the castle into heroArray and draws it on the
    // mini map, and both are checked again afterwards.
    h.frames(1);
    ASSERT_EQ(world->heroArray.size(), 1u);
    ASSERT_FALSE(world->drawMiniMapForNonMoving->getPrimitives().empty());
    // The point used next lies in tile 22, 21, whose tag is not the castle's, so the eraser has to
    // find the building by its sprite's area instead of by tag.
    hud->selectedMode = EditorHud::kEraser;
    // A point on the castle's sprite over another tile of its footprint.
    hud->doBrush(world->heroArray.at(0)->getPosition() + Vec2(40, 20));
    EXPECT_EQ(objectCount(), 0);
    EXPECT_TRUE(world->heroArray.empty());
    for (int x = 20; x <= 23; ++x)
        for (int y = 20; y <= 22; ++y) EXPECT_EQ(decoAt(x, y), 0);
    EXPECT_EQ(world->placedArray[20][20], 0);
    EXPECT_TRUE(world->drawMiniMapForNonMoving->getPrimitives().empty());  // redrawn without it
}

TEST_F(EditorBrushTest, TheEraserOnEmptyGroundClearsTheTilesEntryAndATreeItsMark) {
    // The entry is set by hand with no object behind it, which shows that erasing resets the
    // tile's code even when there is nothing to remove.
    world->placedArray[7][7] = 12;
    hud->selectedMode = EditorHud::kEraser;
    hud->doBrush(centre(7, 7));
    EXPECT_EQ(world->placedArray[7][7], 0);

    world->brushTile(1, Vec2(30, 30));
    // Without this frame the tree would still be waiting to be filed, and the check that
    // mutualArray ends up empty would prove nothing.
    h.frames(1);
    ASSERT_EQ(decoAt(30, 30), 49);
    hud->doBrush(centre(30, 30));
    EXPECT_EQ(decoAt(30, 30), 0);
    EXPECT_TRUE(world->mutualArray.empty());
}

TEST_F(EditorBrushTest, NewObjectsAreFiledIntoTheirSideListsOneFrameLater) {
    EnemyBase* swordman = world->brushTile(3, Vec2(5, 5));
    EnemyBase* mine = world->brushTile(2, Vec2(10, 10));
    EnemyBase* helicopter = world->brushTile(7, Vec2(15, 15));
    world->brushTile(1, Vec2(20, 20));
    ASSERT_TRUE(swordman && mine && helicopter);
    // New objects wait in unitsToCreateArray until the next frame. Code that looks for an object
    // in the side lists right after brushTile will not find it.
    EXPECT_EQ(world->unitsToCreateArray.size(), 4u);
    EXPECT_TRUE(world->heroArray.empty());
    h.frames(1);
    EXPECT_TRUE(world->unitsToCreateArray.empty());
    // The swordman and the helicopter.
    EXPECT_EQ(world->heroArray.size(), 2u);
    EXPECT_EQ(world->mutualArray.size(), 2u);  // the mine and the tree are neutral
    EXPECT_EQ(mine->alliSide, 2);
    EXPECT_TRUE(mine->isBuilding);
    EXPECT_TRUE(helicopter->isFlying);
    EXPECT_EQ(helicopter->getLocalZOrder(), 10);
    // Ground units are ordered by their negated y, so one lower on the map is drawn in front of
    // one further up. The helicopter's fixed 10 lies above these negative orders and keeps it over
    // the ground units.
    EXPECT_EQ(swordman->getLocalZOrder(), -int(centre(5, 5).y));
    EXPECT_EQ(swordman->getName(), "swordman");

    // An object of side 1 made by the unit factory is an enemy.
    world->createUnit(UnitType::kOrcAxe, 1, false, centre(40, 40), "orcAxe", 1, "orcAxeStand0.png");
    h.frames(1);
    EXPECT_EQ(world->enemyArray.size(), 1u);
    EXPECT_TRUE(world->enemyArray.at(0)->isEnemy);
}

TEST_F(EditorBrushTest, AnObjectErasedBeforeItWasFiledReachesNoList) {
    world->brushTile(3, Vec2(5, 5));
    // Erasing must also drop the waiting swordman from unitsToCreateArray; otherwise the next
    // frame would file an object that is no longer on the map.
    world->brushTile(15, Vec2(5, 5));  // same frame: the swordman goes before it was filed
    h.frames(1);
    ASSERT_EQ(world->heroArray.size(), 1u);
    EXPECT_EQ(world->heroArray.at(0)->unitType, UnitType::kOrcAxe);
    // Being a child of the sprite batch shows that the filed object is the one still on the map.
    EXPECT_EQ(world->heroArray.at(0)->getParent(), world->spriteBatch);
}

TEST_F(EditorBrushTest, TheUnitFactoryGivesTheEditorsStatistics) {
    EnemyBase* catapult = world->brushTile(6, Vec2(5, 5));
    EnemyBase* castle = world->brushTile(8, Vec2(20, 20));
    ASSERT_TRUE(catapult && castle);
    EXPECT_EQ(catapult->maxEnergy, 400);
    // A new unit starts with full energy.
    EXPECT_EQ(catapult->energy, 400);
    EXPECT_EQ(catapult->attackRange, 500000);
    EXPECT_EQ(catapult->monitoringDistance, 1200000);
    EXPECT_EQ(catapult->attackTargetType, 1);
    EXPECT_FLOAT_EQ(catapult->attackCoolTimeMax, 4);
    EXPECT_EQ(catapult->rewardExp, 10);
    EXPECT_TRUE(castle->isBuildingComplete);
    EXPECT_FALSE(castle->canMove);
    EXPECT_EQ(castle->maxEnergy, 4000);
    EXPECT_EQ(castle->getName(), "castle");
}

TEST_F(EditorBrushTest, StrokesOffTheMapPaintAndEraseNothing) {
    // The capture has to exist before the first stroke, since the message checked below is logged
    // while the strokes run.
    harness::LogCapture log;
    hud->selectedBrush = 3;
    // Left of the map, below it (the camera shows up to 600 pixels there), right of it.
    for (Vec2 p : {Vec2(-10, 100), Vec2(100, -300), Vec2(3600, 100), Vec2(100, 3600)}) hud->doBrush(p);
    hud->selectedMode = EditorHud::kEraser;
    for (Vec2 p : {Vec2(-10, 100), Vec2(100, -300)}) hud->doBrush(p);
    EXPECT_EQ(objectCount(), 0);
    EXPECT_TRUE(log.contains("off the map"));
    // These calls go straight to the world, past doBrush, so the tile methods must check the range
    // themselves. Column 70 is one past the last index, 69.
    world->brushTile(3, Vec2(70, 0));
    world->eraseTile(Vec2(-1, 5));
    EXPECT_EQ(objectCount(), 0);
    // Off the map the lookup answers 0, the same as for an empty tile, rather than reading outside
    // placedArray.
    EXPECT_EQ(world->getPlacedUnit(Vec2(70, 0)), 0);
}

// Brush 1 is still selected from the start, so the mode alone keeps this stroke from painting.
TEST_F(EditorBrushTest, TheHandPaintsNothing) {
    hud->selectedMode = EditorHud::kHand;
    hud->doBrush(centre(5, 5));
    EXPECT_EQ(objectCount(), 0);
    EXPECT_EQ(world->placedArray[5][5], 0);
}

TEST_F(EditorBrushTest, ANewEditorShowsBrushOneAndThePencil) {
    EXPECT_EQ(hud->selectedBrush, 1);
    EXPECT_EQ(hud->selectedMode, EditorHud::kPencil);
    EXPECT_EQ(hud->selectedMenuMode, EditorHud::kSaveMode);
    // Brush codes run from 1 to 29 and the button for brush n sits at index n - 1, which is why
    // clicking index 7 below selects brush 8.
    ASSERT_EQ(hud->brushMenuArray.size(), 29u);
    ASSERT_EQ(hud->menuArray.size(), 3u);
    EXPECT_EQ(hud->brushMenuArray.at(0)->getColor(), Color3B::GREEN);
    EXPECT_EQ(hud->brushMenuArray.at(1)->getColor(), Color3B::WHITE);
    EXPECT_EQ(hud->menuArray.at(0)->getColor(), Color3B::GREEN);
    // The list is 200 pixels wide and stands flush with the right edge of the 2368-pixel screen.
    EXPECT_EQ(hud->svBrushes->getPosition(), Vec2(2368 - 200, 0));
    // Brush 1 at the top of the list, the buttons 205 pixels apart.
    EXPECT_EQ(hud->brushMenuArray.at(0)->getPosition(), Vec2(0, 205 * 28));
    // Positions count from the bottom of the container, so index i sits at 205 * (28 - i) and the
    // last brush lands at 0.
    EXPECT_EQ(hud->brushMenuArray.at(28)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(hud->svBrushes->getInnerContainerSize(), Size(200, 205 * 29));
    hud->onBrushClick(hud->brushMenuArray.at(7));
    EXPECT_EQ(hud->selectedBrush, 8);
    EXPECT_EQ(hud->brushMenuArray.at(7)->getColor(), Color3B::GREEN);
    // Selecting a brush must also reset the colour of the one chosen before, or two buttons would
    // show as selected.
    EXPECT_EQ(hud->brushMenuArray.at(0)->getColor(), Color3B::WHITE);
}

TEST_F(EditorBrushTest, TheEraserAndTheHandSlideTheBrushListAway) {
    hud->onBrushClick(hud->brushMenuArray.at(4));
    hud->onLeftMenuClick(hud->menuArray.at(1));
    EXPECT_EQ(hud->selectedMode, EditorHud::kEraser);
    EXPECT_EQ(hud->menuArray.at(1)->getColor(), Color3B::GREEN);
    EXPECT_EQ(hud->menuArray.at(0)->getColor(), Color3B::WHITE);
    // After 0.15 seconds the list is still between its shown place at 2168 and its hidden one at
    // 2368; by 0.35 seconds in total the slide has ended.
    h.advance(0.15);
    EXPECT_GT(hud->svBrushes->getPositionX(), 2368 - 200);
    EXPECT_LT(hud->svBrushes->getPositionX(), 2368);
    h.advance(0.2);
    EXPECT_EQ(hud->svBrushes->getPosition(), Vec2(2368, 0));
    hud->onLeftMenuClick(hud->menuArray.at(2));
    EXPECT_EQ(hud->selectedMode, EditorHud::kHand);
    // Going from the eraser to the hand leaves the list hidden; the pencil brings it back over the
    // same 0.35 seconds.
    hud->onLeftMenuClick(hud->menuArray.at(0));
    h.advance(0.35);
    EXPECT_EQ(hud->svBrushes->getPosition(), Vec2(2368 - 200, 0));
    // Index 4 was clicked at the start, and changing tools must not lose that choice.
    EXPECT_EQ(hud->selectedBrush, 5);
}

TEST_F(EditorBrushTest, UnitLookupsNameAndShowEachType) {
    EXPECT_EQ(EditorWorld::getUnitName(UnitType::kWorker), "workerAxe");
    // A type without an entry gives an empty name, whereas the sprite lookup below falls back to
    // the worker's picture for the unknown type 99.
    EXPECT_EQ(EditorWorld::getUnitName(UnitType::kOrcWorker), "");
    EXPECT_EQ(EditorWorld::getUnitName(UnitType::kZombieSwordman), "zombieSwordsman");
    EXPECT_EQ(EditorWorld::getSpriteNameForUnit(UnitType::kMapTree), "tree3_0.png");
    EXPECT_EQ(EditorWorld::getSpriteNameForUnit(99), "workerAxeStand0.png");
    Sprite* airport = EditorWorld::getSpriteForIcon(5);
    // The airport's icon carries a second sprite as a child at a fixed offset; most likely to
    // break if its picture changes size.
    ASSERT_EQ(airport->getChildrenCount(), 1);
    EXPECT_EQ(airport->getChildren().at(0)->getPosition(), Vec2(134, 206));
    EXPECT_EQ(EditorWorld::getSpriteForIcon(45)->getChildrenCount(), 0);
    EXPECT_TRUE(EditorWorld::isWay(0));
    // 0 and 30 lie just outside the valid codes 1 to 29, and both give -1 instead of a unit type.
    EXPECT_EQ(EditorWorld::getUnitIndexForBrush(0), -1);
    EXPECT_EQ(EditorWorld::getUnitIndexForBrush(30), -1);
    EXPECT_FALSE(EditorWorld::isBrushBuilding(3));
    EXPECT_TRUE(EditorWorld::isBrushBuilding(26));
}

}  // namespace
