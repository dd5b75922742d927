// The map editor's world step on the shipped 70 x 70 template, headless: one
// EditorWorld::gravityUpdate with 0, 500 and 2,000 placed objects (all filed
// into their side lists first), beside the 16.7 ms of a 60 fps frame, with
// the heap allocations a step makes (the HUD clock's text, drawn anew once a
// second, counted apart). The moving minimap is redrawn every
// 0.5 s by its own interval; BM_EditorStep keeps that interval away so it
// measures the plain step, and BM_EditorMiniMapRedraw measures that redraw.
// Each case first checks its workload: the editor built on the template and
// every object filed. Run: build/bench/bench/bench_editorstep.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "Summary.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every heap allocation of the program is counted. The replacements stay out of line: inlined, GCC
// pairs the malloc() or free() inside with the other side's operator call and reports a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kTemplateTiles = 70;

void prepareEngine() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createWithRect("bench", engine::Rect(0, 0, 2368, 1334)));
    const auto dir = std::filesystem::temp_directory_path() / "mossbrand-bench-editorstep";
    std::filesystem::create_directories(dir);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setRootPaths({MOSSBRAND_ASSETS_DIR});
    files->setWritablePath(dir.string());
    for (const char* folder : {"UI", "Language", "res", "tilemap"}) files->addSearchPath(folder);
    for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
    GameManager::destroyInstance();
    LanguageManager::getInstance()->loadLanguageSheet();
    GameManager::getInstance()->nextScene = 0;
}

// The editor on the shipped template with `objects` units of both sides on distinct tiles, filed; null (the
// case skipped) when the workload is not there.
EditorWorld* editorWith(benchmark::State& state, int objects) {
    prepareEngine();
    engine::Scene* scene = EditorWorld::scene(-5, false);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(kFrame);
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    EditorWorld* world = hud ? hud->world : nullptr;
    if (!world || !world->theMap || world->mapSize.width != kTemplateTiles) {
        state.SkipWithError("the editor did not open on the 70 x 70 template (asset pack missing?)");
        return nullptr;
    }
    for (int i = 0; i < objects; ++i) {
        const int x = i % kTemplateTiles, y = i / kTemplateTiles;
        const int side = i % 2 ? Movable::kEnemySide : Movable::kPlayerSide;
        world->createUnit(1 + i % 3, side, false, world->getPositionFromTileCoordinate(x, y), "unit", 1,
                          "swordmanStand0.png");
    }
    world->gravityUpdate(kFrame);
    const size_t filed = world->heroArray.size() + world->enemyArray.size();
    if (int(filed) != objects || !world->unitsToCreateArray.empty()) {
        state.SkipWithError("the placed objects were not all filed");
        return nullptr;
    }
    return world;
}

void report(benchmark::State& state, long allocations) {
    const double steps = double(state.iterations());
    state.counters["allocs_per_step"] = steps > 0 ? double(allocations) / steps : 0;
    state.counters["frame_ms"] = kFrameMs;
}

void BM_EditorStep(benchmark::State& state) {
    EditorWorld* world = editorWith(state, int(state.range(0)));
    if (!world) return;
    long allocations = 0, clockAllocations = 0, clockTicks = 0;
    for (auto _ : state) {
        world->halfSecTimer = 1;  // the half-second minimap redraw is measured on its own
        const int tick = world->lastTick;
        const long before = g_allocations.load(std::memory_order_relaxed);
        world->gravityUpdate(kFrame);
        const long made = g_allocations.load(std::memory_order_relaxed) - before;
        // Once a second the HUD clock's text is drawn anew: counted apart.
        if (world->lastTick != tick) {
            clockAllocations += made;
            ++clockTicks;
        } else {
            allocations += made;
        }
    }
    report(state, allocations);
    state.counters["allocs_per_clock_tick"] = clockTicks ? double(clockAllocations) / double(clockTicks) : 0;
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_EditorStep)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_EditorMiniMapRedraw(benchmark::State& state) {
    EditorWorld* world = editorWith(state, int(state.range(0)));
    if (!world) return;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        world->updateMiniMapForMoving();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    report(state, allocations);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_EditorMiniMapRedraw)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithSummary(argc, argv, "bench_editorstep"); }
