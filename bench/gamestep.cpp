// One game step and one fog plus minimap refresh on a 100 x 100 battle map
// with 100, 400 and 1000 units, half on each side: workers gathering gold,
// soldiers walking across the map and soldiers fighting in the middle.
// Each result carries its share of the 16.7 ms frame at 60 fps, counting the
// three steps a frame of game speed 3 ("x3_frame_share"; below 1 fits).
// Run: build/bench/bench/bench_gamestep.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "MapXml.h"
#include "base/Ref.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/GameManager.h"
#include "core/Scene.h"
#include "storage/FileUtils.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kStage = 7;

// Soil everywhere and a few groves of trees for the paths to go around.
std::string mapXML() {
    return bench::mapXml({"soil", "stage", "deco", "unit"}, [](int layer, int x, int y) {
        if (layer == 0) return 1;
        if (layer == 2 && x % 17 == 5 && y % 13 < 4) return 49;
        return 0;
    });
}

// A headless engine and a built stage on the generated map.
HelloWorld* buildWorld() {
    static bool ready = false;
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithRect("bench", engine::Rect(0, 0, 2368, 1334)));
    if (!ready) {
        const auto dir = std::filesystem::temp_directory_path() / "mossbrand-bench-gamestep";
        std::filesystem::create_directories(dir);
        char name[32];
        std::snprintf(name, sizeof name, "stage%d.tmx", kStage);
        std::ofstream(dir / name) << mapXML();
        engine::FileUtils::getInstance()->setRootPaths({dir.string()});
        ready = true;
    }
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = 0;
    engine::Scene* scene = HelloWorld::scene(kStage, 0, false);
    director->replaceScene(scene);
    director->mainLoop(1.0f / 60);
    return gm->getWorld();
}

// `units` objects, half a side each: 30 % workers at gold mines, 40 % walkers, 30 % fighters.
void populate(HelloWorld* world, int units) {
    GameManager* gm = GameManager::getInstance();
    std::mt19937 rng(units);
    std::uniform_real_distribution<float> anywhere(100, 4900);
    auto make = [&](int type, int side, engine::Vec2 at) {
        return world->createUnit(type, side, gm->isThisBuilding(type), at, gm->getUnitName(type), 1,
                                 world->getSpriteNameForUnit(type));
    };
    EnemyBase* castles[2] = {make(7, 0, {600, 600}), make(7, 1, {4400, 4400})};
    EnemyBase* mines[2] = {make(11, 2, {1000, 600}), make(11, 2, {4000, 4400})};
    for (int side = 0; side < 2; ++side) {
        const int count = units / 2;
        for (int i = 0; i < count; ++i) {
            const int kind = i * 10 / count;  // 0-2 workers, 3-6 walkers, 7-9 fighters
            if (kind < 3) {
                EnemyBase* worker = make(0, side, castles[side]->getPosition() + engine::Vec2(float(i % 20) * 20, 200));
                if (worker && mines[side]) worker->gatherGold(mines[side]);
            } else if (kind < 7) {
                EnemyBase* walker = make(1, side, {anywhere(rng), anywhere(rng)});
                if (walker) {
                    walker->moveFlagPos = engine::Vec2(anywhere(rng), anywhere(rng));
                    walker->unitAct = 1;
                }
            } else {
                const float x = 2500 + (side ? 150.0f : -150.0f) + float(i % 10) * 15;
                EnemyBase* fighter = make(side ? 23 : 1, side, {x, 2300 + float(i % 30) * 15});
                if (fighter) fighter->attackDdangTo(engine::Vec2(2500, 2500));
            }
        }
    }
    world->gravityUpdateHandler(1.0f / 60);  // files them into the side lists
}

// Times `work` on a populated world each iteration and reports its share of a frame run `perFrame` times.
template <class Work>
void measure(benchmark::State& state, int perFrame, Work work) {
    HelloWorld* world = buildWorld();
    if (!world) {
        state.SkipWithError("no world");
        return;
    }
    populate(world, int(state.range(0)));
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        work(world);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double each = state.iterations() ? totalMs / double(state.iterations()) : 0;
    state.counters["ms"] = each;
    state.counters["frame_ms"] = kFrameMs;
    state.counters["x3_frame_share"] = each * perFrame / kFrameMs;
    state.counters["units_left"] = double(world->heroArray.size() + world->enemyArray.size());
    engine::Director::getInstance()->reset();
}

void BM_GameStep(benchmark::State& state) {
    measure(state, 3, [](HelloWorld* world) { world->gravityUpdateHandler(1.0f / 60); });
}
BENCHMARK(BM_GameStep)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the half-second timer adds: the fog update (with its static minimap redraw) and the moving minimap.
void BM_FogAndMiniMap(benchmark::State& state) {
    measure(state, 1, [](HelloWorld* world) {
        world->updateFog();
        world->updateMiniMapForMoving();
    });
}
BENCHMARK(BM_FogAndMiniMap)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
