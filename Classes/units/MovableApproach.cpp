// Approach points: where units stand to reach an object. A building's points
// lie 2 pixels outside its footprint; any other object has a 3 x 3 ring of
// 50-pixel spacing around it. Every point is kept inside the map.
#include <algorithm>
#include <cmath>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

// Rebuilds the whole point list from the current position or footprint, so approachingPoints and
// approachPointCount are only as fresh as the last call.
void Movable::refreshApproachPoints() {
    HelloWorld* w = GameManager::getInstance()->getWorld();
    int count = 0;
    // Points beyond kApproachPoints are dropped without notice; a building adds its corners first,
    // so side points go before corners do.
    auto add = [&](Vec2 p) {
        if (count < kApproachPoints) approachingPoints[count++] = p;
    };
    if (isBuilding || unitType == UnitType::kMapTree) {
        const int sx = int(buildingStartCoordinate.x), sy = int(buildingStartCoordinate.y);
        const int width = int(buildingOccupySize.width), height = int(buildingOccupySize.height);
        // Tile rows count downwards while world y grows upwards. With a map height of 40, sy 10
        // and height 3, the lower edge is (40 - 13) * 50 = 1350.
        const float mapHeight = w ? w->mapSize.height : 0;
        // Lower left corner of the footprint in world pixels.
        const Vec2 b(float(sx) * 50, (mapHeight - float(sy + height)) * 50);
        const float fw = 50.0f * float(width), fh = 50.0f * float(height);
        add(b + Vec2(-2, -2));
        add(b + Vec2(fw + 2, -2));
        add(b + Vec2(-2, fh + 2));
        add(b + Vec2(fw + 2, fh + 2));
        // Adds one point at the middle of each border tile, so a 2 x 3 footprint yields 4 + 4 + 6
        // = 14 points.
        for (int i = 0; i < width; ++i) {
            add(b + Vec2(50.0f * float(i) + 25, -2));
            add(b + Vec2(50.0f * float(i) + 25, fh + 2));
        }
        for (int j = 0; j < height; ++j) {
            add(b + Vec2(-2, 50.0f * float(j) + 25));
            add(b + Vec2(fw + 2, 50.0f * float(j) + 25));
        }
    } else {
        const Vec2 p = getPosition();
        const float d = float(int(getBoundingBox().getMinY()));
        for (int i = -1; i <= 1; ++i)
            for (int j = 0; j <= 2; ++j)
                if (!(i == 0 && j == 1)) add(Vec2(p.x + 50.0f * float(i), d + 50.0f * float(j)));
    }
    approachPointCount = count;
    if (!w) return;
    // A map 40 tiles wide keeps x within 1 to 1999, inside the outermost tiles.
    const float maxX = 50.0f * w->mapSize.width - 1, maxY = 50.0f * w->mapSize.height - 1;
    for (int i = 0; i < count; ++i) {
        Vec2& p = approachingPoints[i];
        if (p.x < 1) p.x = 1;
        if (p.x > maxX) p.x = maxX;
        if (p.y < 1) p.y = 1;
        if (p.y > maxY) p.y = maxY;
    }
}

Vec2 Movable::getApproachingPoint(Vec2 from) {
    HelloWorld* w = GameManager::getInstance()->getWorld();
    // Also the limit of the search: a free point at a distance of 90000 or more is never picked.
    // If none qualifies, the object's own position is returned.
    int best = 90000;
    Vec2 result;
    for (int i = 0; i < approachPointCount && i < kApproachPoints; ++i) {
        const Vec2& point = approachingPoints[i];
        if (w && w->isOccupied(w->getCoordinateFromPosition(point))) continue;
        // Distance is the sum of the x and y offsets, not the straight line.
        const float m = std::fabs(from.x - point.x) + std::fabs(from.y - point.y);
        if (float(best) > m) {
            result = point;
            best = int(m);
        }
    }
    return best >= 90000 ? getPosition() : result;
}

Rect Movable::getBoundingBoxForIntersect() {
    if (isBuilding || unitType == UnitType::kMapTree) return getBoundingBox();
    const Vec2 p = getPosition();
    // A fixed box around the position, from 30 below to 100 above it, independent of the current
    // animation frame.
    if (spine) return Rect(p.x - 50, p.y - 30, 100, 130);
    return Rect(p.x - 30, p.y - 30, 60, 60);
}
