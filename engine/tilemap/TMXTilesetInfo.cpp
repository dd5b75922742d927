/*
 * Maps a gid to its tile set, and from there to a picture rectangle or the tile's properties.
 * Lookup strips the flip flags and gives null or Value::Null when nothing covers the gid, while
 * the rectangle code expects a gid already stripped.
 */
#include "tilemap/TMXTilesetInfo.h"

#include "tilemap/TMXMapInfo.h"

namespace engine {

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
    if (gid < firstGid || tileSize.width <= 0 || tileSize.height <= 0) return Rect::ZERO;
    uint32_t id = gid - firstGid;
    int cols = columns;
    if (cols <= 0) {
        // The last tile has no spacing after it, so one spacing is added before dividing: width
        // 68, margin 1, spacing 2 and tile width 32 give 68 / 34 = 2 columns.
        float usable = imageSize.width - 2.0f * margin + spacing;
        cols = usable > 0 ? static_cast<int>(usable / (tileSize.width + spacing)) : 1;
        if (cols <= 0) cols = 1;
    }
    uint32_t col = id % static_cast<uint32_t>(cols);
    uint32_t row = id / static_cast<uint32_t>(cols);
    return Rect(margin + col * (tileSize.width + spacing), margin + row * (tileSize.height + spacing),
                tileSize.width, tileSize.height);
}

void TMXTilesetInfo::deriveGridFromImage() {
    if (tileSize.width <= 0 || tileSize.height <= 0) return;
    if (columns <= 0 && imageSize.width > 0) {
        float usable = imageSize.width - 2.0f * margin + spacing;
        columns = usable > 0 ? static_cast<int>(usable / (tileSize.width + spacing)) : 0;
    }
    if (tileCount == 0 && columns > 0 && imageSize.height > 0) {
        float usable = imageSize.height - 2.0f * margin + spacing;
        int rows = usable > 0 ? static_cast<int>(usable / (tileSize.height + spacing)) : 0;
        if (rows > 0) tileCount = static_cast<uint32_t>(columns) * static_cast<uint32_t>(rows);
    }
}

std::shared_ptr<TMXTilesetInfo> TMXTilesetInfo::find(const List& sets, uint32_t gid) {
    gid &= TMXMapInfo::kGidMask;
    if (gid == 0) return nullptr;
    // Walking backwards over the sorted list, the first set starting at or below gid is the sole
    // candidate; a gid beyond its tileCount yields null instead of reaching an earlier set.
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if ((*it)->firstGid <= gid) return (*it)->containsGid(gid) ? *it : nullptr;
    }
    return nullptr;
}

Value TMXTilesetInfo::propertiesFor(const List& sets, uint32_t gid) {
    auto set = find(sets, gid);
    if (!set) return Value::Null;
    auto it = set->tileProperties.find((gid & TMXMapInfo::kGidMask) - set->firstGid);
    return it == set->tileProperties.end() ? Value::Null : Value(it->second);
}

}  // namespace engine
