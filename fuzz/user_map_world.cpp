// User map texts from other players placed by a real battle world on the
// 20 x 20 template map, then a frame run. A refused text leaves the world as
// it was; after a placed one the next input gets a fresh world.
#include "WorldSupport.h"
#include "battle/UserMapText.h"

namespace {

HelloWorld* buildWorld() {
    fuzz::freshGame();
    return fuzz::enterStage(-5, false);
}
fuzz::KeptWorld kept(buildWorld);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    kept.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    HelloWorld* world = kept.get();
    const std::string text = fuzz::text(data, size);
    UserMap map;
    std::string why;
    const bool placed = parseUserMap(text, world->mapSize, map, why);
    GameManager::getInstance()->loadMapData = text;
    world->loadMapData();
    fuzz::frames(1);
    if (placed) kept.drop();
    return 0;
}
