// One game step on a 100 x 100 battle map with 100, 400 and 1000 units, half
// a side each: workers on the gold run, walkers crossing the map and two
// fronts of fighters (bench/world/BenchWorld.h). Each iteration is one step
// with the engine's actions advanced as in play, so swings hit and units die.
// Per case: ms per step, units alive before and after, and the share of a
// 60 fps frame that game speed 3 (three steps a frame) takes. BM_Frame runs
// whole frames of the main loop at game speed 3 instead: three steps, the
// timers and actions, and the visit of the scene (drawing order included)
// by the headless renderer. BM_LockstepStep runs the same population as a
// multiplayer stage steps it: both sides by one rule set, the map's actions and
// timers on the world's own clock, a state hash every 60 steps; it also reports
// what one state hash costs. The last line sums every case up; the budget is
// 1 ms a step for 1000 units and 0.4 ms for 400.
// Run: build/bench/bench/bench_gamestep (make bench).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "base/Ref.h"
#include "battle/HelloWorld.h"
#include "battle/StateHash.h"
#include "core/Director.h"
#include "storage/FileUtils.h"
#include "world/BenchWorld.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kStepsPerCase = 900;  // 15 s of game time: walks end, fights are won and lost

struct Summary {
    double ms;  // per step, or per frame
    int before, after;
};
// (kind, units): 0 step, 1 frame at speed 3, 2 lockstep step
std::map<std::pair<int, int>, Summary> g_summary;
int g_failures = 0;

// A case without its workload is refused, counted and makes the program fail.
void refuse(benchmark::State& state, const char* why) {
    state.SkipWithError(why);
    ++g_failures;
}
const char* const kKindNames[] = {"step", "frame", "lockstep step"};

// Builds and checks the world, times `work` per iteration and reports the case.
template <class Work>
void measure(benchmark::State& state, int kind, int stepsPerIteration, Work work) {
    const int units = static_cast<int>(state.range(0));
    std::string error;
    HelloWorld* world = benchworld::buildWorld(MOSSBRAND_ASSETS_DIR, error, kind == 1 ? 3 : 0);
    if (world) {
        benchworld::populate(world, units);
        error = benchworld::checkWorkload(world, units);
        if (kind == 2) {
            // From here on the world steps as a multiplayer stage does.
            world->isMultiplay = 1;
            world->setOwnClock(true);
            world->simRandom.seed(1);
        }
    }
    if (!error.empty()) {
        refuse(state, error.c_str());
        engine::Director::getInstance()->reset();
        return;
    }
    const benchworld::Census before = benchworld::census(world);
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        work(world);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const benchworld::Census after = benchworld::census(world);
    if (kind == 2) {
        constexpr int kHashes = 50;
        uint32_t sum = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kHashes; ++i) sum += battleStateHash(*world, true);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(sum);
        state.counters["ms_per_hash"] = ms / kHashes;
        if (world->hashLog.empty()) {
            engine::Director::getInstance()->reset();
            refuse(state, "the lockstep hashed nothing");
            return;
        }
    }
    engine::Director::getInstance()->reset();
    if (after.energy >= before.energy) {
        refuse(state, "no hit landed: the fighters never fought");
        return;
    }
    const double each = totalMs / double(state.iterations());
    state.counters[kind == 1 ? "ms_per_frame" : "ms_per_step"] = each;
    state.counters["alive_before"] = before.units;
    state.counters["alive_after"] = after.units;
    state.counters["x3_frame_share"] = each * (3.0 / stepsPerIteration) / kFrameMs;
    g_summary[{kind, units}] = {each, before.units, after.units};
}

void BM_GameStep(benchmark::State& state) {
    measure(state, 0, 1, [](HelloWorld* world) { benchworld::step(world); });
}
BENCHMARK(BM_GameStep)->Arg(100)->Arg(400)->Arg(1000)->Iterations(kStepsPerCase)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
    measure(state, 1, 3, [](HelloWorld*) { engine::Director::getInstance()->mainLoop(benchworld::kStep); });
}
BENCHMARK(BM_Frame)->Arg(1000)->Iterations(kStepsPerCase / 3)->Unit(benchmark::kMillisecond);

void BM_LockstepStep(benchmark::State& state) {
    measure(state, 2, 1, [](HelloWorld* world) {
        world->runLockstepStep(benchworld::kStep);
        engine::AutoreleasePool::getInstance()->clear();
    });
}
BENCHMARK(BM_LockstepStep)->Arg(100)->Arg(1000)->Iterations(kStepsPerCase)->Unit(benchmark::kMillisecond);

void printSummary() {
    std::string line = "bench_gamestep:";
    for (const auto& [key, s] : g_summary) {
        const auto [kind, units] = key;
        const double share = 100.0 * s.ms * (kind == 0 ? 3 : 1) / kFrameMs;  // a lockstep frame: one step
        char part[200];
        std::snprintf(part, sizeof part, " %d units %.3f ms/%s (%d->%d alive, %.1f%% of a 60 fps frame%s);", units,
                      s.ms, kKindNames[kind], s.before, s.after, share, kind == 2 ? "" : " at speed 3");
        line += part;
    }
    if (g_summary.empty()) line += " no case ran";
    if (g_failures) line += " " + std::to_string(g_failures) + " case(s) did not run";
    std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The generated stage and the settings store go to a folder of the benchmark's own.
    const auto dir = std::filesystem::temp_directory_path() / "mossbrand-bench-gamestep";
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir.string());
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return g_failures || g_summary.empty() ? 1 : 0;
}
