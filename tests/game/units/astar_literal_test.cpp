// The fast AStar against the literal search (LiteralAStar.h) on thousands of
// random grids with fixed seeds: every route cell by cell, the expansion order,
// and the search fields left in every cell. A change to the heap's tie order,
// to when the open list is rebuilt, to the estimate's float arithmetic or to
// the grid padding shows up here as a different route.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AStarFixture.h"
#include "LiteralAStar.h"
#include "support/Harness.h"
#include "units/AStar.h"
#include "units/OpenHeap.h"

namespace {

enum class Terrain { kOpen, kWalls, kMaze, kCorridors, kWeights, kWeightedMaze };

struct GridCase {
    const char* name;
    Terrain terrain;
    int grids;
    int minSize, maxSize;
};

using Weights = std::vector<int>;  // x + y * width; 4 is a wall

// A maze carved by a depth-first walk over the odd cells, with a few extra
// openings so that routes have loops and reached cells get cheaper later.
void carveMaze(Weights& w, int width, int height, std::mt19937& rng) {
    std::fill(w.begin(), w.end(), 4);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    w[0] = 1;
    const int dirs[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        int order[4] = {0, 1, 2, 3};
        std::shuffle(order, order + 4, rng);
        bool moved = false;
        for (int k : order) {
            const int nx = x + dirs[k][0], ny = y + dirs[k][1];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || w[nx + ny * width] != 4) continue;
            w[(x + nx) / 2 + (y + ny) / 2 * width] = 1;
            w[nx + ny * width] = 1;
            stack.push_back({nx, ny});
            moved = true;
            break;
        }
        if (!moved) stack.pop_back();
    }
    std::uniform_int_distribution<int> pct(0, 99);
    for (int& cell : w)
        if (cell == 4 && pct(rng) < 8) cell = 1;
}

Weights makeGrid(Terrain terrain, int width, int height, std::mt19937& rng) {
    Weights w(static_cast<size_t>(width * height), 1);
    std::uniform_int_distribution<int> pct(0, 99);
    switch (terrain) {
        case Terrain::kOpen:
            break;
        case Terrain::kWalls: {
            const int density = 10 + pct(rng) * 35 / 100;
            for (int& cell : w) cell = pct(rng) < density ? 4 : 1;
            break;
        }
        case Terrain::kMaze:
            carveMaze(w, width, height, rng);
            break;
        case Terrain::kCorridors: {
            // Walls every few rows with one gap, alternating sides, as in the benchmark's maze.
            const int every = 2 + pct(rng) % 5;
            for (int y = every - 1; y < height; y += every) {
                const int gap = (y / every) % 2 ? std::min(1, width - 1) : std::max(0, width - 2);
                for (int x = 0; x < width; ++x)
                    if (x != gap) w[x + y * width] = 4;
            }
            break;
        }
        case Terrain::kWeights: {
            std::uniform_int_distribution<int> weight(1, 4);
            for (int& cell : w) cell = weight(rng);
            break;
        }
        case Terrain::kWeightedMaze: {
            carveMaze(w, width, height, rng);
            std::uniform_int_distribution<int> weight(1, 3);
            for (int& cell : w)
                if (cell != 4) cell = weight(rng);
            break;
        }
    }
    return w;
}

using Route = std::vector<std::pair<int, int>>;
template <class Cells>
Route coordinates(const Cells& cells) {
    Route out;
    for (const Cell* c : cells) out.emplace_back(c->getX(), c->getY());
    return out;
}

class AStarLiteralTest : public ::testing::TestWithParam<GridCase>, protected RetainedFinder {};

}  // namespace

TEST_P(AStarLiteralTest, RoutesMatchTheLiteralSearchCellByCell) {
    const GridCase& gc = GetParam();
    std::mt19937 rng(static_cast<unsigned>(gc.terrain) * 7919u + static_cast<unsigned>(gc.maxSize));
    std::uniform_int_distribution<int> size(gc.minSize, gc.maxSize);
    int routesFound = 0;
    for (int grid = 0; grid < gc.grids; ++grid) {
        const int width = size(rng), height = size(rng);
        const Weights w = makeGrid(gc.terrain, width, height, rng);
        literal::LiteralAStar reference(width, height);
        finder->setMap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                reference.setPathState(x, y, w[x + y * width]);
                finder->setPathState(x, y, w[x + y * width]);
            }
        std::uniform_int_distribution<int> col(0, width - 1), row(0, height - 1);
        for (int query = 0; query < 3; ++query) {
            const int sx = col(rng), sy = row(rng);
            const bool same = rng() % 10 == 0;
            const int gx = same ? sx : col(rng), gy = same ? sy : row(rng);
            SCOPED_TRACE(std::string(gc.name) + " grid " + std::to_string(grid) + " (" + std::to_string(width) +
                         " x " + std::to_string(height) + ") query " + std::to_string(query) + ": (" +
                         std::to_string(sx) + ", " + std::to_string(sy) + ") to (" + std::to_string(gx) + ", " +
                         std::to_string(gy) + ")");
            const Route expected = coordinates(reference.getPath(sx, sy, gx, gy));
            const Route got = coordinates(finder->getPath(sx, sy, gx, gy));
            ASSERT_EQ(got, expected);
            ASSERT_EQ(coordinates(finder->expandedCells()), coordinates(reference.expanded()));
            if (expected.size() > 1) ++routesFound;
            if (query > 0) continue;
            // The cells read as the literal search leaves them.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Cell* a = finder->cellAt(x, y);
                    const Cell* b = reference.cellAt(x, y);
                    ASSERT_EQ(a->getMarked(), b->getMarked()) << x << ", " << y;
                    ASSERT_EQ(a->getDistance(), b->getDistance()) << x << ", " << y;
                    ASSERT_EQ(std::make_pair(a->getLastX(), a->getLastY()), std::make_pair(b->getLastX(), b->getLastY()))
                        << x << ", " << y;
                }
        }
    }
    // The grids must give real searches, not only walled-in starts.
    EXPECT_GT(routesFound, gc.grids / 2);
}

INSTANTIATE_TEST_SUITE_P(Grids, AStarLiteralTest,
                         ::testing::Values(GridCase{"open", Terrain::kOpen, 400, 1, 40},
                                           GridCase{"walls", Terrain::kWalls, 700, 1, 40},
                                           GridCase{"maze", Terrain::kMaze, 700, 3, 40},
                                           GridCase{"corridors", Terrain::kCorridors, 500, 3, 40},
                                           GridCase{"weights", Terrain::kWeights, 700, 1, 40},
                                           GridCase{"weighted maze", Terrain::kWeightedMaze, 500, 3, 40},
                                           GridCase{"open 100", Terrain::kOpen, 20, 100, 100},
                                           GridCase{"walls 100", Terrain::kWalls, 30, 90, 100},
                                           GridCase{"maze 100", Terrain::kMaze, 30, 90, 100},
                                           GridCase{"corridors 100", Terrain::kCorridors, 30, 90, 100},
                                           GridCase{"weights 100", Terrain::kWeights, 30, 90, 100}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The open heap against the standard heap functions on the same entries, with
// estimates drawn from a handful of values so that ties are everywhere: after
// every push, pop, and lowering followed by a rebuild, the two arrays are equal
// place by place. A rebuild that skipped a parent make_heap would move fails here.
TEST(OpenHeapTest, EveryStepLeavesTheStandardHeapsArray) {
    auto worse = [](const OpenHeap::Entry& a, const OpenHeap::Entry& b) { return a.f > b.f; };
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        const int values = 1 + static_cast<int>(seed % 6);
        std::uniform_int_distribution<int> value(0, values);
        OpenHeap heap;
        heap.reset(4096);
        std::vector<OpenHeap::Entry> reference;
        int32_t nextSlot = 0;
        for (int step = 0; step < 1500; ++step) {
            const int op = static_cast<int>(rng() % 10);
            if ((op < 5 || reference.empty()) && nextSlot < 4096) {
                const OpenHeap::Entry e{static_cast<float>(value(rng)), nextSlot++};
                heap.push(e);
                reference.push_back(e);
                std::push_heap(reference.begin(), reference.end(), worse);
            } else if (op < 7 && !reference.empty()) {
                const OpenHeap::Entry got = heap.pop();
                std::pop_heap(reference.begin(), reference.end(), worse);
                ASSERT_EQ(got.slot, reference.back().slot);
                reference.pop_back();
            } else if (!reference.empty()) {
                // Lower one entry (or none: a rebuild after a closed cell improved), then rebuild both.
                if (op < 9) {
                    const size_t at = rng() % reference.size();
                    const float lowered = reference[at].f - static_cast<float>(rng() % 3);
                    ASSERT_EQ(heap.place(reference[at].slot), static_cast<int32_t>(at));
                    heap.lower(static_cast<int32_t>(at), lowered);
                    reference[at].f = lowered;
                }
                heap.rebuild();
                std::make_heap(reference.begin(), reference.end(), worse);
            }
            ASSERT_EQ(heap.size(), reference.size());
            const bool same = std::equal(reference.begin(), reference.end(), heap.entries().begin(),
                                         [](const OpenHeap::Entry& a, const OpenHeap::Entry& b) {
                                             return a.slot == b.slot && a.f == b.f;
                                         });
            ASSERT_TRUE(same) << "seed " << seed << " step " << step;
        }
    }
}
