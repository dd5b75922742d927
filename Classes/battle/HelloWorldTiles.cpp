// Tile geometry of the battle map: 50-pixel tiles, rows counted from the top
// while world y grows upwards; footprints on the deco layer; the path grid;
// whether a spot is free and whether a blocked tile lies between two points.
#include <cmath>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/WorldPieces.h"
#include "common/GameManager.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

// Soil gids that block movement.
struct GidRange {
    int first, last;
};
const GidRange kSoilBlocks[] = {{141, 145}, {151, 155}, {161, 163}};

// Whole tiles of a map side (maps always have whole sizes; truncation is what forms a tile index).
int tilesOf(float side) { return static_cast<int>(side); }

bool blockedInGrid(const Vec2& tile) {
    const int x = int(tile.x), y = int(tile.y);
    return x >= 0 && y >= 0 && x < GameManager::kMaxMapTiles && y < GameManager::kMaxMapTiles &&
           GameManager::getInstance()->tileState[x][y] > 0;
}

bool insideLayer(TMXLayer* layer, const Vec2& tile) {
    if (!layer) return false;
    const Size& s = layer->getLayerSize();
    return tile.x >= 0 && tile.y >= 0 && tile.x < s.width && tile.y < s.height;
}

}  // namespace

bool HelloWorld::isSoilBlock(int gid) {
    for (const GidRange& r : kSoilBlocks)
        if (gid >= r.first && gid <= r.last) return true;
    return false;
}

Vec2 HelloWorld::getPositionFromTileCoordinate(int x, int y) {
    const int h = theMap ? tilesOf(theMap->getMapSize().height) : 0;
    return Vec2(float(x * kTileSize + kTileSize / 2), float((h - y - 1) * kTileSize + kTileSize / 2));
}

Vec2 HelloWorld::getPositionFromTileCoordinate(Vec2 tile) {
    return getPositionFromTileCoordinate(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

Vec2 HelloWorld::getCoordinateFromPosition(Vec2 pos) { return getCoordinateFromPosition(pos, theMap); }

Vec2 HelloWorld::getCoordinateFromPosition(Vec2 pos, TMXTiledMap* map) {
    if (!map) return Vec2::ZERO;
    const int w = tilesOf(map->getMapSize().width), h = tilesOf(map->getMapSize().height);
    int x = static_cast<int>(std::floor(pos.x / kTileSize));
    int y = static_cast<int>(std::floor((float(h * kTileSize) - pos.y) / kTileSize));
    x = std::max(0, std::min(x, w - 1));
    y = std::max(0, std::min(y, h - 1));
    return Vec2(float(x), float(y));
}

Rect HelloWorld::tileRectFromTileCoords(Vec2 tile, TMXTiledMap* map) {
    if (!map) return Rect();
    const int h = tilesOf(map->getMapSize().height);
    const Vec2 origin = map->getPosition();
    return Rect(tile.x * kTileSize + origin.x, (float(h) - tile.y - 1) * kTileSize + origin.y, float(kTileSize),
                float(kTileSize));
}

int HelloWorld::getTileGIDAt(TMXLayer* layer, Vec2 tile) {
    if (tile.x < 0 || tile.y < 0) return -1;
    // Beyond the layer or without one: the same answer as a negative coordinate, never a read outside the grid.
    if (!insideLayer(layer, tile)) return -1;
    return static_cast<int>(layer->getTileGIDAt(Vec2(std::floor(tile.x), std::floor(tile.y))));
}

void HelloWorld::setTileGID(TMXLayer* layer, int gid, Vec2 tile) {
    if (!insideLayer(layer, tile) || gid < 0) {
        log("invalied position");
        return;
    }
    layer->setTileGID(static_cast<uint32_t>(gid), Vec2(std::floor(tile.x), std::floor(tile.y)));
}

bool HelloWorld::isHighWay(int gid) { return worldPieces::isHighWayGid(gid); }
bool HelloWorld::isFregile(int gid) { return worldPieces::isFregileGid(gid); }

int HelloWorld::getTileAtPosition(Vec2 pos, int tag, TMXTiledMap* map) {
    if (!map) return 5;
    const Vec2 origin = map->getPosition();
    const float w = float(tilesOf(map->getMapSize().width) * kTileSize);
    const float h = float(tilesOf(map->getMapSize().height) * kTileSize);
    if (pos.x < origin.x || pos.x > origin.x + w || pos.y < origin.y || pos.y > origin.y + h) return 5;
    auto* layer = dynamic_cast<TMXLayer*>(map->getChildByTag(tag));
    return getTileGIDAt(layer, getCoordinateFromPosition(pos - origin, map));
}

void HelloWorld::setOccupy(Vec2 pos, int width, int height, bool occupy) {
    const Vec2 first = getCoordinateFromPosition(pos, theMap);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) setTileGID(decoLayer, occupy ? 48 : 0, Vec2(first.x + i, first.y + j));
}

bool HelloWorld::isOccupied(Vec2 tile) {
    GameManager* gm = GameManager::getInstance();
    const int x = static_cast<int>(tile.x), y = static_cast<int>(tile.y);
    // Off the map (or the grid) nothing can stand: count it as blocked rather than read outside the grid.
    if (tile.x < 0 || tile.y < 0 || x >= GameManager::kMaxMapTiles || y >= GameManager::kMaxMapTiles ||
        float(x) >= gm->mapSize.width || float(y) >= gm->mapSize.height)
        return true;
    return gm->tileState[x][y] > 0;
}

void HelloWorld::resetPathState() {
    if (!theMap) return;
    GameManager* gm = GameManager::getInstance();
    const int w = tilesOf(theMap->getMapSize().width), h = tilesOf(theMap->getMapSize().height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vec2 tile{float(x), float(y)};
            const bool blocked =
                (decoLayer && isDecoBlock(getTileGIDAt(decoLayer, tile))) || isSoilBlock(getTileGIDAt(soilLayer, tile));
            gm->setPathState(x, y, blocked ? 1 : 0);
        }
    }
}

bool HelloWorld::isInScreen(Vec2 pos) {
    const Vec2 p = getPosition();
    const float s = layerScale;
    const Rect screen(-(p.x + 150) / s, -(p.y + 150) / s, (size.width + 200) / s, (size.height + 200) / s);
    return screen.containsPoint(pos);
}

void HelloWorld::checkVisibilityForInScreen() {
    if (gameMode != kNormalMode && gameMode != kHardMode) return;
    for (auto* list : {&mutualArray, &heroArray, &enemyArray}) {
        for (EnemyBase* unit : *list) {
            unit->isInScreen = isInScreen(unit->getPosition());
            unit->checkVisible();
        }
    }
}

bool HelloWorld::isThisSpotAvailable(Vec2 tile) {
    if (!isCoordinateValid(tile)) return false;
    if (decoLayer && isDecoBlock(getTileGIDAt(decoLayer, tile))) return false;
    return !isSoilBlock(getTileGIDAt(soilLayer, tile));
}

bool HelloWorld::isThisSpotAvailable(Movable* unit) {
    if (!unit) return false;
    const Vec2 at = unit->getPosition();
    for (const auto* list : {&heroArray, &enemyArray})
        for (EnemyBase* other : *list)
            if (other != unit && other->getPosition() == at) return false;
    return isThisSpotAvailable(getCoordinateFromPosition(at));
}

bool HelloWorld::isBlockExistBetween(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    if (d.x == 0 && d.y == 0) return false;
    const float angle = std::atan2(d.y, d.x);
    // An axis the line does not move along gets an exact zero step: the rounding of cos(90)
    // would otherwise count as having passed the end at once and skip every vertical line.
    const Vec2 step(d.x == 0 ? 0.0f : float(kTileSize) * std::cos(angle),
                    d.y == 0 ? 0.0f : float(kTileSize) * std::sin(angle));
    auto passed = [](float s, float limit) { return limit < 0 ? s < limit : s > limit; };
    Vec2 s;
    const int maxSteps = int(d.length() / float(kTileSize)) + 2;
    for (int i = 0; i < maxSteps; ++i) {
        s = s + step;
        if (passed(s.x, d.x) || passed(s.y, d.y)) return false;
        if (blockedInGrid(getCoordinateFromPosition(from + s))) return true;
    }
    return false;
}
