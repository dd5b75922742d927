// TMXLayerInfo: a tile layer as read from the map file: its name, size in
// tiles, look and the raw gids (flip flags kept) row by row from the top-left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {

struct TMXLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Vec2 offset;
    ValueMap properties;
    std::vector<uint32_t> tiles;
};

}  // namespace engine
