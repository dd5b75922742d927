// The water and bouncing resolvers over the fixture map legacy_world/bounce
// (10 x 10 tiles of 50 points, the map at the world's origin): a floor row of
// "Block" tiles, a "OneWay" platform at (4, 6), a wall tile at (7, 8), a
// ceiling tile at (1, 5) and a tile without "Type" at (8, 5). Bodies are 50 x
// 50, so their box is 25 x 25 with its bottom 25 below the position.
#include <gtest/gtest.h>

#include <ostream>

#include "game/editor_world/EditorWorldFixture.h"

namespace {

using engine::Vec2;

// A body that counts its wall hits.
class CountingBody : public EnemyBase {
public:
    static CountingBody* create() {
        auto* body = new CountingBody();
        body->initEnemy(1, 100, 0, "workerAxeStand0.png", 0, 0, 6, 6, 0, 0, 100);
        body->autorelease();
        body->setContentSize(engine::Size(50, 50));
        return body;
    }
    void encounteredWall() override { ++walls; }
    int walls = 0;
};

class TileResolverTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
        map = engine::TMXTiledMap::create("legacy_world/bounce.tmx");
        ASSERT_NE(map, nullptr);
        map->setVisible(false);
        world->addChild(map);
        world->setLayerTag(map);
        world->theMap = map;  // the resolvers read the world's stage map
    }
    // A body at `now` that wants to be at `desired` with `velocity`.
    CountingBody* body(Vec2 now, Vec2 desired, Vec2 velocity, bool facingLeft = false) {
        CountingBody* b = CountingBody::create();
        world->spriteBatch->addChild(b);
        b->setPosition(now);
        b->desiredPosition = desired;
        b->velocity = velocity;
        b->isTowardLeft = facingLeft;
        return b;
    }
    engine::TMXTiledMap* map = nullptr;
};

TEST_F(TileResolverTest, AFallAt100OntoTheFloorReboundsAt60AndKeeps80PercentSideways) {
    CountingBody* b = body(Vec2(125, 80), Vec2(125, 70), Vec2(50, -100));
    world->checkForAndResolveCollisionsForBouncing(b);
    EXPECT_FLOAT_EQ(b->velocity.x, 40);
    EXPECT_FLOAT_EQ(b->velocity.y, 60);
    EXPECT_EQ(b->getPosition(), Vec2(125, 75));  // lifted by the 5-point overlap
}

TEST_F(TileResolverTest, AOneWayTileIsPassedFromBelowAndBouncedOnFromAbove) {
    CountingBody* rising = body(Vec2(225, 150), Vec2(225, 160), Vec2(0, 100));
    world->checkForAndResolveCollisionsForBouncing(rising);
    EXPECT_EQ(rising->getPosition(), Vec2(225, 160));
    EXPECT_FLOAT_EQ(rising->velocity.y, 100);
    CountingBody* falling = body(Vec2(225, 230), Vec2(225, 220), Vec2(0, -100));
    world->checkForAndResolveCollisionsForBouncing(falling);
    EXPECT_EQ(falling->getPosition(), Vec2(225, 225));  // standing on the tile's top at 200
    EXPECT_FLOAT_EQ(falling->velocity.y, 60);
}

struct CeilingCase {
    const char* name;
    float x, y;      // the desired position of a body rising at 100
    float expectY;   // where it ends
    float expectVy;
};
std::ostream& operator<<(std::ostream& os, const CeilingCase& c) { return os << c.name; }

class CeilingTest : public TileResolverTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(CeilingTest, ARisingBodyStopsUnderASideTileOnlyForAWideShallowOverlap) {
    const CeilingCase& c = GetParam();
    CountingBody* b = body(Vec2(c.x, c.y - 5), Vec2(c.x, c.y), Vec2(0, 100));
    world->checkForAndResolveCollisionsForBouncing(b);
    EXPECT_FLOAT_EQ(b->getPositionY(), c.expectY);
    EXPECT_FLOAT_EQ(b->velocity.y, c.expectVy);
}

// The ceiling tile spans x 50 to 100 and y 200 to 250.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, CeilingTest,
    ::testing::Values(CeilingCase{"WideAndShallow", 75, 210, 200, 0},
                      CeilingCase{"ThreePointsWide", 109.5f, 202, 202, 100},  // 3 wide, 2 high
                      CeilingCase{"TallerThanWide", 102.5f, 230, 230, 100},   // 10 wide, 25 high
                      CeilingCase{"TileWithoutType", 425, 210, 210, 100}));   // (8, 5) never blocks

struct WallCase {
    const char* name;
    float x;          // the desired x; the wall tile (7, 8) spans x 350 to 400
    bool facingLeft;
    float expectX;
    int expectWalls;
};
std::ostream& operator<<(std::ostream& os, const WallCase& c) { return os << c.name; }

class WallTest : public TileResolverTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, AWallPushesTheBodyOutAndCountsOnlyWhenFaced) {
    const WallCase& c = GetParam();
    CountingBody* b = body(Vec2(c.x, 90), Vec2(c.x, 90), Vec2(0, 0), c.facingLeft);
    world->checkForAndResolveCollisionsForBouncing(b);
    EXPECT_FLOAT_EQ(b->getPositionX(), c.expectX);
    EXPECT_EQ(b->walls, c.expectWalls);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallTest,
                         ::testing::Values(WallCase{"OnTheRightFacingRight", 352.5f, false, 337.5f, 1},
                                           WallCase{"OnTheRightFacingLeft", 352.5f, true, 337.5f, 0},
                                           WallCase{"OnTheLeftFacingLeft", 397.5f, true, 412.5f, 1},
                                           WallCase{"OnTheLeftFacingRight", 397.5f, false, 412.5f, 0}));

TEST_F(TileResolverTest, WaterResolvesNothingAndAMapWithoutAStageLayerNeither) {
    // Deep in the floor and the wall: every tile is a way tile, so the body only moves.
    CountingBody* swimmer = body(Vec2(375, 60), Vec2(380, 40), Vec2(30, -50));
    world->checkForAndResolveCollisionsForWater(swimmer);
    EXPECT_EQ(swimmer->getPosition(), Vec2(380, 40));
    EXPECT_EQ(swimmer->velocity, Vec2(30, -50));
    map->removeChild(map->getLayer("stage"));
    CountingBody* faller = body(Vec2(125, 80), Vec2(125, 70), Vec2(50, -100));
    world->checkForAndResolveCollisionsForBouncing(faller);
    EXPECT_EQ(faller->getPosition(), Vec2(125, 70));
    EXPECT_EQ(faller->velocity, Vec2(50, -100));
}

}  // namespace
