// Fog of war: the grid of 100-pixel cells over the map, row 0 at the bottom.
#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"

using namespace engine;

void HelloWorld::buildFogGrid() {
    fogMapSize = Size(float(mapWidth / Fog::kCellSize), float(mapHeight / Fog::kCellSize));
    // Only mode 0 shows fog; elsewhere the cells wait out of sight.
    const bool shown = GameManager::getInstance()->nextScene == 0;
    for (int y = 0; y < mapHeight; y += Fog::kCellSize) {
        for (int x = 0; x < mapWidth; x += Fog::kCellSize) {
            Fog* fog = Fog::create();
            if (!fog) continue;
            fogArray.pushBack(fog);
            batch->addChild(fog, 100);
            fog->coordinate = Vec2(float(x), float(y));
            fog->setPosition(shown ? Vec2(float(x + Fog::kCellSize / 2), float(y + Fog::kCellSize / 2))
                                   : Vec2(-500, -500));
        }
    }
}

void HelloWorld::linkFogNeighbours() {
    const int width = static_cast<int>(fogMapSize.width), height = static_cast<int>(fogMapSize.height);
    // A map whose side is not a whole number of cells has a partial row or column of cells beyond the grid.
    const int stride = (mapWidth + Fog::kCellSize - 1) / Fog::kCellSize;
    auto cellAt = [&](int c, int r) -> Fog* {
        if (c < 0 || r < 0 || c >= width || r >= height) return nullptr;
        return fogArray.at(static_cast<size_t>(r * stride + c));
    };
    for (size_t n = 0; n < fogArray.size(); ++n) {
        Fog* fog = fogArray.at(n);
        const int c = int(n) % stride, r = int(n) / stride;
        fog->adjacentFogs.clear();
        fog->farFogs.clear();
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if ((i || j) && cellAt(c + i, r + j)) fog->adjacentFogs.push_back(cellAt(c + i, r + j));
        for (int i = -1; i <= 1; ++i) {
            if (Fog* f = cellAt(c + i, r + 2)) fog->farFogs.push_back(f);
            if (Fog* f = cellAt(c + i, r - 2)) fog->farFogs.push_back(f);
        }
        for (int j = -1; j <= 1; ++j) {
            if (Fog* f = cellAt(c + 2, r + j)) fog->farFogs.push_back(f);
            if (Fog* f = cellAt(c - 2, r + j)) fog->farFogs.push_back(f);
        }
    }
}
