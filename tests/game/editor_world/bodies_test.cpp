// Bodies of the action game on the editor map: tile geometry at corners and
// edges, collisions with the ceiling, walls and floor (only trees and occupied
// deco tiles block in the editor), water, and the enemies that fly or swim
// after their target. The "bodies" template (tools/make_maps.py) has a tree at
// tile (4, 15), an occupied tile at (10, 15), high-way tiles on row 12 and a
// "water" layer over tiles 12..15 x 2..5; a tile (x, y) covers x*50..x*50+50
// and (19-y)*50..(19-y)*50+50.
#include <ostream>

#include "EditorWorldFixture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr const char* kBodies = "editor_world/bodies";

// A body that counts its landings and wall hits; 30 x 50 points, so its collision box is 25 x 25 with its
// top edge at desiredPosition.y.
class CountingBody : public Movable {
public:
    static CountingBody* create() {
        auto* body = new CountingBody();
        body->init(1, 10, 0, "workerAxeStand0.png");
        body->autorelease();
        return body;
    }
    void onLanded() override {
        ++landings;
        Movable::onLanded();
    }
    void encounteredWall() override { ++walls; }
    int landings = 0, walls = 0;
};

class EditorWorldBodyTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(kBodies), nullptr);
    }
    CountingBody* body(Vec2 at, Vec2 desired, Vec2 velocity) {
        CountingBody* b = CountingBody::create();
        world->spriteBatch->addChild(b);
        b->setPosition(at);
        b->desiredPosition = desired;
        b->velocity = velocity;
        b->onGround = false;
        return b;
    }
};

TEST_F(EditorWorldBodyTest, TileGeometryAtTheCornersAndEdges) {
    TMXTiledMap* map = world->theMap;
    EXPECT_EQ(EditorWorld::getCoordinateFromPosition(Vec2(0, 0), map), Vec2(0, 20));  // the row below the last
    EXPECT_EQ(EditorWorld::getCoordinateFromPosition(Vec2(49.9f, 999), map), Vec2(0, 0));
    EXPECT_EQ(EditorWorld::getCoordinateFromPosition(Vec2(50, 950), map), Vec2(1, 1));
    EXPECT_EQ(EditorWorld::tileRectFromTileCoords(Vec2(3, 4), map), Rect(150, 750, 50, 50));
    const int stage = EditorWorld::kStageLayerTag;
    for (Vec2 outside : {Vec2(-1, 500), Vec2(500, -1), Vec2(1001, 500), Vec2(500, 1001), Vec2(1000, 500),
                         Vec2(500, 0)})
        EXPECT_EQ(world->getTileAtPosition(outside, stage, map), EditorWorld::kOffMapGid) << outside.x << "," << outside.y;
    TMXLayer* stageLayer = map->getLayer("stage");
    // The top edge reads the top row; the left edge the first column.
    EXPECT_EQ(world->getTileAtPosition(Vec2(500, 1000), stage, map), int(stageLayer->getTileGIDAt(Vec2(10, 0))));
    EXPECT_EQ(world->getTileAtPosition(Vec2(0, 500), stage, map), int(stageLayer->getTileGIDAt(Vec2(0, 10))));
    EXPECT_NE(world->getTileAtPosition(Vec2(0, 500), stage, map), EditorWorld::kOffMapGid);
    const Rect apart = EditorWorld::intersection(Rect(0, 0, 10, 10), Rect(20, 0, 10, 10));
    EXPECT_LE(apart.size.width, 0);
}

TEST_F(EditorWorldBodyTest, OnlyTreesAndOccupiedDecoTilesBlockABody) {
    EXPECT_TRUE(world->isBodyBlockedAt(Vec2(225, 225)));   // tree (4, 15)
    EXPECT_TRUE(world->isBodyBlockedAt(Vec2(525, 225)));   // occupied (10, 15)
    EXPECT_FALSE(world->isBodyBlockedAt(Vec2(325, 225)));  // a plain stage tile
    EXPECT_FALSE(world->isBodyBlockedAt(Vec2(125, 375)));  // a high-way tile on "stage_high"
    EXPECT_FALSE(world->isBodyBlockedAt(Vec2(-100, -100)));
    EXPECT_TRUE(EditorWorld::isHighWay(168) && !EditorWorld::isHighWay(22));
    EXPECT_TRUE(EditorWorld::isFregile(70) && !EditorWorld::isFregile(7));
}

struct Collision {
    const char* label;
    Vec2 at, desired, velocity;
    Vec2 ends;  // where the body stands afterwards
    int walls;
    bool lands;
    friend void PrintTo(const Collision& c, std::ostream* os) { *os << c.label; }
};

class EditorWorldCollisionTest : public ::testing::WithParamInterface<Collision>, public EditorWorldBodyTest {};

TEST_P(EditorWorldCollisionTest, ABodyIsKeptOutOfBlockingTiles) {
    const Collision& c = GetParam();
    CountingBody* b = body(c.at, c.desired, c.velocity);
    world->checkForAndResolveCollisions(b);
    EXPECT_NEAR(b->getPositionX(), c.ends.x, 1e-3);
    EXPECT_NEAR(b->getPositionY(), c.ends.y, 1e-3);
    EXPECT_EQ(b->walls, c.walls);
    EXPECT_EQ(b->landings, c.lands ? 1 : 0);
    if (c.lands) {
        EXPECT_FLOAT_EQ(b->velocity.y, -0.001f);
    }
}

// The tree's tile spans x 200..250, y 200..250; the occupied one x 500..550.
INSTANTIATE_TEST_SUITE_P(
    Edges, EditorWorldCollisionTest,
    ::testing::Values(
        // Rising into the tree's bottom by 2 points: 3 points of overlap are brushed past, 4 stop it.
        Collision{"ceilingOverlapOf3", {190.5f, 202}, {190.5f, 202}, {0, 50}, {190.5f, 202}, 0, false},
        Collision{"ceilingOverlapOf4", {191.5f, 202}, {191.5f, 202}, {0, 50}, {191.5f, 200}, 0, false},
        // Falling 0.237 points into the tree's top: raised by whole hundredths.
        Collision{"subPixelLanding", {225, 280}, {225, 274.763f}, {0, -50}, {225, 274.993f}, 0, true},
        // Walking left 1 point into the occupied tile, and right 1 point into the tree.
        Collision{"leftWall", {561.5f, 235}, {561.5f, 235}, {-50, 0}, {562.5f, 235}, 1, false},
        Collision{"rightWall", {188.5f, 235}, {188.5f, 235}, {50, 0}, {187.5f, 235}, 1, false},
        // A plain stage tile never stops a body.
        Collision{"stageTileOpen", {361.5f, 235}, {361.5f, 235}, {-50, 0}, {361.5f, 235}, 0, false}),
    [](const ::testing::TestParamInfo<Collision>& info) { return info.param.label; });

TEST_F(EditorWorldBodyTest, ALandingCallsOnLandedOnceAndAWallHitCountsOnce) {
    CountingBody* lander = body({225, 280}, {225, 274.763f}, {0, -50});
    world->checkForAndResolveCollisions(lander);
    lander->desiredPosition = Vec2(225, 274.5f);
    lander->velocity.y = -50;
    world->checkForAndResolveCollisions(lander);
    EXPECT_EQ(lander->landings, 1);  // already on the ground the second time
    CountingBody* walker = body({561.5f, 235}, {561.5f, 235}, {-50, 0});
    world->checkForAndResolveCollisions(walker);
    walker->desiredPosition.x -= 1;
    world->checkForAndResolveCollisions(walker);
    EXPECT_EQ(walker->walls, 2);
}

TEST_F(EditorWorldBodyTest, ABodyJoinsAndLeavesTheWaterList) {
    world->theMap->getLayer("water")->setTag(EditorWorld::kWaterLayerTag);
    CountingBody* swimmer = body({675, 875}, {675, 875}, {0, 0});  // tile (13, 2)
    world->checkForAndResolveCollisions(swimmer);
    EXPECT_TRUE(swimmer->inWater);
    EXPECT_TRUE(world->inWaterArray.contains(swimmer));
    EXPECT_EQ(world->spriteBatch->getLocalZOrder(), -10);
    swimmer->desiredPosition = Vec2(475, 875);
    world->checkForAndResolveCollisions(swimmer);  // files by where it stood: still in the water
    world->checkForAndResolveCollisions(swimmer);
    EXPECT_FALSE(swimmer->inWater);
    EXPECT_FALSE(world->inWaterArray.contains(swimmer));
}

TEST_F(EditorWorldBodyTest, FlyersFaceAndFollowTheirTargetAndSwimmersStayInTheWater) {
    world->theMap->getLayer("water")->setTag(EditorWorld::kWaterLayerTag);
    EnemyBase* target = place(UnitType::kSwordman, 2, 2);
    EnemyBase* flyer = place(UnitType::kOrcAxe, 8, 2, Movable::kEnemySide);
    EnemyBase* swimmer = place(UnitType::kOrcAxe, 13, 2, Movable::kEnemySide);
    flyer->setCurrentMoveType(EditorWorld::kFlyingMove);
    swimmer->setCurrentMoveType(EditorWorld::kSwimmingMove);
    for (EnemyBase* unit : {flyer, swimmer}) {
        unit->target = target;
        unit->extraSpeed = 950;  // 1,000 points a second
        world->flyingSwimingEnemyArray.pushBack(unit);
    }
    const Vec2 flyerFrom = flyer->getPosition(), swimmerFrom = swimmer->getPosition();
    world->gravityUpdateForFlyingOrSwimingEnemies(0.02f);
    EXPECT_TRUE(flyer->isFlippedX());  // right of its target
    EXPECT_NEAR(flyerFrom.x - flyer->getPositionX(), 20, 0.01);
    EXPECT_NEAR(swimmerFrom.x - swimmer->getPositionX(), 20, 0.01);  // still over water
    // The frame's cap: a long frame moves them 0.05 s worth.
    for (int i = 0; i < 3; ++i) world->gravityUpdateForFlyingOrSwimingEnemies(1.0f);
    EXPECT_NEAR(flyerFrom.x - flyer->getPositionX(), 170, 0.01);
    EXPECT_GE(swimmer->getPositionX(), 600);  // the water's left edge holds it
    world->isPaused = true;
    const Vec2 held = flyer->getPosition();
    world->gravityUpdateForFlyingOrSwimingEnemies(0.02f);
    EXPECT_EQ(flyer->getPosition(), held);
}

TEST_F(EditorWorldBodyTest, TheSideScrollerCameraJumpsOrFollowsATenth) {
    world->setViewPointCenter(Vec2(500.7f, 300), true);
    EXPECT_EQ(world->getPosition(), Vec2(400 - 500, 480 * 0.75f - 30 - 300));
    world->setViewPointCenter(Vec2(600, 300), false);
    EXPECT_NEAR(world->getPositionX(), -100 + 0.1f * -100, 1e-3);
    EXPECT_TRUE(world->inInScreen(Vec2(650, 400)));
    EXPECT_FALSE(world->inInScreen(Vec2(0, 0)));
}

}  // namespace
