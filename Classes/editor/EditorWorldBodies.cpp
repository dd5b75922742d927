// Bodies of the action game on the editor map: the tile under a point and its
// rectangle, the collision of a body's edges with blocking tiles (ceiling,
// walls, landing), water, the enemies that fly or swim after their target, and
// the side-scroller's camera. In the editor every stage tile is a way, so only
// trees and occupied deco tiles stop a body; the lists these walk stay empty
// while a map is edited.
#include <algorithm>
#include <cmath>

#include "battle/WorldPieces.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

constexpr float kSampleStep = 25;   // edge samples this far apart
constexpr float kCeilingSlack = 3;  // a ceiling overlap this narrow is brushed past
constexpr float kLandingSpeed = -0.001f;
constexpr int kWaterBatchZ = -10;
constexpr float kFlightStepCap = 0.05f;
constexpr float kViewHeightShare = 0.75f, kViewRaise = 30, kViewFollow = 0.1f;

// Samples from `from` toward `to` every 25 points, the last one at `to` itself; stops at the first
// sample for which `at` answers true, and answers whether one did.
template <class At>
bool sampleEdge(float from, float to, At&& at) {
    const float direction = to >= from ? 1.0f : -1.0f;
    for (float v = from; (to - v) * direction > 0; v += direction * kSampleStep)
        if (at(v)) return true;
    return at(to);
}

bool overlaps(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

}  // namespace

Rect EditorWorld::tileRectFromTileCoords(Vec2 tile, TMXTiledMap* map) {
    if (!map) return Rect();
    const Vec2 origin = map->getPosition();
    return Rect(tile.x * kTileSize + origin.x, (map->getMapSize().height - tile.y - 1) * kTileSize + origin.y,
                float(kTileSize), float(kTileSize));
}

Rect EditorWorld::intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX()), bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX()), top = std::min(a.getMaxY(), b.getMaxY());
    return Rect(left, bottom, right - left, top - bottom);
}

bool EditorWorld::isHighWay(int gid) { return worldPieces::isHighWayGid(gid); }
bool EditorWorld::isFregile(int gid) { return worldPieces::isFregileGid(gid); }

bool EditorWorld::isBodyBlockedAt(Vec2 point) const {
    if (!isWay(getTileAtPosition(point, kStageLayerTag, theMap)) &&
        !isHighWay(getTileAtPosition(point, kStageHighLayerTag, theMap)))
        return true;
    return decoLayer && isDecoBlock(getTileAtPosition(point, kDecoLayerTag, theMap));
}

namespace {
// The rectangle of the tile under a world point of the map.
Rect tileRectAt(Vec2 point, TMXTiledMap* map) {
    if (!map) return Rect();
    const Vec2 tile = EditorWorld::getCoordinateFromPosition(point - map->getPosition(), map);
    return EditorWorld::tileRectFromTileCoords(tile, map);
}
}  // namespace

float EditorWorld::checkBottom(Movable* body) {
    if (!body || body->velocity.y >= 0) return -1.0f;
    const Rect box = body->collisionBoundingBox();
    float depth = -1.0f;
    sampleEdge(box.getMaxX() - 1, box.getMinX() + 1, [&](float x) {
        const Vec2 point(x, box.getMinY());
        const Rect overlap = intersection(tileRectAt(point, theMap), box);
        if (!overlaps(overlap) || body->getCurrentY() < overlap.getMaxY() || !isBodyBlockedAt(point)) return false;
        depth = overlap.size.height;
        return true;
    });
    return depth;
}

void EditorWorld::checkForAndResolveCollisions(Movable* body) {
    if (!body) return;
    justEncounteredNPC = nullptr;
    const float sunk = checkBottom(body);
    bool landing = sunk > 0;
    const float lift = landing ? sunk : 0;

    // Ceiling: a rising body stops under a blocking tile it overlaps by more than a brush.
    if (body->velocity.y > 0) {
        const Rect box = body->collisionBoundingBox();
        sampleEdge(box.getMinX() + 1, box.getMaxX() - 1, [&](float x) {
            const Vec2 point(x, box.getMaxY());
            if (!isBodyBlockedAt(point)) return false;
            const Rect overlap = intersection(tileRectAt(point, theMap), box);
            if (overlap.size.width <= kCeilingSlack || overlap.size.height <= 0 ||
                overlap.size.width <= overlap.size.height)
                return false;
            body->desiredPosition.y -= overlap.size.height;
            body->velocity.y = 0;
            return true;
        });
    }

    // Walls: the edge ahead of the body, raised by what it is about to land by.
    auto wall = [&](bool left) {
        Rect box = body->collisionBoundingBox();
        box.origin.y += lift;
        const float x = left ? box.getMinX() - 1 : box.getMaxX() + 1;
        const float top = left ? box.getMaxY() - 1 : box.getMaxY();
        sampleEdge(box.getMinY() + 1, top, [&](float y) {
            const Vec2 point(x, y);
            if (!isBodyBlockedAt(point)) return false;
            const Rect overlap = intersection(tileRectAt(point, theMap), box);
            if (!overlaps(overlap)) return false;
            body->desiredPosition.x += left ? overlap.size.width : -overlap.size.width;
            if (landing && checkBottom(body) < 0) landing = false;
            body->encounteredWall();
            return true;
        });
    };
    if (body->velocity.x < 0) wall(true);
    if (body->velocity.x > 0) wall(false);

    // Water, when the map has a water layer.
    if (theMap && theMap->getChildByTag(kWaterLayerTag)) {
        const bool wet = getTileAtPosition(body->getPosition(), kWaterLayerTag, theMap) != 0;
        if (wet && !inWaterArray.contains(body)) {
            if (spriteBatch) spriteBatch->setLocalZOrder(kWaterBatchZ);
            body->setInWater(true);
            inWaterArray.pushBack(body);
        } else if (!wet && inWaterArray.contains(body)) {
            body->setInWater(false);
            inWaterArray.eraseObject(body);
        }
    }

    if (!justEncounteredNPC && !isInEvent) encounteredNPC = nullptr;

    if (landing) {
        if (!body->onGround) body->onLanded();
        body->velocity.y = kLandingSpeed;
        // Whole hundredths, so a resting body does not creep upwards by rounding.
        body->desiredPosition.y += std::floor(sunk * 100) / 100;
    }
    body->setPosition(body->desiredPosition);
}

void EditorWorld::gravityUpdateForFlyingOrSwimingEnemies(float dt) {
    if (isPaused) return;
    dt = std::min(dt, kFlightStepCap);
    const Vector<EnemyBase*> movers = flyingSwimingEnemyArray;
    for (EnemyBase* unit : movers) {
        if (unit->currentMoveType == kFlyingMove) {
            if (Movable* target = unit->target.get()) {
                const bool faceLeft = unit->getPositionX() > target->getPositionX();
                if (unit->isFlippedX() != faceLeft) unit->setFlippedX(faceLeft);
            }
            unit->updatePositionToFlyToFollowTarget(dt);
            checkForAndResolveCollisions(unit);
        } else if (unit->currentMoveType == kSwimmingMove) {
            unit->updatePositionToFlyToFollowTarget(dt);
            // It swims on only over water inside the map; anywhere else it stays where it is.
            const Vec2 next = unit->desiredPosition;
            const bool inside = theMap && Rect(theMap->getPosition(), Size(mapSize.width * kTileSize,
                                                                            mapSize.height * kTileSize))
                                              .containsPoint(next);
            if (!inside || getTileAtPosition(next, kWaterLayerTag, theMap) < 1)
                unit->desiredPosition = unit->getPosition();
            checkForAndResolveCollisions(unit);
        }
    }
}

void EditorWorld::changeSprite(Ref* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setSpriteFrame(sprite->getName());
}

bool EditorWorld::isSpotAvailable(bool forEnemy, Vec2 position) const {
    if (!forEnemy) return true;
    const Vec2 tile = getCoordinateFromPosition(position);
    for (EnemyBase* enemy : enemyArray)
        if (getCoordinateFromPosition(enemy->getPosition()) == tile) return false;
    return true;
}

void EditorWorld::setViewPointCenter(Vec2 position, bool forceMove) {
    const float scale = getScale();
    const Vec2 shown(std::trunc(position.x * scale), std::trunc(position.y * scale));
    const Vec2 target = Vec2(size.width * 0.5f, size.height * kViewHeightShare - kViewRaise) - shown;
    setPosition(forceMove ? target : target * kViewFollow + getPosition() * (1 - kViewFollow));
}

Sprite* EditorWorld::getTeleport(int tag) const {
    for (Sprite* teleport : teleportArray)
        if (teleport->getTag() == tag) return teleport;
    return nullptr;
}

bool EditorWorld::inInScreen(Vec2 position) const { return Rect(-getPosition(), size).containsPoint(position); }
