// The league service's answer to a colosseum score: the battle HUD's wait
// ends and the league the score was placed in is kept for the colosseum popup.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "hud/HudLayer.h"

using namespace engine;

void HelloWorld::onSendComplete(int leagueIndex) {
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->hideIndicator();
    log("league index: %d", leagueIndex);
    storeKey::set(storeKey::kColosseumLeagueIndex, leagueIndex);
}
