// A* per query: our AStar against Boost Graph's astar_search on the same
// 100 x 100 grids (open, 30 % walls with a fixed seed, a maze), the same eight
// neighbours, step costs and squared-distance estimate, and the same queries.
// Run: build/bench/bench/bench_astar (make bench). The "ratio" line printed at
// the end is Boost's time per query divided by ours.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cstdio>
#include <random>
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
    size_t route(const Query& q) {
        Vertex s = q.sx + q.sy * N, t = q.gx + q.gy * N;
        try {
            boost::astar_search(g, s, SquaredDistance(t),
                                boost::predecessor_map(pred.data()).distance_map(dist.data()).visitor(GoalVisitor(t)));
        } catch (const FoundGoal&) {
        }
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

void BM_AStar(benchmark::State& state) {
    const Grid& grid = gridFor(static_cast<int>(state.range(0)));
    AStar* finder = AStar::create();
    finder->retain();
    load(finder, grid);
    auto qs = queries(grid);
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = qs[i++ % qs.size()];
        benchmark::DoNotOptimize(finder->findPath(q.sx, q.sy, q.gx, q.gy).size());
    }
    state.SetLabel(grid.name);
    finder->release();
}

void BM_BoostAStar(benchmark::State& state) {
    const Grid& grid = gridFor(static_cast<int>(state.range(0)));
    BoostFinder finder(grid);
    auto qs = queries(grid);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(finder.route(qs[i++ % qs.size()]));
    state.SetLabel(grid.name);
}

BENCHMARK(BM_AStar)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostAStar)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Prints the per-query time of both and their ratio over all queries of each grid.
void printRatios() {
    using clock = std::chrono::steady_clock;
    for (int k = 0; k < 3; ++k) {
        const Grid& grid = gridFor(k);
        auto qs = queries(grid);
        AStar* finder = AStar::create();
        finder->retain();
        load(finder, grid);
        BoostFinder peer(grid);
        const int rounds = 20;
        auto t0 = clock::now();
        for (int r = 0; r < rounds; ++r)
            for (auto& q : qs) benchmark::DoNotOptimize(finder->findPath(q.sx, q.sy, q.gx, q.gy).size());
        auto t1 = clock::now();
        for (int r = 0; r < rounds; ++r)
            for (auto& q : qs) benchmark::DoNotOptimize(peer.route(q));
        auto t2 = clock::now();
        double ours = std::chrono::duration<double, std::micro>(t1 - t0).count() / (rounds * qs.size());
        double boost = std::chrono::duration<double, std::micro>(t2 - t1).count() / (rounds * qs.size());
        std::printf("%-8s ours %8.1f us/query  boost %8.1f us/query  ratio boost/ours %.2f\n", grid.name, ours, boost,
                    boost / ours);
        finder->release();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    benchmark::Shutdown();
    return 0;
}
