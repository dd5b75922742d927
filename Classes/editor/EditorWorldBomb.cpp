// The editor world's bomb and potion. The HUD's bomb and potion are their only
// callers, and nothing marks targets, so in the game a bomb only freezes the
// fight for a little over a second.
#include "base/Log.h"
#include "core/Scheduler.h"
#include "editor/EditorWorld.h"

using namespace engine;

void EditorWorld::useBomb() {
    if (isGameOver) return;
    log("Use Bomb!");
    bombRun::freezeFight(*this, true);
    bombTargetMissileArray.clear();
    bombTargetEnemyArray.clear();
    // The sweep ends itself once no mark is left, so marks made before the first step are all swept.
    schedule([this](float dt) { doTheBombToMissiles(dt); }, bombRun::kStepInterval, Scheduler::REPEAT_FOREVER,
             bombRun::kFirstStepDelay, bombRun::kMissileSweepKey);
}

void EditorWorld::doTheBombToMissiles(float) {
    if (!bombRun::sweepMissiles(*this, spriteBatch, &MovableMissileArray)) return;
    bombTargetEnemyIndex = 0;
    schedule([this](float dt) { doTheBombToEnemies(dt); }, bombRun::kStepInterval, Scheduler::REPEAT_FOREVER,
             bombRun::kStepInterval, bombRun::kEnemySweepKey);
}

void EditorWorld::doTheBombToEnemies(float) {
    bombRun::sweepEnemies(*this, spriteBatch, [this](EnemyBase* enemy) { createRewards(enemy); });
}

void EditorWorld::usePotion() {
    if (isGameOver) return;
    log("Use Potion!");
}

bool EditorWorld::keyExist(const ValueMap& map, const std::string& key) { return map.find(key) != map.end(); }
