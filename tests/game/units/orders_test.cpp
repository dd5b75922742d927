#include <vector>

#include "UnitWorld.h"

using engine::Vec2;
using unittest::UnitWorld;

namespace {
std::vector<Vec2> route(Movable* m) { return m->routePositionArray->getControlPoints(); }
}  // namespace

TEST_F(UnitWorld, RoutesFromPathsOfTwoThreeAndFourTiles) {
    loadMap(20, 12);
    // The destination lies off the centre of the goal tile: it replaces the goal's centre.
    struct Case {
        int goalX;
        std::vector<Vec2> expected;
    };
    const Vec2 start = centre(5, 5);
    for (const Case& c : {Case{6, {centre(5, 5), centre(6, 5) + Vec2(10, 7)}},
                          Case{7, {centre(6, 5), centre(7, 5) + Vec2(10, 7)}},
                          Case{8, {centre(7, 5), centre(8, 5) + Vec2(10, 7)}}}) {
        EnemyBase* w = unit(0, start);
        w->moveToTarget(centre(c.goalX, 5) + Vec2(10, 7));
        EXPECT_EQ(route(w), c.expected) << c.goalX;
        EXPECT_FALSE(w->isArrived);
    }
    // Inside the unit's own tile the path finder has nothing to answer: the unit stops.
    EnemyBase* w = unit(0, centre(12, 8));
    w->unitAct = 1;
    w->moveToTarget(centre(12, 8) + Vec2(5, 5));
    EXPECT_TRUE(route(w).empty());
    EXPECT_EQ(w->unitAct, 0);
}

TEST_F(UnitWorld, StepPlansAroundABlockAndWalksAtItsSpeed) {
    loadMap(20, 12, {{6, 5}});  // a tree between the unit and its goal
    EnemyBase* w = unit(0, centre(5, 5));
    w->extraSpeed = 450;
    move(w, centre(7, 5));
    step();
    // A three-tile path round the tree: its middle tile's centre, then the destination.
    EXPECT_EQ(w->unitActDetail, 2);
    ASSERT_EQ(route(w).size(), 2u);
    EXPECT_EQ(route(w)[1], centre(7, 5));
    const Vec2 via = route(w)[0];
    EXPECT_EQ(via.x, centre(6, 5).x);
    EXPECT_NE(via.y, centre(6, 5).y);
    // Diagonal first leg: 4.5 pixels of L1 length per step, 2.25 on each axis.
    EXPECT_FLOAT_EQ(w->getPositionX(), centre(5, 5).x + 2.25f);
    EXPECT_FLOAT_EQ(std::fabs(w->getPositionY() - centre(5, 5).y), 2.25f);
    const int steps = stepUntil([&] { return w->unitAct != 1; }, 200);
    ASSERT_GT(steps, 0);
    EXPECT_EQ(w->getPosition(), centre(7, 5));
    EXPECT_EQ(w->unitAct, 0);
    EXPECT_EQ(w->currentAnimationType, 0);
}

TEST_F(UnitWorld, StraightWalkLandsExactlyAndStops) {
    loadMap(20, 12);
    EnemyBase* w = unit(0, centre(2, 2));
    w->extraSpeed = 450;
    move(w, centre(2, 2) + Vec2(10, 0));
    step();
    EXPECT_EQ(w->unitActDetail, 1);
    EXPECT_FLOAT_EQ(w->getPositionX(), centre(2, 2).x + 4.5f);
    EXPECT_EQ(w->currentAnimationType, 1);
    step(2);  // 9 pixels walked, the last 1 is within a step: lands on the point
    EXPECT_EQ(w->getPosition(), centre(2, 2) + Vec2(10, 0));
    step();
    EXPECT_EQ(w->unitAct, 0);
    EXPECT_TRUE(w->isArrived);
}

TEST_F(UnitWorld, SecondUnitAtTheSamePointStepsAside) {
    loadMap(20, 12);
    EnemyBase* a = unit(0, centre(8, 6));
    EnemyBase* b = unit(0, centre(8, 6) + Vec2(40, 0));
    b->extraSpeed = 450;
    move(b, a->getPosition());
    stepUntil([&] { return b->getPosition() == a->getPosition(); }, 100);
    step();
    // Stopped on an occupied spot: a move to a neighbouring tile's centre.
    EXPECT_EQ(b->unitAct, 1);
    const Vec2 tile = world->getCoordinateFromPosition(b->moveFlagPos);
    EXPECT_LE(std::fabs(tile.x - 8), 1);
    EXPECT_LE(std::fabs(tile.y - 6), 1);
    EXPECT_EQ(b->moveFlagPos, centre(int(tile.x), int(tile.y)));
}

// On the last column or the last row (rows count from the top, so the bottom
// edge), whichever of the eight directions the draw picks, the spot to step
// to stays on the map.
TEST_F(UnitWorld, SteppingAsideAtTheRightAndBottomEdgesStaysOnTheMap) {
    loadMap(20, 12);
    const unittest::Tile spots[] = {{19, 5}, {8, 11}, {19, 11}};
    for (auto [x, y] : spots) {
        EnemyBase* a = unit(0, centre(x, y));
        EnemyBase* b = unit(0, centre(x, y));
        for (unsigned seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(testing::Message() << x << "," << y << " seed " << seed);
            b->setPosition(a->getPosition());
            srand(seed);
            b->stopNew();
            ASSERT_EQ(b->unitAct, 1);
            // In pixels: the tile lookup would clamp a point off the map back onto it.
            EXPECT_TRUE(engine::Rect(0, 0, 20 * 50, 12 * 50).containsPoint(b->moveFlagPos))
                << b->moveFlagPos.x << "," << b->moveFlagPos.y;
        }
    }
}

TEST_F(UnitWorld, FailedPathRestsAndIsNotAskedAgain) {
    // The goal tile (10, 6) is walled in by soil blocks.
    std::set<unittest::Tile> wall;
    for (int x = 9; x <= 11; ++x)
        for (int y = 5; y <= 7; ++y)
            if (!(x == 10 && y == 6)) wall.insert({x, y});
    loadMap(20, 12, {}, wall);
    EnemyBase* w = unit(0, centre(3, 6));
    move(w, centre(10, 6));
    step();
    EXPECT_EQ(w->unitAct, 4);
    EXPECT_FLOAT_EQ(w->restingTime, 0.5f);
    EXPECT_EQ(w->failedFindPathStart, Vec2(3, 6));
    EXPECT_EQ(w->failedFindPathEnd, Vec2(10, 6));
    EXPECT_EQ(w->getPosition(), centre(3, 6));
    // Ordered there again, the unit gives up at once without a new search.
    gm->getPath(Vec2(0, 0), Vec2(1, 0));
    const size_t expanded = gm->astar->expandedCells().size();
    move(w, centre(10, 6));
    step();
    EXPECT_EQ(w->unitAct, 4);
    EXPECT_EQ(gm->astar->expandedCells().size(), expanded);
    // The same request through the immediate route set-up does nothing either.
    w->unitAct = 1;
    w->moveToTarget(centre(10, 6));
    EXPECT_EQ(w->unitAct, 1);
    EXPECT_TRUE(route(w).empty());
    // The short rest ends through a stop; with nothing to fight the idle unit then rests 3 s or more.
    w->unitAct = 4;
    w->restingTime = 0.5f;
    step(32);
    EXPECT_EQ(w->unitAct, 4);
    EXPECT_GE(w->restingTime, 2.9f);
}

TEST_F(UnitWorld, ChaseEndsWhenTheTargetIsGone) {
    loadMap(20, 12);
    EnemyBase* w = unit(1, centre(2, 2));
    EnemyBase* foe = unit(1, centre(12, 2), 1, "swordman");
    w->unitAct = 3;
    w->target = foe;
    w->moveFlagPos = foe->getPosition();
    step();
    EXPECT_EQ(w->unitAct, 3);
    world->removeDeadUnit(foe);
    step();
    EXPECT_EQ(w->unitAct, 0);
    EXPECT_EQ(w->target.get(), nullptr);
    EXPECT_EQ(w->currentAnimationType, 0);
}
