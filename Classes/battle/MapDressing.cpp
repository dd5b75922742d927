/*
 * Draws random ground tile ids and looks after one cover layer that is moved out of a tile map
 * into the world node. Once it is lifted, the fade test reads the layer's tile (0, 0) and redoes
 * opacity and z-order only when the result differs from the flag passed in. The caller owns that
 * flag and hands in the same one each time.
 */
#include "battle/MapDressing.h"

#include <cstdlib>

#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {
constexpr int kCoverSeeThrough = 167, kCoverSolid = 255;
constexpr int kCoverUnderUnits = 1, kCoverOverUnits = 100;
// By rand() % 12; the second entry picks 2 or 21 on a further draw.
const int kGroundTiles[12] = {1, -1, 3, 11, 12, 13, 21, 22, 23, 24, 24, 24};
}  // namespace

// The -1 entry leads to a second draw that gives 2 once in three and 21 otherwise, so 21 comes up
// 1/12 + 1/12 * 2/3 = 5/36 of the time and 24 comes up 9/36.
int randomGroundGid() {
    const int ground = kGroundTiles[rand() % 12];
    if (ground >= 0) return ground;
    return rand() % 3 == 0 ? 2 : 21;
}

TMXLayer* liftCoverLayer(TMXTiledMap* map, Node* world, int z) {
    TMXLayer* cover = map ? map->getLayer("stage_cover") : nullptr;
    if (!cover || !world) return nullptr;
    const Vec2 position = cover->getPosition() + map->getPosition();
    // Leaving the map gives up the map's reference; this extra one keeps the layer alive until the
    // world holds it.
    cover->retain();
    cover->removeFromParentAndCleanup(false);
    world->addChild(cover, z);
    cover->setPosition(position);
    cover->release();
    return cover;
}

void setCoverLayerOpacity(TMXLayer* cover, int opacity) {
    if (!cover) return;
    const Size layer = cover->getLayerSize();
    for (int y = 0; y < int(layer.height); ++y) {
        for (int x = 0; x < int(layer.width); ++x) {
            const Vec2 tile{float(x), float(y)};
            if (cover->getTileGIDAt(tile) == 0) continue;
            if (Sprite* sprite = cover->getTileAt(tile)) sprite->setOpacity(uint8_t(opacity));
        }
    }
    cover->setLocalZOrder(opacity >= kCoverSolid ? kCoverUnderUnits : kCoverOverUnits);
}

bool fadeCoverLayer(TMXLayer* cover, bool& seeThrough) {
    if (!cover) return false;
    const bool covered = cover->getTileGIDAt(Vec2::ZERO) != 0;
    if (covered == seeThrough) return false;
    setCoverLayerOpacity(cover, covered ? kCoverSeeThrough : kCoverSolid);
    seeThrough = covered;
    return true;
}
