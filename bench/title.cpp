// The title screen's start, headless, on the asset pack: Title::create (its
// layout, labels, sprites and the 42 hero skeletons it makes once) with its
// first frame and one poll tick, and the whole way from the application's
// launch (search paths, sheets, texts, battle tables) to that first frame.
// Each result is printed beside the goal of launch to title under 100 ms
// headless ("goal_share"; below 1 meets it). A new player is measured (the
// name popup opens, no request leaves), so no server is needed.
// Run: build/bench/bench/bench_title.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/AppDelegate.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "storage/FileUtils.h"
#include "title/Title.h"
#include "ui/UIHelper.h"

namespace {

constexpr double kGoalMs = 100;
constexpr int kHeroFigures = 42;  // hero types 47 to 91 but 68, 69, 70

void prepareEngine() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createWithRect("bench", engine::Rect(0, 0, 2368, 1334)));
    const auto dir = std::filesystem::temp_directory_path() / "mossbrand-bench-title";
    std::filesystem::create_directories(dir);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setRootPaths({MOSSBRAND_ASSETS_DIR});
    files->setWritablePath(dir.string());
    // A new player: no request leaves.
    storeKey::set(storeKey::kPlayerName, "");
    storeKey::set(storeKey::kSavedId, "-1");
}

// A new title scene, entered and drawn once, then one tick of its poll. Null when the screen is not all there.
Title* titleFirstFrame(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = Title::scene();
    director->replaceScene(scene);
    director->mainLoop(1.0f / 60);
    Title* title = scene->getChildrenCount() ? dynamic_cast<Title*>(scene->getChildren().at(0)) : nullptr;
    if (title) title->titleUpdate(Title::kPollSeconds);
    int figures = 0;
    if (title)
        for (engine::Node* child : title->getChildren()) figures += child->getPosition() == engine::Vec2(100, -1000);
    if (!title || !engine::ui::Helper::seekNodeByName(title->titleLayer, "btnPlay") || figures != kHeroFigures ||
        !title->getChildByName("namePopup")) {
        state.SkipWithError("the title screen was not built whole (asset pack missing?)");
        return nullptr;
    }
    return title;
}

template <class Work>
void measure(benchmark::State& state, Work work) {
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!work(state)) return;
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double each = state.iterations() ? totalMs / double(state.iterations()) : 0;
    state.counters["ms"] = each;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["goal_share"] = each / kGoalMs;
}

// Title::create with its first frame and one poll tick, the rest of the launch done once before.
void BM_TitleFirstFrame(benchmark::State& state) {
    prepareEngine();
    AppDelegate app;
    app.applicationDidFinishLaunching();
    engine::Director::getInstance()->mainLoop(1.0f / 60);  // the intro's first frame
    measure(state, [](benchmark::State& s) { return titleFirstFrame(s) != nullptr; });
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_TitleFirstFrame)->Unit(benchmark::kMillisecond);

// The application's launch and the intro's first frame, then the title's first frame (the intro's
// own animation and fade left out).
void BM_LaunchToTitle(benchmark::State& state) {
    measure(state, [](benchmark::State& s) {
        prepareEngine();
        GameManager::destroyInstance();
        AppDelegate app;
        app.applicationDidFinishLaunching();
        engine::Director::getInstance()->mainLoop(1.0f / 60);  // the intro's first frame
        return titleFirstFrame(s) != nullptr;
    });
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_LaunchToTitle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
