// Map predicates the units use while moving: whether a spot is free and
// whether a blocked tile lies on the straight line between two points. Every
// index into the path grid is checked against its size first.
#include <cmath>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {
constexpr float kTile = 50;

bool insideGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < GameManager::kMaxMapTiles && y < GameManager::kMaxMapTiles;
}

bool blockedInGrid(const Vec2& tile) {
    const int x = int(tile.x), y = int(tile.y);
    return insideGrid(x, y) && GameManager::getInstance()->tileState[x][y] > 0;
}
}  // namespace

bool HelloWorld::isThisSpotAvailable(Vec2 tile) {
    if (tile.x < 0 || tile.y < 0 || tile.x >= mapSize.width || tile.y >= mapSize.height) return false;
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
    const Vec2 step(d.x == 0 ? 0.0f : kTile * std::cos(angle), d.y == 0 ? 0.0f : kTile * std::sin(angle));
    auto passed = [](float s, float limit) { return limit < 0 ? s < limit : s > limit; };
    Vec2 s;
    const int maxSteps = int(d.length() / kTile) + 2;
    for (int i = 0; i < maxSteps; ++i) {
        s = s + step;
        if (passed(s.x, d.x) || passed(s.y, d.y)) return false;
        if (blockedInGrid(getCoordinateFromPosition(from + s))) return true;
    }
    return false;
}

