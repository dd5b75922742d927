// The battle HUD's side of the action game's pause popup and stage exits
// (hud/StageExit): it pauses the battle world reached through the game
// manager, asks the game server for the time before leaving for the main menu
// or the stage list, and takes an interstitial-ad step in market 2.
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

namespace {
constexpr int kAdsMarket = 2;
}  // namespace

void HudLayer::pauseExitWorld() {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->pauseLayer();
}

void HudLayer::resumeExitWorld() {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->resumeLayer();
}

void HudLayer::bankExitCoins() {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->saveCoinIfStarCollected();
}

void HudLayer::askExitServerTime() { TolvaneServerManager::getInstance()->getHttpTime(); }

void HudLayer::leaveForStageSelect() {
    GameManager* gm = GameManager::getInstance();
    if (gm->market == kAdsMarket) gm->showInterstitialAds();
    gm->page = kStageListPage;
}

std::function<Scene*()> HudLayer::retrySceneMaker() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return nullptr;
    const int stage = world->stageIndex, mode = world->gameMode;
    const bool multiplay = world->isMultiplay != 0;
    return [stage, mode, multiplay] { return HelloWorld::scene(stage, mode, multiplay); };
}
