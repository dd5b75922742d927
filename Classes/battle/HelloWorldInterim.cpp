// The world's end-of-battle and bookkeeping operations in their simplest form,
// enough for the removal of the dead: the end of the battle stops the game
// step, the food recount and deselection keep the world's numbers right.
// The result popup, the objective lines, the minimap and the command ring
// belong to the HUD and the minimap, which take these over.
#include "battle/HelloWorld.h"
#include "core/GameManager.h"

using namespace engine;

void HelloWorld::endGame(bool win) {
    if (isGameEnded) return;
    isGameEnded = true;
    if (win) isGameClear = true;
    unscheduleUpdate();
    for (EnemyBase* unit : heroArray) unit->unscheduleAllCallbacks();
    for (EnemyBase* unit : enemyArray) unit->unscheduleAllCallbacks();
    isGameOver = true;
}

bool HelloWorld::checkClearGame() { return isGameClear; }

void HelloWorld::deselect(EnemyBase* unit) {
    if (!unit || !selectedArray.contains(unit)) return;
    selectedArray.eraseObject(unit);
    unit->showSelectedCircle(false);
}

void HelloWorld::updateMiniMapForNonMoving() {}

void HelloWorld::updateFoodInUse() {
    GameManager* gm = GameManager::getInstance();
    if (gm->currentStageIndex == -1) return;
    int food = 0;
    for (EnemyBase* unit : heroArray) {
        if (!unit->isAlli) food += gm->getFoodUseForUnit(unit->unitType);
    }
    foodInUse = food;
}
