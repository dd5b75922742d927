// Frames of a title-like screen through the desktop's SDL software renderer
// at the launch window size (1184 x 667, design 2368 x 1334): a full-screen
// picture, forty buttons with titles, thirty outlined labels, a clipped
// scroll list and two particle emitters; and a battle-like one: a map of
// 100 x 100 tiles of 50 units (most of it off screen) with 300 units and
// their health bars. 60 frames a second needs under 16.7 ms a frame (the
// frames/s counter).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "SdlRenderer.h"
#include "Summary.h"
#include "SurfaceTarget.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "render/Label.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "render/TextMetrics.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {

// Writes a w x h PNG whose pixels `paint` fills (RGBA bytes).
std::string writePicture(const std::string& path, int w, int h, void (*paint)(int x, int y, int w, int h, Uint8* p)) {
    // SDL_PIXELFORMAT_RGBA32 names a byte order, not a packed integer, so p[0] to p[3] are red,
    // green, blue and alpha on any machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows are found through the pitch, as SDL may pad a row beyond w * 4 bytes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, w, h, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

std::string writeBackdrop() {
    return writePicture("/tmp/mossbrand-bench-backdrop.png", 2368, 1334, [](int x, int y, int w, int h, Uint8* p) {
        p[0] = Uint8(x * 255 / w), p[1] = Uint8(y * 255 / h), p[2] = 128, p[3] = 255;
    });
}

// Each pixel varies with x and y: at (3, 5), 3 ^ 5 is 6 and 3 * 5 is 15, which gives red 46 and
// green 135. Alpha stays 255, so the tiles are opaque.
std::string writeTile() {
    return writePicture("/tmp/mossbrand-bench-tile.png", 50, 50, [](int x, int y, int, int, Uint8* p) {
        p[0] = Uint8(40 + (x ^ y) % 40), p[1] = Uint8(120 + (x * y) % 60), p[2] = 40, p[3] = 255;
    });
}

Scene* titleLikeScene(const std::string& backdrop) {
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create(backdrop);
    back->setAnchorPoint(Vec2());
    scene->addChild(back);
    for (int i = 0; i < 40; ++i) {
        auto* button = ui::Button::create("bench-button.png");
        button->setTitleText("Button " + std::to_string(i));
        // Eight columns and five rows: button 39 lands at (200 + 7 * 260, 300 + 4 * 150) = (2020,
        // 900), still inside the design area. i / 8 must stay an integer division to pick the row.
        button->setPosition(Vec2(200 + (i % 8) * 260, 300 + (i / 8) * 150));
        scene->addChild(button);
    }
    for (int i = 0; i < 30; ++i) {
        Label* label = Label::createWithSystemFont("Label number " + std::to_string(i), TextMetrics::kDefaultFamily, 36);
        label->enableOutline(Color4B::BLACK, 2);
        label->setPosition(Vec2(300 + (i % 3) * 700, 1100 - (i / 3) * 40));
        scene->addChild(label);
    }
    auto* list = ui::ScrollView::create();
    list->setContentSize(Size(600, 400));
    // Twenty rows at a pitch of 100 fill the 2000 units, five times the visible height of 400, so
    // most rows fall to the clipping.
    list->setInnerContainerSize(Size(600, 2000));
    list->setClippingEnabled(true);
    list->setPosition(Vec2(1700, 100));
    for (int i = 0; i < 20; ++i) {
        // Blue climbs by 5 a row to 185 at row 19; beyond 34 rows it would pass 255 and wrap.
        LayerColor* row = LayerColor::create(Color4B(60, 60, uint8_t(90 + i * 5), 255), 580, 90);
        row->setPosition(Vec2(10, float(i) * 100));
        list->getInnerContainer()->addChild(row);
    }
    scene->addChild(list);
    for (int i = 0; i < 2; ++i) {
        ParticleSystem* fire = ParticleSystem::createWithStyle(ParticleSystem::Style::FIRE, 150);
        fire->setPosition(Vec2(400 + i * 1500, 150));
        scene->addChild(fire);
    }
    return scene;
}

Scene* battleLikeScene() {
    Scene* scene = Scene::create();
    Node* world = Node::create();
    const std::string tile = writeTile();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            Sprite* t = Sprite::create(tile);
            t->setAnchorPoint(Vec2());
            t->setPosition(Vec2(x * 50.0f, y * 50.0f));
            world->addChild(t);
        }
    for (int i = 0; i < 300; ++i) {
        Sprite* unit = Sprite::create("bench-unit.png");
        // Thirty units a row, ten rows: unit 299 stands at (2520, 1190), which the shift of the
        // world below brings to (2220, 990).
        unit->setPosition(Vec2(200 + (i % 30) * 80.0f, 200 + (i / 30) * 110.0f));
        unit->setFlippedX(i % 2 == 0);
        world->addChild(unit);
        LayerColor* bar = LayerColor::create(Color4B(0, 220, 0, 255), 60, 8);
        // -30 is half the bar's width of 60.
        bar->setPosition(unit->getPosition() + Vec2(-30, 40));
        world->addChild(bar);
    }
    // The view then spans x 300 to 2668 and y 200 to 1534 of the world, which touches 48 x 27 =
    // 1,296 of the 10,000 tiles.
    world->setPosition(Vec2(-300, -200));  // the camera
    scene->addChild(world);
    return scene;
}

// The scene is built only once the view, design size and renderer are set. The library may call
// this several times while it settles the iteration count, so each call starts from a reset
// director. The director holds the address of a local renderer, hence the reset on both ways out.
void runFrames(benchmark::State& state, Scene* (*build)()) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::createWithRect("Mossbrand", Rect(0, 0, 1184, 667)));
    // The window is exactly half the design size on both axes, so the whole design area shows at a
    // scale of 0.5.
    director->getOpenGLView()->setDesignResolutionSize(2368, 1334, ResolutionPolicy::FIXED_HEIGHT);
    desktop::SurfaceTarget target(1184, 667);
    desktop::SdlRenderer renderer(target);
    director->setRenderer(&renderer);
    director->runWithScene(build());
    // Two seconds of game time, spent before the timed loop.
    for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60);  // warm caches and particles
    if (renderer.nodesLastFrame() == 0) {
        state.SkipWithError("the scene drew no node");
        director->reset();
        return;
    }
    double drawMs = 0;
    // The library times the whole main loop pass, while drawMs adds up only the renderer's own
    // figure; the gap between them is the cost of everything else in a frame.
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        drawMs += renderer.lastDrawMilliseconds();
    }
    // kIsRate divides by the measured time, which is CPU time here as UseRealTime is not asked
    // for: 300 frames in 2.5 s give 120.
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_ms"] = drawMs / double(state.iterations());
    state.counters["nodes"] = double(renderer.nodesLastFrame());
    director->reset();
}

void BM_TitleLikeFrame(benchmark::State& state) {
    // The picture is written anew on each call, but outside the timed loop. The lambda captures
    // nothing, so it converts to the plain function pointer runFrames takes.
    runFrames(state, [] { return titleLikeScene(writeBackdrop()); });
}
BENCHMARK(BM_TitleLikeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BattleLikeFrame(benchmark::State& state) { runFrames(state, battleLikeScene); }
BENCHMARK(BM_BattleLikeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return bench::runWithSummary(argc, argv, "bench_desktop_render"); }
