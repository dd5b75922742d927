// User map texts from other players placed by a real battle world on the
// 20 x 20 template map, then a frame run. A refused text leaves the world as
// it was; after a placed one the next input gets a fresh world.
#include "WorldSupport.h"
#include "battle/UserMapText.h"

namespace {

HelloWorld* world = nullptr;

HelloWorld* buildWorld() {
    fuzz::freshGame();
    return fuzz::enterStage(-5, false);
}

}  // namespace

// The first world is built before any input, so the one-time set-up of the
// engine's caches is not counted against the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    world = buildWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    if (!world) world = buildWorld();
    const std::string text = fuzz::text(data, size);
    UserMap map;
    std::string why;
    const bool placed = parseUserMap(text, world->mapSize, map, why);
    GameManager::getInstance()->loadMapData = text;
    world->loadMapData();
    fuzz::frames(1);
    if (placed) world = nullptr;
    return 0;
}
