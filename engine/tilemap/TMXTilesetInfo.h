// TMXTilesetInfo: one tile set of a tile map: the range of gids it covers,
// the tile size, spacing and margin, its image and the per-tile properties.
// Gids here are always without flip flags.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {

class TMXTilesetInfo {
public:
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    // Image path as found next to the map (or the external tile set), and its size in pixels.
    std::string sourceImage;
    Size imageSize;
    // Tiles in the set; 0 when neither the file nor the image size tells (the set then
    // covers every gid from firstGid on).
    uint32_t tileCount = 0;
    int columns = 0;
    // Properties of single tiles, by id inside the set (gid - firstGid).
    std::unordered_map<uint32_t, ValueMap> tileProperties;

    bool containsGid(uint32_t gid) const {
        return gid >= firstGid && (tileCount == 0 || gid - firstGid < tileCount);
    }
    // The tile's rectangle in the tile set image, origin at the image's top-left.
    Rect getRectForGID(uint32_t gid) const;
    // Fills tileCount and columns from the image size where the file did not give them.
    void deriveGridFromImage();

    using List = std::vector<std::shared_ptr<TMXTilesetInfo>>;
    // The set of `sets` (sorted by firstGid) covering `gid` (flags ignored), or null.
    static std::shared_ptr<TMXTilesetInfo> find(const List& sets, uint32_t gid);
    // The properties of that tile as a map value, or Value::Null.
    static Value propertiesFor(const List& sets, uint32_t gid);
};

}  // namespace engine
