// Tile geometry at the corners of a 20 x 20 map, bounds of every tile access,
// footprints and the path grid.
#include "game/battle_setup/BattleSetupFixture.h"

using namespace engine;

namespace {
// A pixel position on the map and the tile expected under it, after clamping to the map.
struct Conversion {
    Vec2 position;
    Vec2 tile;
};
}  // namespace

TEST_F(BattleSetupTest, TileCentresAndTilesUnderPositionsAtTheCorners) {
    build(0, 0);
    HelloWorld* w = world();
    // Tile rows count down from the top while pixel y grows upwards, so the centre of row 0 is at
    // 1000 - 25 = 975.
    EXPECT_EQ(w->getPositionFromTileCoordinate(0, 0), Vec2(25, 975));
    EXPECT_EQ(w->getPositionFromTileCoordinate(19, 0), Vec2(975, 975));
    EXPECT_EQ(w->getPositionFromTileCoordinate(0, 19), Vec2(25, 25));
    EXPECT_EQ(w->getPositionFromTileCoordinate(Vec2(19, 19)), Vec2(975, 25));

    // A position on a tile border belongs to the next tile: (50, 950) gives 50 / 50 = 1 and (1000
    // - 950) / 50 = 1. Positions off the map are clamped: y = -30 gives 1030 / 50, row 20, which
    // becomes 19. The same holds for (0, 0), whose row would also be 20.
    const Conversion cases[] = {
        {{49.9f, 999.9f}, {0, 0}}, {{50, 950}, {1, 1}},    {{999, 1}, {19, 19}},
        {{500, -30}, {10, 19}},    {{500, 1200}, {10, 0}}, {{-80, 500}, {0, 10}},
        {{1500, 500}, {19, 10}},   {{0, 0}, {0, 19}},      {{1000, 1000}, {19, 0}},
    };
    for (const Conversion& c : cases)
        EXPECT_EQ(w->getCoordinateFromPosition(c.position), c.tile) << c.position.x << "," << c.position.y;
    for (int x : {0, 19})
        for (int y : {0, 19})
            EXPECT_EQ(w->getCoordinateFromPosition(w->getPositionFromTileCoordinate(x, y)), Vec2(float(x), float(y)));

    const Rect r = w->tileRectFromTileCoords(Vec2(0, 0), w->theMap);
    // The rect's origin is its lower left corner, so the top row spans y from 950 to 1000.
    EXPECT_EQ(r.origin, Vec2(0, 950));
    EXPECT_EQ(r.size, Size(50, 50));
}

TEST_F(BattleSetupTest, EveryTileAccessIsBoundsChecked) {
    build(0, 0);
    HelloWorld* w = world();
    TMXLayer* deco = w->decoLayer;
    // The -0.5 matters because cutting it to an integer gives 0, a valid row. The bounds have to
    // be tested before any such conversion.
    for (Vec2 outside : {Vec2(-1, 3), Vec2(2, -0.5f), Vec2(20, 0), Vec2(0, 20), Vec2(5000, 5000)})
        EXPECT_EQ(w->getTileGIDAt(deco, outside), -1) << outside.x << "," << outside.y;
    EXPECT_EQ(w->getTileGIDAt(nullptr, Vec2(1, 1)), -1);
    {
        harness::LogCapture log;
        w->setTileGID(deco, 48, Vec2(20, 3));
        w->setTileGID(deco, 48, Vec2(-1, 3));
        w->setTileGID(nullptr, 48, Vec2(1, 1));
        // Each of the three writes logs once, the one with a null layer included.
        EXPECT_EQ(log.count("invalied position"), 3);
    }
    EXPECT_EQ(w->getTileAtPosition(Vec2(-10, 500), 1003, w->theMap), 5);
    EXPECT_EQ(w->getTileAtPosition(Vec2(500, 1001), 1003, w->theMap), 5);
    // Pixel (0, 0) is still on the map, in the bottom left tile (0, 19), so the deco layer's own
    // value comes back.
    EXPECT_EQ(w->getTileAtPosition(Vec2(0, 0), 1003, w->theMap), gid("deco", 0, 19));
    // These are tile coordinates. Everything beyond the map counts as occupied, so a caller needs
    // no bounds check of its own.
    for (Vec2 outside : {Vec2(-1, 0), Vec2(0, -1), Vec2(20, 0), Vec2(0, 20), Vec2(100, 0), Vec2(0, 4000)})
        EXPECT_TRUE(w->isOccupied(outside)) << outside.x << "," << outside.y;
}

TEST_F(BattleSetupTest, FootprintIsMarkedClearedAndSeenByThePathGridAfterARebuild) {
    build(0, 0);
    HelloWorld* w = world();
    const Vec2 at = w->getPositionFromTileCoordinate(18, 6);
    {
        harness::LogCapture log;
        // Starting at tile (18, 6), the footprint covers columns 18 to 20 and rows 6 to 8. The
        // three tiles of column 20 are refused one by one and the other six are still marked.
        w->setOccupy(at, 3, 3, true);  // the third column lies beyond the right edge
        EXPECT_EQ(log.count("invalied position"), 3);
    }
    for (int x : {18, 19})
        for (int y : {6, 7, 8}) {
            EXPECT_EQ(gid("deco", x, y), 48);
            EXPECT_FALSE(w->isOccupied(Vec2(float(x), float(y))));  // not until the grid is rebuilt
        }
    // setOccupy writes to the deco layer but isOccupied answers from the path grid, so a change
    // takes effect there only after this call.
    w->resetPathState();
    EXPECT_TRUE(w->isOccupied(Vec2(18, 6)));
    EXPECT_TRUE(w->isOccupied(Vec2(19, 8)));
    // The tiles just left of and just below the footprint stay free.
    EXPECT_FALSE(w->isOccupied(Vec2(17, 6)));
    EXPECT_FALSE(w->isOccupied(Vec2(18, 9)));

    w->setOccupy(at, 3, 3, false);
    w->resetPathState();
    EXPECT_EQ(gid("deco", 18, 6), 0);
    EXPECT_FALSE(w->isOccupied(Vec2(18, 6)));
    EXPECT_TRUE(w->isOccupied(Vec2(10, 8)));  // the water of the soil layer
    EXPECT_TRUE(w->isOccupied(Vec2(17, 1)));  // a tree
}

TEST_F(BattleSetupTest, BlockingGids) {
    for (int gid : {48, 49}) EXPECT_TRUE(HelloWorld::isDecoBlock(gid));
    // 50 is a tree tile not yet planted and 138 a blocker that is on. Neither blocks through this
    // test.
    for (int gid : {0, 47, 50, 138}) EXPECT_FALSE(HelloWorld::isDecoBlock(gid));
    // Three separate ranges block, 141 to 145, 151 to 155 and 161 to 163. The values tested are
    // their ends and, below, their outer neighbours.
    for (int gid : {141, 145, 151, 155, 161, 163}) EXPECT_TRUE(HelloWorld::isSoilBlock(gid)) << gid;
    for (int gid : {-1, 0, 140, 146, 150, 156, 160, 164}) EXPECT_FALSE(HelloWorld::isSoilBlock(gid)) << gid;
}

TEST_F(BattleSetupTest, OnScreenTestAndCullingByMode) {
    build(0, 0, 1);
    HelloWorld* w = world();
    w->setPosition(Vec2(0, 0));
    // The limits are inclusive: -75 still counts as on screen and -76 does not.
    EXPECT_TRUE(w->isInScreen(Vec2(-75, -75)));
    EXPECT_FALSE(w->isInScreen(Vec2(-76, 0)));
    EXPECT_TRUE(w->isInScreen(Vec2(w->size.width / 2 + 25, 0)));
    EXPECT_FALSE(w->isInScreen(Vec2(w->size.width / 2 + 26, 0)));
    // Culling hides nothing outside game modes 0 and 3.
    for (EnemyBase* unit : w->unitsToCreateArray) w->heroArray.pushBack(unit);
    // The world is moved so far that all units are off screen, so flags that stay true show that
    // mode 1 skips the culling.
    w->setPosition(Vec2(-100000, -100000));
    w->checkVisibilityForInScreen();
    for (EnemyBase* unit : w->heroArray) EXPECT_TRUE(unit->isInScreen);
    // Only the mode changes. Units and position stay the same, so the flags turning false are due
    // to the mode alone.
    w->gameMode = 0;
    w->checkVisibilityForInScreen();
    for (EnemyBase* unit : w->heroArray) EXPECT_FALSE(unit->isInScreen);
}
