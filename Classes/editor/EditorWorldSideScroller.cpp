// The side-scrolling game's remnants in the editor world: the shakes, the warp
// and its beam, the boss's blasts and the great ball's sparkles
// (legacy/SideScroller), the weapon row's hold on this world
// (legacy/WeaponRow), the tile resolvers (legacy/TileResolvers) and the lobby
// of a boss map. In the editor only the shake can run.
#include "base/Log.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "legacy/SideScroller.h"
#include "legacy/TileResolvers.h"

using namespace engine;

namespace {
constexpr float kLobbyTimeBudget = 3600;
}  // namespace

void EditorWorld::shakeScreen(int count) { sideScroller::shake(this, count); }

void EditorWorld::showWarpAnimation() { sideScroller::showWarpAnimation(*this, spriteBatch); }

void EditorWorld::warp() { sideScroller::warpLater(*this); }

void EditorWorld::goToNextScene() {
    if (EditorHud* hud = GameManager::getInstance()->getEditorHud()) hud->removeListener();
    Scene* next = Scene::create();
    next->addChild(EditorWorld::scene(indexToWarp, sideScroller::nextSceneFlag(*this)));
    Director::getInstance()->replaceScene(next);
}

void EditorWorld::bossExplode(float) { sideScroller::bossExplode(*this); }

void EditorWorld::creatingStarToGreatBall(float) { sideScroller::creatingStarToGreatBall(*this, spriteBatch); }

void EditorWorld::takeAction() { log("take action"); }

void EditorWorld::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

WeaponRow::WeaponWorld EditorWorld::weaponWorld() {
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    return WeaponWorld{hud, hud, spriteBatch, this, &heroMissileArray, &customMovingArray};
}

void EditorWorld::checkForAndResolveCollisionsForWater(Movable* body) {
    tileResolvers::checkForAndResolveCollisionsForWater(*this, body);
}

void EditorWorld::checkForAndResolveCollisionsForBouncing(Movable* body) {
    tileResolvers::checkForAndResolveCollisionsForBouncing(*this, body);
}

void EditorWorld::setLobby(TMXTiledMap*) {
    for (int slot = 0; slot < kWeaponCount; ++slot) setWeaponAtSlot(slot, ItemSheets::kEmptySlot);
    GameManager* gm = GameManager::getInstance();
    gm->isWeaponSet = false;
    changeWeapon(0);
    gm->totalKill = gm->totalDestroy = gm->totalCoin = gm->totalRoom = gm->totalBoss = 0;
    gm->totalTime = kLobbyTimeBudget;
    gm->totalScore = 0;
    gm->jewelryCollected = false;
}
