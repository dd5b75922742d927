#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AStarFixture.h"
#include "support/Harness.h"
#include "units/AStar.h"

namespace {
using Route = std::vector<std::pair<int, int>>;

Route route(AStar* finder, int sx, int sy, int gx, int gy) {
    Route out;
    for (Cell* c : finder->getPath(sx, sy, gx, gy)) out.emplace_back(c->getX(), c->getY());
    return out;
}

struct AStarTest : ::testing::Test, RetainedFinder {};
}  // namespace

TEST_F(AStarTest, FreshFinderIsAHundredSquare) {
    EXPECT_EQ(finder->xLineCount, 100);
    EXPECT_EQ(finder->yLineCount, 100);
    EXPECT_EQ(route(finder, 0, 0, 99, 99).back(), std::make_pair(99, 99));
}

TEST_F(AStarTest, SmallGrids) {
    finder->setMap(3, 3);
    EXPECT_EQ(route(finder, 0, 0, 2, 2), (Route{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(route(finder, 1, 1, 1, 1), (Route{{1, 1}}));

    // No corner test: the diagonal passes between two walls.
    finder->setPathState(1, 0, 4);
    finder->setPathState(0, 1, 4);
    EXPECT_EQ(route(finder, 0, 0, 1, 1), (Route{{0, 0}, {1, 1}}));

    // An enclosed goal gives the start alone.
    finder->setMap(3, 3);
    for (auto [x, y] : Route{{1, 0}, {1, 1}, {1, 2}}) finder->setPathState(x, y, 4);
    EXPECT_EQ(route(finder, 0, 0, 2, 2), (Route{{0, 0}}));
    // A wall as the goal: the same.
    EXPECT_EQ(route(finder, 0, 0, 1, 1), (Route{{0, 0}}));
}

// From the centre of a 3 x 3 grid every neighbour, the four diagonals
// included, is one step away: a direction missing from the search would make
// that route three cells long.
TEST_F(AStarTest, EveryOneOfTheEightNeighboursIsOneStep) {
    finder->setMap(3, 3);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (!dx && !dy) continue;
            EXPECT_EQ(route(finder, 1, 1, 1 + dx, 1 + dy), (Route{{1, 1}, {1 + dx, 1 + dy}})) << dx << "," << dy;
        }
}

TEST_F(AStarTest, OutsideTheGridIsRefused) {
    finder->setMap(4, 3);
    EXPECT_TRUE(route(finder, 0, 0, 0, 3).empty());
    EXPECT_TRUE(route(finder, -1, 0, 1, 1).empty());
    EXPECT_TRUE(route(finder, 0, 0, 4, 0).empty());
    finder->setPathState(4, 0, 4);   // ignored, no write past the grid
    finder->setPathState(0, -1, 4);  // ignored
    finder->setMap(101, 5);          // refused: the grid stays 4 x 3
    EXPECT_EQ(finder->xLineCount, 4);
}

TEST_F(AStarTest, WeightsAndWalls) {
    Cell cell;
    cell.setWeight(4);
    EXPECT_FALSE(cell.getPassable());
    cell.setWeight(7);  // back to weight 1, still a wall
    EXPECT_EQ(cell.getWeight(), 1);
    EXPECT_FALSE(cell.getPassable());
    cell.setWeight(1);
    EXPECT_TRUE(cell.getPassable());

    // Weight 2 doubles the cost of stepping into that cell (the entered cell's weight counts).
    finder->setMap(3, 1);
    finder->setPathState(1, 0, 2);
    finder->findPath(0, 0, 2, 0);
    EXPECT_FLOAT_EQ(finder->cellAt(1, 0)->getDistance(), 2.0f);
    EXPECT_FLOAT_EQ(finder->cellAt(2, 0)->getDistance(), 3.0f);
}

TEST_F(AStarTest, EqualEstimatesComeOutInHeapOrder) {
    // From (0,0) to (2,2) round a wall at (1,1): (0,1) and (1,0) both have f = 6.
    // The heap hands out (0,1) first, so the route goes up the left side.
    finder->setMap(3, 3);
    finder->setPathState(1, 1, 4);
    EXPECT_EQ(route(finder, 0, 0, 2, 2), (Route{{0, 0}, {0, 1}, {1, 2}, {2, 2}}));
}

TEST_F(AStarTest, ExpansionCapStopsASearchThatCannotReachItsGoal) {
    // The goal is boxed in; the search gives up after 10,000 expansions plus the one taken off last.
    finder->setMap(100, 100);
    for (auto [x, y] : Route{{97, 97}, {98, 97}, {99, 97}, {97, 98}, {97, 99}}) finder->setPathState(x, y, 4);
    EXPECT_EQ(route(finder, 0, 0, 99, 99), (Route{{0, 0}}));
    EXPECT_LE(finder->expandedCells().size(), 10001u);
}

TEST_F(AStarTest, RouteStaysValidUntilTheNextSearch) {
    finder->setMap(10, 10);
    auto first = finder->getPath(0, 0, 9, 0);
    finder->getPath(0, 0, 0, 9);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first.back()->getX(), 9);  // the copy still names the cells of its own route
}
