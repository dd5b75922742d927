// The battle world's copy of the bomb's sweeps (the editor world's, without
// rewards). Nothing in a battle starts them.
#include "battle/HelloWorld.h"
#include "core/Scheduler.h"

using namespace engine;

void HelloWorld::doTheBombToMissiles(float) {
    if (!bombRun::sweepMissiles(*this, batch, nullptr)) return;
    bombTargetEnemyIndex = 0;
    schedule([this](float dt) { doTheBombToEnemies(dt); }, bombRun::kStepInterval, Scheduler::REPEAT_FOREVER,
             bombRun::kStepInterval, bombRun::kEnemySweepKey);
}

void HelloWorld::doTheBombToEnemies(float) { bombRun::sweepEnemies(*this, batch, nullptr); }
