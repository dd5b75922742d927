// The side-scrolling game's two tile resolvers, as both worlds carry them:
// one for a body in water, one for a body that bounces off the ground. Each
// takes a body whose desiredPosition its own physics step has advanced,
// corrects that position and the velocity against the "stage" layer (tag
// 1002) and moves the body there.
//
// The water resolver probes the eight neighbours of the body's ground point
// and pushes it out of every tile that is no way tile; every tile is a way
// tile in this game, so it only applies the move, unless the water layer (tag
// 1000, which no map has) holds the new spot. The bouncing resolver sweeps the
// four edges of the body's box 25 points apart: a side tile (one whose "Type"
// is set and is not "OneWay") stops it at the ceiling and the walls, any tile
// catches it on the way down, where it rebounds at -0.6 of its fall and keeps
// 80 % of its sideways speed. A map without a "stage" layer resolves nothing.
#pragma once
#include "base/Geometry.h"
#include "base/Value.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/Movable.h"

namespace tileResolvers {

inline constexpr int kStageLayerTag = 1002, kWaterLayerTag = 1000;
inline constexpr float kSweepStep = 25;
inline constexpr float kCeilingSlack = 3;  // a ceiling overlap this narrow is brushed past
inline constexpr double kRebound = -0.6, kKeptSideways = 0.8;
inline constexpr const char* kOneWayType = "OneWay";

// The GID of a tile of the map's layer of `tag`; 0 without the layer or outside it.
inline int gidAt(engine::TMXTiledMap* map, int tag, engine::Vec2 tile) {
    auto* layer = map ? dynamic_cast<engine::TMXLayer*>(map->getChildByTag(tag)) : nullptr;
    if (!layer) return 0;
    const engine::Size size = layer->getLayerSize();
    if (tile.x < 0 || tile.y < 0 || tile.x >= size.width || tile.y >= size.height) return 0;
    return int(layer->getTileGIDAt(tile));
}

// A tile that stops a body at the ceiling and the walls: its tile set gives it a "Type" other than "OneWay".
inline bool isSideTile(engine::TMXTiledMap* map, int gid) {
    if (gid < 1 || !map) return false;
    const engine::Value properties = map->getPropertiesForGID(uint32_t(gid));
    if (properties.getType() != engine::Value::Type::MAP) return false;
    const engine::ValueMap& table = properties.asValueMap();
    const auto type = table.find("Type");
    return type != table.end() && type->second.asString() != kOneWayType;
}

inline bool overlaps(const engine::Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// One sample of the bouncing sweeps: the tile under `point`, its GID on "stage" and its overlap with `box`.
struct Sample {
    engine::TMXTiledMap* map = nullptr;
    int gid = 0;
    engine::Rect overlap;
    bool side = false;
};

template <class World>
Sample sampleAt(World& world, engine::Vec2 point, const engine::Rect& box) {
    Sample s;
    s.map = world.getTileMap(point);
    if (!s.map) return s;
    const engine::Vec2 tile = world.getCoordinateFromPosition(point - s.map->getPosition(), s.map);
    s.gid = gidAt(s.map, kStageLayerTag, tile);
    s.overlap = world.intersection(world.tileRectFromTileCoords(tile, s.map), box);
    s.side = isSideTile(s.map, s.gid);
    return s;
}

template <class World>
void checkForAndResolveCollisionsForWater(World& world, Movable* body) {
    using engine::Vec2;
    if (!body) return;
    static const Vec2 kProbes[8] = {{0, -50}, {0, 50}, {-50, 0}, {50, 0}, {-50, -50}, {50, -50}, {-50, 50}, {50, 50}};
    const Vec2 ground = body->getGravityPosition();
    engine::TMXTiledMap* map = world.getTileMap(ground);
    const engine::Rect box = body->collisionBoundingBox();
    for (int i = 0; i < 8 && map; ++i) {
        const Vec2 probe = ground + kProbes[i];
        const int gid = world.getTileAtPosition(probe, kStageLayerTag, map);
        if (gid == 0) continue;
        const Vec2 tile = world.getCoordinateFromPosition(probe - map->getPosition(), map);
        const engine::Rect r = world.intersection(box, world.tileRectFromTileCoords(tile, map));
        if (!overlaps(r) || world.isWay(gid)) continue;
        Vec2& desired = body->desiredPosition;
        if (i == 0 && body->velocity.y <= 0) {
            desired.y += r.size.height;
            body->velocity.y = 0;
        } else if (i == 1) {
            desired.y -= r.size.height;
            body->velocity.y = 0;
        } else if (i == 2) {
            desired.x += r.size.width;
        } else if (i == 3) {
            desired.x -= r.size.width;
        } else if (i >= 6) {
            desired.y += body->velocity.y > 0 ? -r.size.height : r.size.height;
            body->velocity.y = 0;
        } else if (i == 4) {
            desired.x += r.size.width;
        } else if (i == 5) {
            desired.x -= r.size.width;
        }
    }
    // The water layer: a body may not move into it (no map of this game has one).
    if (map && map->getChildByTag(kWaterLayerTag) &&
        world.getTileAtPosition(body->desiredPosition, kWaterLayerTag, map) >= 1)
        body->desiredPosition = body->getPosition();
    body->setPosition(body->desiredPosition);
}

template <class World>
void checkForAndResolveCollisionsForBouncing(World& world, Movable* body) {
    using engine::Rect;
    using engine::Vec2;
    if (!body) return;
    Vec2& desired = body->desiredPosition;

    // Ceiling, left to right, the last sample on the right edge.
    Rect box = body->collisionBoundingBox();
    for (Vec2 p(box.getMinX(), box.getMaxY());; p.x += kSweepStep) {
        const bool last = p.x >= box.getMaxX();
        if (last) p.x = box.getMaxX();
        const Sample s = sampleAt(world, p, box);
        const Rect& r = s.overlap;
        if (s.side && r.size.width > kCeilingSlack && r.size.height > 0 && r.size.width > r.size.height &&
            body->velocity.y > 0) {
            desired.y -= r.size.height;
            body->velocity.y = 0;
            break;
        }
        if (last) break;
    }

    // The walls, top down; a wall hit counts for the wall the body faces.
    auto wall = [&](bool left) {
        const Rect edgeBox = body->collisionBoundingBox();
        for (Vec2 p(left ? edgeBox.getMinX() : edgeBox.getMaxX(), edgeBox.getMaxY()); p.y > edgeBox.getMinY();
             p.y -= kSweepStep) {
            if (left ? body->velocity.x > 0 : body->velocity.x < 0) return;
            const Sample s = sampleAt(world, p, edgeBox);
            if (!s.side || !overlaps(s.overlap)) continue;
            desired.x += left ? s.overlap.size.width : -s.overlap.size.width;
            if (body->isTowardLeft == left) body->encounteredWall();
            return;
        }
    };
    wall(true);
    wall(false);

    // Floor, right to left: any tile catches a falling body that came from above the overlap.
    box = body->collisionBoundingBox();
    for (Vec2 p(box.getMaxX() - 2, box.getMinY());; p.x -= kSweepStep) {
        const bool last = p.x <= box.getMinX() + 2;
        if (last) p.x = box.getMinX();
        const Sample s = sampleAt(world, p, box);
        const Rect& r = s.overlap;
        if (body->velocity.y < 0 && s.gid >= 1 && overlaps(r) && body->getCurrentY() >= r.getMaxY()) {
            desired.y += r.size.height;
            body->velocity = Vec2(float(double(body->velocity.x) * kKeptSideways),
                                  float(double(body->velocity.y) * kRebound));
            break;
        }
        if (last) break;
    }
    body->setPosition(desired);
}

}  // namespace tileResolvers
