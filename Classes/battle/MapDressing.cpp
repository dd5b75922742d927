#include "battle/MapDressing.h"

#include <cstdlib>

#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {
// By rand() % 12; the second entry picks 2 or 21 on a further draw.
const int kGroundTiles[12] = {1, -1, 3, 11, 12, 13, 21, 22, 23, 24, 24, 24};
}  // namespace

int randomGroundGid() {
    const int ground = kGroundTiles[rand() % 12];
    if (ground >= 0) return ground;
    return rand() % 3 == 0 ? 2 : 21;
}

TMXLayer* liftCoverLayer(TMXTiledMap* map, Node* world, int z) {
    TMXLayer* cover = map ? map->getLayer("stage_cover") : nullptr;
    if (!cover || !world) return nullptr;
    const Vec2 position = cover->getPosition() + map->getPosition();
    cover->retain();
    cover->removeFromParentAndCleanup(false);
    world->addChild(cover, z);
    cover->setPosition(position);
    cover->release();
    return cover;
}
