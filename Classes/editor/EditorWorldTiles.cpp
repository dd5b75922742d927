// Tile geometry of the editor map: 50-pixel tiles, rows counted from the top
// while world y grows upwards; the tile tag every placed object carries; the
// occupancy record on the hidden "deco" layer; the shared path grid.
//
// Every tile access is checked: a tile outside the edited map, the template
// or the brush grid is never read or written (the camera can show 600 pixels
// below the map, so strokes reach outside it).
#include <cmath>

#include "base/Log.h"
#include "common/GameManager.h"
#include "editor/EditorWorld.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

// Path states the editor writes: a blocking tile, and every other one.
constexpr int kPathBlocked = 111, kPathOpen = 101;

bool insideLayer(const TMXLayer* layer, const Vec2& tile) {
    if (!layer) return false;
    const Size& s = layer->getLayerSize();
    return tile.x >= 0 && tile.y >= 0 && tile.x < s.width && tile.y < s.height;
}

}  // namespace

Vec2 EditorWorld::getPositionFromTileCoordinate(int x, int y) const {
    const int h = theMap ? int(theMap->getMapSize().height) : 0;
    return Vec2(float(x * kTileSize + kTileSize / 2), float((h - y - 1) * kTileSize + kTileSize / 2));
}

Vec2 EditorWorld::getCoordinateFromPosition(Vec2 pos) const { return getCoordinateFromPosition(pos, theMap); }

Vec2 EditorWorld::getCoordinateFromPosition(Vec2 pos, TMXTiledMap* map) {
    const float h = map ? map->getMapSize().height : 0;
    return Vec2(std::floor(pos.x / kTileSize), std::floor((h * kTileSize - pos.y) / kTileSize));
}

bool EditorWorld::isInGrid(int x, int y) const {
    return x >= 0 && y >= 0 && x < mapSizeWidth && y < mapSizeHeight && x < kGridTiles && y < kGridTiles &&
           float(x) < mapSize.width && float(y) < mapSize.height;
}

int EditorWorld::tileTag(Vec2 tile) const { return int(tile.x + tile.y * float(mapSizeWidth)); }

Vec2 EditorWorld::tileOfTag(int tag) const {
    if (tag < 0 || mapSizeWidth <= 0) return Vec2(-1, -1);
    return Vec2(float(tag % mapSizeWidth), float(tag / mapSizeWidth));
}

int EditorWorld::getDecoGid(Vec2 tile) const {
    if (!insideLayer(decoLayer, tile)) return kFreeGid;
    return int(decoLayer->getTileGIDAt(tile));
}

bool EditorWorld::setDecoGid(Vec2 tile, int gid) {
    if (!decoLayer) return false;  // a template without the layer records nothing (logged at set-up)
    if (!insideLayer(decoLayer, tile) || !isInGrid(tile)) {
        log("EditorWorld::setDecoGid: tile %d,%d is off the map; deco gid %d refused", int(tile.x), int(tile.y), gid);
        return false;
    }
    decoLayer->setTileGID(uint32_t(gid), tile);
    return true;
}

void EditorWorld::setOccupy(Vec2 pos, int width, int height, bool occupy) {
    const Vec2 first = getCoordinateFromPosition(pos);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            setDecoGid(first + Vec2(float(i), float(j)), occupy ? kBuildingGid : kFreeGid);
}

void EditorWorld::setOccupy(Vec2 pos, int width, int height, bool occupy, EnemyBase* building) {
    setOccupy(pos, width, height, occupy);
    if (!building) return;
    building->buildingStartCoordinate = getCoordinateFromPosition(pos);
    building->buildingOccupySize = Size(float(width), float(height));
}

void EditorWorld::resetPathState() {
    if (!theMap) return;
    TMXLayer* stage = theMap->getLayer("stage");
    if (!stage) return;
    GameManager* gm = GameManager::getInstance();
    const int w = int(stage->getLayerSize().width), h = int(stage->getLayerSize().height);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const Vec2 tile{float(x), float(y)};
            const int gid = int(stage->getTileGIDAt(tile));
            if (gid == 0) continue;
            const bool blocking = !isWay(gid) || (decoLayer && isDecoBlock(getDecoGid(tile)));
            gm->setPathState(x, y, blocking ? kPathBlocked : kPathOpen);
        }
    }
}
