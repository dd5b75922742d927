#include <vector>

#include "UnitWorld.h"

using engine::Vec2;
using unittest::UnitWorld;

namespace {
std::vector<Vec2> approachPoints(Movable* m) {
    return std::vector<Vec2>(m->approachingPoints, m->approachingPoints + m->approachPointCount);
}
}  // namespace

TEST_F(UnitWorld, BuildingApproachPointsRingTheFootprint) {
    loadMap(30, 40);
    EnemyBase* farm = building(32, 10, 5, 0, "castle.png");  // a 1 x 1 building
    EXPECT_EQ(approachPoints(farm),
              (std::vector<Vec2>{Vec2(498, 1698), Vec2(552, 1698), Vec2(498, 1752), Vec2(552, 1752), Vec2(525, 1698),
                                 Vec2(525, 1752), Vec2(498, 1725), Vec2(552, 1725)}));
    EnemyBase* castle = building(7, 2, 10, 0, "castle.png");  // 4 x 3
    EXPECT_EQ(castle->approachPointCount, 18);
}

TEST_F(UnitWorld, ApproachPointsAtTheMapEdgeAreClampedInside) {
    loadMap(12, 8);
    // A 1 x 1 building in the top left corner tile and one in the bottom right.
    EnemyBase* corner = building(32, 0, 0, 0, "castle.png");
    for (const Vec2& p : approachPoints(corner)) {
        EXPECT_GE(p.x, 1);
        EXPECT_LE(p.y, 8 * 50 - 1);
    }
    EXPECT_EQ(corner->approachingPoints[0], Vec2(1, 348));    // lower left, x clamped
    EXPECT_EQ(corner->approachingPoints[3], Vec2(52, 399));   // upper right, y clamped
    EnemyBase* far = building(32, 11, 7, 0, "castle.png");
    EXPECT_EQ(far->approachingPoints[0], Vec2(548, 1));      // lower left, y clamped
    EXPECT_EQ(far->approachingPoints[3], Vec2(599, 52));     // upper right, x clamped
    // A unit at the left edge: its left column of points lies on x = 1.
    EnemyBase* worker = unit(0, Vec2(20, 200));
    worker->refreshApproachPoints();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(worker->approachingPoints[i].x, 1);
}

TEST_F(UnitWorld, NearestFreeApproachPoint) {
    loadMap(30, 40);
    EnemyBase* b = building(32, 10, 5, 0, "castle.png");
    // From straight below the footprint's left corner, corner 1 and side point 5 lie at the
    // same Manhattan distance from (511.5, 1600): the corner comes first in the order.
    EXPECT_EQ(b->getApproachingPoint(Vec2(511.5f, 1600)), Vec2(498, 1698));
    // Points on occupied tiles are skipped; with all of them occupied the building's own position.
    for (int x = 9; x <= 11; ++x)
        for (int y = 4; y <= 6; ++y) gm->setPathState(x, y, 1);
    EXPECT_EQ(b->getApproachingPoint(Vec2(0, 0)), b->getPosition());
}
