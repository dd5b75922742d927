// A* per query: our AStar against Boost Graph's astar_search on the same
// 100 x 100 grids (open, 30 % walls with a fixed seed, a maze), the same eight
// neighbours, step costs and squared-distance estimate, and the same queries.
// Every query must reach its goal in both before anything is timed. Run:
// build/bench/bench/bench_astar (make bench). The last line gives, per grid,
// Boost's time per query divided by ours, from rounds that alternate the two
// so that a busy machine slows both alike.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "units/AStar.h"

namespace {

constexpr int N = 100;

struct Grid {
    const char* name;
    std::vector<int> weight;  // 1 free, 4 wall
};

Grid openGrid() { return {"open", std::vector<int>(N * N, 1)}; }

Grid randomGrid() {
    Grid g{"walls30", std::vector<int>(N * N, 1)};
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> pct(0, 99);
    for (auto& w : g.weight) w = pct(rng) < 30 ? 4 : 1;
    return g;
}

Grid mazeGrid() {
    // Horizontal walls every fourth row with one gap, alternating sides.
    Grid g{"maze", std::vector<int>(N * N, 1)};
    for (int y = 3; y < N; y += 4) {
        int gap = (y / 4) % 2 ? 1 : N - 2;
        for (int x = 0; x < N; ++x)
            if (x != gap) g.weight[x + y * N] = 4;
    }
    return g;
}

struct Query {
    int sx, sy, gx, gy;
};

std::vector<Query> queries(const Grid& grid) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> c(0, N - 1);
    std::vector<Query> qs;
    while (qs.size() < 64) {
        Query q{c(rng), c(rng), c(rng), c(rng)};
        if (grid.weight[q.sx + q.sy * N] == 1 && grid.weight[q.gx + q.gy * N] == 1) qs.push_back(q);
    }
    return qs;
}

void load(AStar* finder, const Grid& grid) {
    finder->setMap(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) finder->setPathState(x, y, grid.weight[x + y * N]);
}

// ---- Boost peer
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

Graph buildGraph(const Grid& grid) {
    Graph g(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            for (int i = 0; i < 8; ++i) {
                int nx = x + AStar::DIRECTION[i][0], ny = y + AStar::DIRECTION[i][1];
                if (nx < 0 || ny < 0 || nx >= N || ny >= N) continue;
                int w = grid.weight[nx + ny * N];
                if (w == 4) continue;
                boost::add_edge(x + y * N, nx + ny * N, AStar::DISTANCE[i] * static_cast<float>(w), g);
            }
    return g;
}

struct SquaredDistance : boost::astar_heuristic<Graph, float> {
    explicit SquaredDistance(Vertex goal) : gx(static_cast<int>(goal) % N), gy(static_cast<int>(goal) / N) {}
    float operator()(Vertex v) const {
        int dx = static_cast<int>(v) % N - gx, dy = static_cast<int>(v) / N - gy;
        return static_cast<float>(dx * dx) + static_cast<float>(dy * dy);
    }
    int gx, gy;
};

struct FoundGoal {};
struct GoalVisitor : boost::default_astar_visitor {
    explicit GoalVisitor(Vertex goal) : goal(goal) {}
    void examine_vertex(Vertex u, const Graph&) {
        if (u == goal) throw FoundGoal();
    }
    Vertex goal;
};

struct BoostFinder {
    explicit BoostFinder(const Grid& grid) : g(buildGraph(grid)), pred(N * N), dist(N * N) {}
    // The route's length in cells, 0 when the goal was not reached.
    size_t route(const Query& q) {
        Vertex s = q.sx + q.sy * N, t = q.gx + q.gy * N;
        bool found = false;
        try {
            boost::astar_search(g, s, SquaredDistance(t),
                                boost::predecessor_map(pred.data()).distance_map(dist.data()).visitor(GoalVisitor(t)));
        } catch (const FoundGoal&) {
            found = true;
        }
        if (!found) return 0;
        size_t len = 1;
        for (Vertex v = t; v != s && pred[v] != v; v = pred[v]) ++len;
        return len;
    }
    Graph g;
    std::vector<Vertex> pred;
    std::vector<float> dist;
};

const Grid& gridFor(int index) {
    static const Grid grids[] = {openGrid(), randomGrid(), mazeGrid()};
    return grids[index];
}
constexpr int kGrids = 3;

// Ours reached the goal: the route ends there and is more than the start alone.
bool found(const std::vector<Cell*>& route, const Query& q) {
    return route.size() > 1 && route.back()->getX() == q.gx && route.back()->getY() == q.gy;
}

// Empty when every query reaches its goal in both finders, else which one did not.
std::string checkQueries(AStar* finder, BoostFinder& peer, const Grid& grid, const std::vector<Query>& qs) {
    for (const Query& q : qs) {
        char why[120];
        if (!found(finder->findPath(q.sx, q.sy, q.gx, q.gy), q)) {
            std::snprintf(why, sizeof why, "%s: no route from (%d, %d) to (%d, %d)", grid.name, q.sx, q.sy, q.gx, q.gy);
            return why;
        }
        if (peer.route(q) == 0) {
            std::snprintf(why, sizeof why, "%s: Boost found no route from (%d, %d) to (%d, %d)", grid.name, q.sx, q.sy,
                          q.gx, q.gy);
            return why;
        }
    }
    return "";
}

struct Finders {
    explicit Finders(const Grid& grid) : finder(AStar::create()), peer(grid), qs(queries(grid)) {
        finder->retain();
        load(finder, grid);
        error = checkQueries(finder, peer, grid, qs);
    }
    ~Finders() { finder->release(); }
    AStar* finder;
    BoostFinder peer;
    std::vector<Query> qs;
    std::string error;
};

void BM_AStar(benchmark::State& state) {
    const Grid& grid = gridFor(static_cast<int>(state.range(0)));
    Finders f(grid);
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = f.qs[i++ % f.qs.size()];
        benchmark::DoNotOptimize(f.finder->findPath(q.sx, q.sy, q.gx, q.gy).size());
    }
    state.SetLabel(grid.name);
}

void BM_BoostAStar(benchmark::State& state) {
    const Grid& grid = gridFor(static_cast<int>(state.range(0)));
    Finders f(grid);
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f.peer.route(f.qs[i++ % f.qs.size()]));
    state.SetLabel(grid.name);
}

BENCHMARK(BM_AStar)->DenseRange(0, kGrids - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostAStar)->DenseRange(0, kGrids - 1)->Unit(benchmark::kMicrosecond);

// The summary: per grid, rounds of all queries alternating ours and Boost's, the
// per-query time of each and their ratio (Boost's time over ours; above 1 we are faster).
int printSummary() {
    using clock = std::chrono::steady_clock;
    std::string line = "bench_astar:";
    int failures = 0;
    for (int k = 0; k < kGrids; ++k) {
        const Grid& grid = gridFor(k);
        Finders f(grid);
        if (!f.error.empty()) {
            std::printf("bench_astar: %s\n", f.error.c_str());
            ++failures;
            continue;
        }
        const int rounds = 30;
        double ours = 0, boost = 0;
        for (int r = 0; r < rounds; ++r) {
            auto t0 = clock::now();
            for (auto& q : f.qs) benchmark::DoNotOptimize(f.finder->findPath(q.sx, q.sy, q.gx, q.gy).size());
            auto t1 = clock::now();
            for (auto& q : f.qs) benchmark::DoNotOptimize(f.peer.route(q));
            auto t2 = clock::now();
            ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
            boost += std::chrono::duration<double, std::micro>(t2 - t1).count();
        }
        const double n = double(rounds) * double(f.qs.size());
        char part[160];
        std::snprintf(part, sizeof part, " %s %.1f us/query vs Boost %.1f (x%.2f);", grid.name, ours / n, boost / n,
                      boost / ours);
        line += part;
    }
    std::printf("%s\n", line.c_str());
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const int failures = printSummary();
    benchmark::Shutdown();
    return failures ? 1 : 0;
}
