#include <cmath>

#include "base/Log.h"
#include "common/GameManager.h"
#include "units/AStar.h"

using namespace engine;

namespace {
// Inside both the map of the current stage and the fixed grid; the comparisons
// with the map size are made in float, as the map size is.
bool insideMap(const Size& mapSize, float x, float y) {
    return x >= 0 && y >= 0 && x < mapSize.width && y < mapSize.height && x < GameManager::kMaxMapTiles &&
           y < GameManager::kMaxMapTiles;
}
}  // namespace

void GameManager::setPathState(int x, int y, int state) {
    if (!insideMap(mapSize, float(x), float(y))) return;
    tileState[x][y] = static_cast<char>(state);
    if (astar) astar->setPathState(x, y, state > 0 ? 4 : 1);
}

PointArray* GameManager::getPath(Vec2 startTile, Vec2 goalTile) {
    const int sx = static_cast<int>(startTile.x), sy = static_cast<int>(startTile.y);
    const int gx = static_cast<int>(goalTile.x), gy = static_cast<int>(goalTile.y);
    ++getPathCall;
    if (!astar || !insideMap(mapSize, float(sx), float(sy)) || !insideMap(mapSize, float(gx), float(gy))) {
        log("invalidate position!");
        return PointArray::create(0);
    }
    const std::vector<Cell*>& cells = astar->findPath(sx, sy, gx, gy);
    PointArray* points = PointArray::create(cells.size());
    if (cells.size() <= 1) return points;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        points->addControlPoint(Vec2(float((*it)->getX()), float((*it)->getY())));
    return points;
}
