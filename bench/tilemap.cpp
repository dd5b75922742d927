// Tile maps at the size of the largest battle stages: loading a 100 x 100 map
// with five CSV layers, and the whole-layer gid scan the path grid rebuild does
// (two layers, 10,000 tiles each) on every building change, and setting the
// opacity of every tile sprite of the cover layer (the first pass makes them).
// Run: build/bench/bench/bench_tilemap.
#include <benchmark/benchmark.h>

#include <string>

#include "MapXml.h"
#include "Summary.h"
#include "base/Ref.h"
#include "render/Sprite.h"
#include "tilemap/TMXTiledMap.h"

namespace {

constexpr int N = bench::kMapTiles;

std::string bigMap() {
    return bench::mapXml({"stage", "soil", "unit", "deco", "stage_cover"},
                         [](int layer, int x, int y) { return ((y * N + x) * 7 + layer * 13) % 200 + 1; });
}

// The big map, kept past the autorelease pool; null (the benchmark skipped) when refused.
engine::TMXTiledMap* loadRetained(benchmark::State& state) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(bigMap(), "");
    if (!map) {
        state.SkipWithError("map refused");
        return nullptr;
    }
    map->retain();
    engine::AutoreleasePool::getInstance()->clear();
    return map;
}

void BM_LoadMap(benchmark::State& state) {
    const std::string xml = bigMap();
    for (auto _ : state) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(xml, "");
        if (!map) state.SkipWithError("map refused");
        benchmark::DoNotOptimize(map);
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

void BM_ScanTwoLayers(benchmark::State& state) {
    engine::TMXTiledMap* map = loadRetained(state);
    if (!map) return;
    engine::TMXLayer* deco = map->getLayer("deco");
    engine::TMXLayer* soil = map->getLayer("soil");
    for (auto _ : state) {
        int blocked = 0;
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                engine::Vec2 c(x, y);
                uint32_t d = deco->getTileGIDAt(c);
                blocked += (d == 48 || d == 49 || soil->getTileGIDAt(c) > 140) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(blocked);
    }
    map->release();
}
BENCHMARK(BM_ScanTwoLayers)->Unit(benchmark::kMicrosecond);

void BM_OpacityOfEveryTile(benchmark::State& state) {
    engine::TMXTiledMap* map = loadRetained(state);
    if (!map) return;
    engine::TMXLayer* cover = map->getLayer("stage_cover");
    uint8_t opacity = 167;
    for (auto _ : state) {
        for (int x = 0; x < N; ++x) {
            for (int y = 0; y < N; ++y) {
                if (engine::Sprite* tile = cover->getTileAt(engine::Vec2(x, y))) tile->setOpacity(opacity);
            }
        }
        opacity = opacity == 167 ? 255 : 167;
        engine::AutoreleasePool::getInstance()->clear();
    }
    map->release();
}
BENCHMARK(BM_OpacityOfEveryTile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithSummary(argc, argv, "bench_tilemap"); }
