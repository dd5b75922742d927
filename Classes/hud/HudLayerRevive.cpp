// The battle HUD's side of the action game's continue, revive and free-coin
// video (their shared code: hud/StageRevive): the battle world is revived for
// gems, a failed video schedules the failure message, and a revive by death
// only refreshes the experience bar and copies the check point.
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"

void HudLayer::videoFailed() {
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer())
        hud->scheduleOnce([hud](float dt) { hud->closeVideoFailed(dt); }, kVideoFailedDelay, "closeVideoFailed");
}

void HudLayer::onReviveByDead() {
    GameManager* gm = GameManager::getInstance();
    const int experience = HelloWorld::getHeroExp(0);
    const int level = HelloWorld::getHeroLevel(0);
    const int need = HelloWorld::getMaxExp(level);
    gm->isReviving = true;
    setExp(level, experience, need);
    copyCheckPointToSavePoint();
}

void HudLayer::reviveWorldForGems(int seconds) { reviveForGems(GameManager::getInstance()->getWorld(), seconds); }

void HudLayer::resumeRevivedWorld() {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->resumeLayer();
}

void HudLayer::stopResultCount() { unschedule(&HudLayer::updateResultPopup); }
