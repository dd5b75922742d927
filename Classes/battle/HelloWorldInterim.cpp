// The end of the battle in its simplest form, enough for the removal of the
// dead: it acts once, stops the game step and the units' callbacks.
// Stand-in until Battle HUD III lands: no result is shown; the battle HUD's end of battle takes this over.
#include "battle/HelloWorld.h"

using namespace engine;

void HelloWorld::endGame(bool win) {
    if (isGameEnded) return;
    isGameEnded = true;
    if (win) isGameClear = true;
    // The world's per-frame step runs under this key (see setStage).
    unschedule("gravityUpdate");
    unscheduleUpdate();
    for (EnemyBase* unit : heroArray) unit->unscheduleAllCallbacks();
    for (EnemyBase* unit : enemyArray) unit->unscheduleAllCallbacks();
    isGameOver = true;
}
