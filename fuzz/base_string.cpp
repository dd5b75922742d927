// Base strings (the settings store's village, or another player's from the
// game server) read by both readers: the own base loads the text on the home
// base's ground and runs a second of its tick, and the raid's reader places
// the same text on a map of the same size. Every input gets a fresh base.
#include "WorldSupport.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "tilemap/TMXTiledMap.h"

namespace {

constexpr std::time_t kClock = 1700000000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string text = fuzz::text(data, size);
    GameManager* gm = fuzz::freshGame();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("home_base", true);
    files->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/UI");
    files->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/Language");
    gm->loadBattleData();
    TolvaneServerManager::getInstance()->onServerTime(kClock);
    storeKey::set(storeKey::kBuildings, text);
    storeKey::set(storeKey::kBattleTutorialDone, true);

    gm->nextScene = GameManager::kOwnBaseScene;
    engine::Scene* scene = HelloWorld::scene(GameManager::kOwnBaseScene, 0, false);
    HelloWorld* world = gm->getWorld();
    if (!world || !gm->battleHud || !world->theMap) __builtin_trap();  // the base must build
    engine::Director::getInstance()->replaceScene(scene);
    fuzz::frames(62);

    const baseString::Rules raid{"raid", false, false, false};
    for (const baseString::Placement& p : baseString::read(text, world->theMap->getMapSize(), raid))
        if (p.firstTile.x < 0 || p.firstTile.y < 0) __builtin_trap();  // nothing stands off the map
    engine::Director::getInstance()->reset();
    return 0;
}
