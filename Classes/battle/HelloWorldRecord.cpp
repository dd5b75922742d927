// The battle world's copy of the action game's stage end: border arrows, the
// success sequence with the sandglass on the HUD, the coin save of the pause
// popup's exits (the shared code is battle/StageRecord). Nothing in a battle
// starts the success sequence or indicates an object.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/StageRecord.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"

using namespace engine;

void HelloWorld::updateIndicators() { stageRecord::updateBorderArrows(this, size, indicatorArray, indicatedArray); }

void HelloWorld::showSuccessLayer(float) {
    stageRecord::bankSuccess(collectedCoinCount, starCount);
    isGameOver = true;
    log("star count: %d", starCount);
    GameManager* gm = GameManager::getInstance();
    if (HudLayer* hud = gm->getHudLayer()) {
        hud->setVisible(true);
        if (Sprite* indicator = stageRecord::makeActivityIndicator(size)) {
            hud->addChild(indicator);
            activityIndicator = indicator;
        }
    }
    gm->saveCoin();
    showStageClearLayer(starCount >= 3);
}

void HelloWorld::showStageClearLayer(bool) {
    stageRecord::closeActivityIndicator(activityIndicator);
    if (enemyMaxCount < enemyKilledCount) enemyKilledCount = enemyMaxCount;
}

void HelloWorld::onUpdateResultErrorComplete(const char* status, const char* error) {
    log("Update result failed. Status: %s, Error: %s", status ? status : "", error ? error : "");
    stageRecord::closeActivityIndicator(activityIndicator);
}

void HelloWorld::saveCoinIfStarCollected() { stageRecord::bankCoins(collectedCoinCount, killCountForRecord); }

void HelloWorld::spriteMoveDone(Ref* node) { stageRecord::removeMovedNode(node); }
void HelloWorld::nodeMoveDone(Ref* node) { stageRecord::removeMovedNode(node); }
