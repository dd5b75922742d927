// TMXLayer: one tile layer of a tile map as a node. It keeps the layer's gids
// (flip flags in the top bits) and makes tile sprites only when asked for one
// (getTileAt), so a large map loads without thousands of nodes.
//
// Tile coordinates count columns from the left and rows from the TOP, as the
// map file does; the node's own space has y up, so tile (x, y) is drawn with its
// bottom-left corner at (x * tileWidth, (layerHeight - 1 - y) * tileHeight).
// Every get/set/remove with a coordinate outside the layer is logged and
// refused; nothing is ever written outside the grid.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Value.h"
#include "base/WeakPtr.h"
#include "core/Node.h"
#include "tilemap/TMXLayerInfo.h"
#include "tilemap/TMXTilesetInfo.h"

namespace engine {

class Sprite;

class TMXLayer : public Node {
public:
    using Tilesets = std::vector<std::shared_ptr<TMXTilesetInfo>>;

    static TMXLayer* create(const TMXLayerInfo& info, const Tilesets& tilesets, const Size& mapTileSize);
    bool initWithInfo(const TMXLayerInfo& info, const Tilesets& tilesets, const Size& mapTileSize);

    const std::string& getLayerName() const { return _layerName; }
    void setLayerName(const std::string& name) { _layerName = name; }
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _mapTileSize; }
    const ValueMap& getProperties() const { return _properties; }
    // Value::Null when the layer has no such property.
    Value getProperty(const std::string& name) const;
    // Raw gids with their flags, row by row from the top-left.
    const std::vector<uint32_t>& getTiles() const { return _tiles; }
    const Tilesets& getTilesets() const { return _tilesets; }
    // The tile set of the layer's first non-empty tile (or the map's first set).
    TMXTilesetInfo* getTileSet() const;

    // The gid at a tile coordinate without its flip flags (0 when empty or refused);
    // the flags are stored in `flags` when it is given.
    uint32_t getTileGIDAt(const Vec2& tileCoord, uint32_t* flags = nullptr) const;
    // Sets a tile; `gid` may carry flip flags in its top bits. A gid no tile set covers
    // is stored (the grid is the game's data) but gets no sprite.
    void setTileGID(uint32_t gid, const Vec2& tileCoord);
    void setTileGID(uint32_t gid, const Vec2& tileCoord, uint32_t flags);
    void removeTileAt(const Vec2& tileCoord);
    // The tile's sprite, made on first request as a child of the layer (tile set image,
    // the tile's rect, flips applied); null for an empty tile, a gid without a tile set
    // or a coordinate outside the layer. Setting or removing the tile updates it.
    Sprite* getTileAt(const Vec2& tileCoord);
    // Tile sprites made so far (still children of the layer).
    size_t getTileSpriteCount() const;
    // True when the tile at `index` of getTiles() is drawn by a sprite of its own (a child).
    bool hasTileSprite(size_t index) const { return cachedSprite(static_cast<long>(index)) != nullptr; }
    // The tile set covering a raw gid (flags ignored), or null.
    const TMXTilesetInfo* tilesetForGid(uint32_t gid) const { return tilesetFor(gid); }
    // Bottom-left corner of the tile in the layer's space.
    Vec2 getPositionAt(const Vec2& tileCoord) const;

protected:
    TMXLayer() = default;
    // Index of the tile in _tiles, or -1 (logged with `operation`) when outside.
    long tileIndex(const Vec2& tileCoord, const char* operation) const;
    const TMXTilesetInfo* tilesetFor(uint32_t gid) const;
    // The cached sprite of a tile while it is still our child, else null.
    Sprite* cachedSprite(long index) const;
    void applyTileLook(Sprite* sprite, long index, uint32_t raw, bool retexture);
    void dropSprite(long index);

    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    int _width = 0, _height = 0;
    ValueMap _properties;
    std::vector<uint32_t> _tiles;
    Tilesets _tilesets;
    std::unordered_map<long, WeakPtr<Sprite>> _sprites;
};

}  // namespace engine
