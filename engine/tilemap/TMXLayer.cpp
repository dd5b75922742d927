/*
 * Holds a tile layer as a row-major grid of raw cells, each a gid combined with its flip flags,
 * and makes a sprite for a cell only when getTileAt asks for it. The grid is the truth; _sprites
 * is a cache of weak pointers, while the node tree holds the sprites as children. Edits write the
 * grid first, then restyle or drop a sprite that already exists. Coordinates coming from callers
 * pass through tileIndex, which refuses those outside the layer, except in getPositionAt.
 */
#include "tilemap/TMXLayer.h"

#include <cmath>

#include "base/Log.h"
#include "render/Sprite.h"
#include "tilemap/TMXMapInfo.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Tilesets& tilesets, const Size& mapTileSize) {
    auto* layer = new TMXLayer();
    if (!layer->initWithInfo(info, tilesets, mapTileSize)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, const Tilesets& tilesets, const Size& mapTileSize) {
    if (!Node::init()) return false;
    // Both factors are widened before multiplying, so a huge size cannot overflow int. Later
    // indexing relies on this match: a 40 x 30 layer must bring exactly 1200 cells.
    if (info.width <= 0 || info.height <= 0 ||
        info.tiles.size() != static_cast<size_t>(info.width) * static_cast<size_t>(info.height)) {
        log("TMX layer \"%s\": tile data does not match its size; refused", info.name.c_str());
        return false;
    }
    _layerName = info.name;
    _width = info.width;
    _height = info.height;
    _layerSize = Size(static_cast<float>(_width), static_cast<float>(_height));
    _mapTileSize = mapTileSize;
    _properties = info.properties;
    _tiles = info.tiles;
    _tilesets = tilesets;
    setName(info.name);
    setVisible(info.visible);
    setOpacity(info.opacity);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setPosition(info.offset);
    setContentSize(Size(_width * mapTileSize.width, _height * mapTileSize.height));
    return true;
}

Value TMXLayer::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Value::Null : it->second;
}

// Takes raw cells with flags still set as well as masked gids. The result is borrowed, not owned.
const TMXTilesetInfo* TMXLayer::tilesetFor(uint32_t gid) const { return TMXTilesetInfo::find(_tilesets, gid).get(); }

// Picks the set of the first cell in grid order that resolves, so editing tiles can change the
// answer. A layer with no such cell falls back to the first set.
TMXTilesetInfo* TMXLayer::getTileSet() const {
    for (uint32_t raw : _tiles) {
        if (const TMXTilesetInfo* set = tilesetFor(raw)) return const_cast<TMXTilesetInfo*>(set);
    }
    return _tilesets.empty() ? nullptr : _tilesets.front().get();
}

long TMXLayer::tileIndex(const Vec2& tileCoord, const char* operation) const {
    float fx = std::floor(tileCoord.x), fy = std::floor(tileCoord.y);
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    // Flooring first turns -0.5 into -1 instead of letting a cast round it to 0.
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(_width) && fy < static_cast<float>(_height))) {
        log("TMX layer \"%s\": %s at (%g, %g) is outside the %d x %d layer; refused", _layerName.c_str(), operation,
            tileCoord.x, tileCoord.y, _width, _height);
        return -1;
    }
    // With a width of 10, (3.7, 2.2) gives 2 * 10 + 3 = 23.
    return static_cast<long>(fy) * _width + static_cast<long>(fx);
}

// A result of 0 means either an empty cell or a refused coordinate.
uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoord, uint32_t* flags) const {
    if (flags) *flags = 0;
    long index = tileIndex(tileCoord, "getTileGIDAt");
    if (index < 0) return 0;
    uint32_t raw = _tiles[static_cast<size_t>(index)];
    if (flags) *flags = raw & TMXMapInfo::kFlagsMask;
    return raw & TMXMapInfo::kGidMask;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoord) {
    setTileGID(gid & TMXMapInfo::kGidMask, tileCoord, gid & TMXMapInfo::kFlagsMask);
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoord, uint32_t flags) {
    long index = tileIndex(tileCoord, "setTileGID");
    if (index < 0) return;
    gid &= TMXMapInfo::kGidMask;
    if (gid != 0 && !tilesetFor(gid)) {
        logOnce("tmx-gid:" + _layerName + ":" + std::to_string(gid),
                "TMX layer \"" + _layerName + "\": gid " + std::to_string(gid) +
                    " is not in any tile set; kept in the grid without a picture");
    }
    // An empty cell is stored as plain 0, without flags.
    uint32_t raw = gid == 0 ? 0 : (gid | (flags & TMXMapInfo::kFlagsMask));
    // Must be read before the cell is overwritten; comparing it with the new set decides whether
    // the texture changes.
    const TMXTilesetInfo* before = tilesetFor(_tiles[static_cast<size_t>(index)]);
    _tiles[static_cast<size_t>(index)] = raw;
    if (Sprite* sprite = cachedSprite(index)) {
        const TMXTilesetInfo* after = tilesetFor(raw);
        if (after) applyTileLook(sprite, index, raw, after != before);
        else dropSprite(index);
    }
}

void TMXLayer::removeTileAt(const Vec2& tileCoord) {
    long index = tileIndex(tileCoord, "removeTileAt");
    if (index < 0) return;
    _tiles[static_cast<size_t>(index)] = 0;
    dropSprite(index);
}

// A sprite that was destroyed, detached or moved to another parent counts as absent.
Sprite* TMXLayer::cachedSprite(long index) const {
    auto it = _sprites.find(index);
    if (it == _sprites.end()) return nullptr;
    Sprite* sprite = it->second.get();
    return sprite && sprite->getParent() == this ? sprite : nullptr;
}

void TMXLayer::dropSprite(long index) {
    auto it = _sprites.find(index);
    if (it == _sprites.end()) return;
    Sprite* sprite = it->second.get();
    _sprites.erase(it);
    if (sprite && sprite->getParent() == this) removeChild(sprite, true);
}

void TMXLayer::applyTileLook(Sprite* sprite, long index, uint32_t raw, bool retexture) {
    const TMXTilesetInfo* set = tilesetFor(raw);
    if (!set) return;
    if (retexture) sprite->setTexture(set->sourceImage);
    sprite->setTextureRect(set->getRectForGID(raw & TMXMapInfo::kGidMask));
    // Reverses tileIndex: 23 in a width of 10 is column 3, row 2.
    Vec2 corner = getPositionAt(Vec2(static_cast<float>(index % _width), static_cast<float>(index / _width)));
    // Diagonal flips are a transpose: a quarter turn plus a mirror, about the tile's centre.
    bool h = raw & TMXMapInfo::kFlippedHorizontally, v = raw & TMXMapInfo::kFlippedVertically;
    if (raw & TMXMapInfo::kFlippedDiagonally) {
        const Size& size = set->tileSize;
        sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        sprite->setPosition(corner + Vec2(size.width / 2, size.height / 2));
        // Diagonal alone gives 270 degrees with a mirror; diagonal plus horizontal gives 90
        // without one.
        sprite->setRotation(h ? 90.0f : 270.0f);
        sprite->setFlippedX(h == v);
        sprite->setFlippedY(false);
    } else {
        // Resets everything the diagonal branch sets, since a reused sprite may have been turned
        // before.
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(corner);
        sprite->setRotation(0);
        sprite->setFlippedX(h);
        sprite->setFlippedY(v);
    }
}

Sprite* TMXLayer::getTileAt(const Vec2& tileCoord) {
    long index = tileIndex(tileCoord, "getTileAt");
    if (index < 0) return nullptr;
    if (Sprite* sprite = cachedSprite(index)) return sprite;
    uint32_t raw = _tiles[static_cast<size_t>(index)];
    const TMXTilesetInfo* set = tilesetFor(raw);
    if (!set) return nullptr;
    Sprite* sprite = Sprite::create(set->sourceImage);
    if (!sprite) return nullptr;
    applyTileLook(sprite, index, raw, false);
    addChild(sprite, 0);
    // Replaces any stale entry left by a sprite that is gone or was moved away.
    _sprites[index] = WeakPtr<Sprite>(sprite);
    return sprite;
}

size_t TMXLayer::getTileSpriteCount() const {
    size_t n = 0;
    for (const auto& [index, sprite] : _sprites) n += cachedSprite(index) != nullptr;
    return n;
}

// Gives the cell's bottom-left corner, with row 0 at the top. In a layer 5 rows high with 32-unit
// tiles, row 0 lies at y = 128 and row 4 at 0.
Vec2 TMXLayer::getPositionAt(const Vec2& tileCoord) const {
    float x = std::floor(tileCoord.x), y = std::floor(tileCoord.y);
    return Vec2(x * _mapTileSize.width, (static_cast<float>(_height) - 1 - y) * _mapTileSize.height);
}

}  // namespace engine
