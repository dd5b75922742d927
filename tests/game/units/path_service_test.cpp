#include <gtest/gtest.h>

#include <vector>

#include "common/GameManager.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/LogCapture.h"
#include "units/AStar.h"

using engine::Vec2;

namespace {
std::vector<Vec2> points(engine::PointArray* array) { return array->getControlPoints(); }

struct PathService : ::testing::Test {
    harness::Harness h;
    GameManager* gm = GameManager::getInstance();
    void SetUp() override {
        gm->mapSize = engine::Size(6, 5);
        gm->astar->setMap(6, 5);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y) gm->setPathState(x, y, 0);
    }
    void TearDown() override { harness::freshGame(); }
};
}  // namespace

TEST_F(PathService, AnswersGoalFirstWithTruncatedTiles) {
    // (1.9, 1.2) is tile (1, 1); the diagonal route comes back goal first, start last.
    EXPECT_EQ(points(gm->getPath(Vec2(1.9f, 1.2f), Vec2(3, 3))),
              (std::vector<Vec2>{Vec2(3, 3), Vec2(2, 2), Vec2(1, 1)}));
    // The returned array is a copy: a later search leaves it as it was.
    engine::PointArray* first = gm->getPath(Vec2(0, 0), Vec2(2, 0));
    gm->getPath(Vec2(5, 4), Vec2(0, 4));
    EXPECT_EQ(points(first), (std::vector<Vec2>{Vec2(2, 0), Vec2(1, 0), Vec2(0, 0)}));
}

TEST_F(PathService, NothingToWalkGivesAnEmptyArray) {
    EXPECT_EQ(gm->getPath(Vec2(2, 2), Vec2(2, 2))->count(), 0u);
    // A goal enclosed by walls.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {4, 1}, {5, 1}})
        gm->setPathState(x, y, 1);
    EXPECT_EQ(gm->getPath(Vec2(0, 0), Vec2(5, 0))->count(), 0u);
}

TEST_F(PathService, TilesOutsideTheMapAreRefused) {
    harness::LogCapture logs;
    struct Case {
        Vec2 start, goal;
    };
    // The grid is 100 x 100 but the map only 6 x 5: both bounds hold.
    for (const Case& c : {Case{Vec2(0, 0), Vec2(6, 0)}, Case{Vec2(0, 0), Vec2(0, 5)}, Case{Vec2(-1, 0), Vec2(1, 1)},
                          Case{Vec2(0, 0), Vec2(150, 3)}}) {
        EXPECT_EQ(gm->getPath(c.start, c.goal)->count(), 0u) << c.goal.x << "," << c.goal.y;
    }
    EXPECT_EQ(logs.count("invalidate position!"), 4);
}

TEST_F(PathService, PathStateWritesBothGridsInsideTheMapOnly) {
    gm->setPathState(2, 3, 101);  // the editor's states are walls too
    EXPECT_EQ(gm->tileState[2][3], 101);
    EXPECT_FALSE(gm->astar->cellAt(2, 3)->getPassable());
    gm->setPathState(2, 3, 0);  // free again
    EXPECT_EQ(gm->tileState[2][3], 0);
    EXPECT_TRUE(gm->astar->cellAt(2, 3)->getPassable());
    EXPECT_EQ(gm->astar->cellAt(2, 3)->getWeight(), 1);

    gm->setPathState(-1, 0, 1);
    gm->setPathState(6, 0, 1);  // x equal to the map width
    gm->setPathState(0, 5, 1);
    EXPECT_EQ(gm->tileState[6][0], 0);
    EXPECT_EQ(gm->tileState[0][5], 0);
    EXPECT_TRUE(gm->astar->cellAt(6, 0) == nullptr || gm->astar->cellAt(6, 0)->getPassable());
    // A map size beyond the grid cannot make a write leave it.
    gm->mapSize = engine::Size(500, 500);
    gm->setPathState(120, 3, 1);
    SUCCEED();
}
