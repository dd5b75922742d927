// The end of a battle and the world's pause for the HUD's popups. endGame
// acts once: it stops the step and every unit, hands the result to the HUD's
// result popup where the mode has one, and records the day's missions and, in
// the colosseum, the clear time (HelloWorldColosseum.cpp). breakMatch ends a
// multiplayer match that nobody won (a lost link, the worlds out of step) the
// same way, with the reason as the popup's title.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"

using namespace engine;

namespace {

// The result popup's title of a match that ended without a winner, by MatchBreak.
const char* breakTitle(int why) {
    return why == HelloWorld::kOutOfStep ? "the game went out of step" : "connection lost";
}

}  // namespace

bool HelloWorld::stopBattle() {
    if (isGameEnded) return false;
    isGameEnded = true;
    // The world's per-frame step runs under this key (see setStage).
    unschedule("gravityUpdate");
    unscheduleUpdate();
    for (auto* list : {&enemyArray, &heroArray, &mutualArray, &readyHeroArray})
        for (EnemyBase* unit : *list) {
            unit->stopAllActions();
            unit->unscheduleAllCallbacks();
        }
    for (EnemyBase* unit : enemyArray) unit->pause();
    return true;
}

void HelloWorld::breakMatch(MatchBreak why) {
    if (!stopBattle()) return;
    matchBreak = why;
    isGameOver = true;  // not won: nothing is recorded as a win
    log("multiplay: the match ends without a winner: %s", breakTitle(why));
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->showMatchBreak(breakTitle(why));
}

void HelloWorld::endGame(bool win) {
    if (!stopBattle()) return;
    isGameOver = !win;

    GameManager* gm = GameManager::getInstance();
    const bool raidLike = gm->nextScene == GameManager::kRaidScene || gm->nextScene == GameManager::kLocalBattleScene;
    // Raids and local battles show their result through the raid result.
    if (!raidLike)
        if (HudLayer* hud = gm->getHudLayer()) hud->showWinPopup(win);

    if (!win) return;
    if (gm->isColosseum) {
        gm->isColosseum = false;
        sendColosseumScore();
        storeKey::set(storeKey::kDailyMissionArena, true);
    }
    if (gm->nextScene == GameManager::kLocalBattleScene) storeKey::set(storeKey::kDailyMissionLocalBattle, true);
    if (gm->nextScene == GameManager::kRaidScene) storeKey::set(storeKey::kDailyMissionNetworkBattle, true);
    if (gm->isThisCampaignFromDailyMission != 0 || stageIndex == gm->getDailyMissionCampaignStageIndex()) {
        storeKey::set(storeKey::kDailyMissionCampaign, true);
        gm->isThisCampaignFromDailyMission = 0;
    }
}

void HelloWorld::pauseLayer() {
    // Both sides of a multiplayer stage must step alike: a popup never stops this one.
    if (isMultiplay) return;
    setPausedLists(true);
    isPaused = true;
}

void HelloWorld::resumeLayer() {
    setPausedLists(false);
    isPaused = false;
}

void HelloWorld::setPausedLists(bool paused) {
    auto apply = [paused](Node* node) { paused ? node->pause() : node->resume(); };
    for (EnemyBase* unit : enemyArray) apply(unit);
    for (Movable* missile : enemyMissileArray) apply(missile);
    for (Movable* missile : heroMissileArray) apply(missile);
    // Production and construction timers stop with their buildings.
    auto withTimers = [&](Movable* unit) {
        apply(unit);
        paused ? unit->pauseProcess() : unit->resumeProcess();
    };
    for (Movable* unit : MovableArray) withTimers(unit);
    for (EnemyBase* unit : heroArray) withTimers(unit);
}
