// The colosseum's score: a won colosseum battle counts as a clear and posts
// its time (whole seconds, lower is better) when it beats the stored best;
// the league service's answer ends the battle HUD's wait and the league the
// score was placed in is kept for the colosseum popup.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

namespace {
// A clear this fast or faster is never sent or stored.
constexpr float kFastestCountedClear = 60;
constexpr int kColosseumMission = 8;  // the monthly task of colosseum wins
}  // namespace

void HelloWorld::sendColosseumScore() {
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    if (hud) hud->showIndicator();
    const int best = storeKey::get(storeKey::kColosseumScore);
    storeKey::set(storeKey::kArenaClearCount, storeKey::get(storeKey::kArenaClearCount) + 1);
    if ((best == 0 || float(best) > gameTimer) && gameTimer > kFastestCountedClear) {
        // The score reply (onSaveUserData) asks the HUD to hide its indicator.
        TolvaneServerManager::getInstance()->sendArenaScore(int(gameTimer));
        storeKey::set(storeKey::kColosseumScore, int(gameTimer));
    } else if (hud) {
        hud->hideIndicator();
    }
    gm->addMonthlyEventProgress(kColosseumMission, 1);
}

void HelloWorld::onSendComplete(int leagueIndex) {
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->hideIndicator();
    log("league index: %d", leagueIndex);
    storeKey::set(storeKey::kColosseumLeagueIndex, leagueIndex);
}
