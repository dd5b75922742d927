// Timed pressure inside the game step: the gates of three campaign stages
// that open at fixed game times and let the zombies out, and the hell
// difficulty's clone waves while the player still has a castle.
#include <cstdint>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "tilemap/TMXLayer.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// A gate: its tiles on the deco layer (inclusive ranges) are cleared once the game time passes `after`
// while the last opened wave is `indexBefore`.
struct Gate {
    int stage;
    int indexBefore;
    float after;
    int x0, x1, y0, y1;
};
const Gate kGates[] = {
    {3, -1, 240, 28, 28, 12, 18}, {3, 0, 420, 13, 20, 31, 31}, {3, 1, 600, 41, 41, 12, 18},
    {3, 2, 780, 13, 20, 39, 39},  {3, 3, 960, 30, 30, 57, 60}, {4, -1, 720, 8, 13, 17, 17},
    {4, 0, 780, 57, 60, 16, 16},  {5, -1, 660, 11, 16, 9, 9},  {5, 0, 480, 40, 40, 8, 11},
    {5, 1, 480, 33, 38, 32, 32},
};

// Hell difficulty: seconds between clone waves by the wave counter (first row whose bound is not passed).
struct CloneInterval {
    int counterAtMost;
    float seconds;
};
const CloneInterval kCloneIntervals[] = {{1, 30}, {4, 60}, {9, 90}, {19, 180}, {INT32_MAX, 300}};
constexpr int kCloneCounterWrap = 26;
constexpr float kHellGrowth = 1.5f;

}  // namespace

void HelloWorld::checkGameSchedule() {
    if (GameManager::getInstance()->isColosseum) return;
    for (const Gate& gate : kGates) {
        if (gate.stage != stageIndex || gate.indexBefore != lastGameScheduleIndex || !(gameTimer > gate.after))
            continue;
        for (int x = gate.x0; x <= gate.x1; ++x)
            for (int y = gate.y0; y <= gate.y1; ++y) setTileGID(decoLayer, 0, Vec2(float(x), float(y)));
        resetPathState();
        makeZombiesAttack();
        ++lastGameScheduleIndex;
    }
}

void HelloWorld::hardModeUpdate(float dt) {
    if (isHardModeEnded) return;
    hardModeTimer += dt;
    float interval = 0;
    for (const CloneInterval& row : kCloneIntervals)
        if (cloneCounter <= row.counterAtMost) {
            interval = row.seconds;
            break;
        }
    if (!(hardModeTimer > interval)) return;

    hardModeTimer = 0;
    if (++cloneCounter == kCloneCounterWrap) cloneCounter = 1;

    bool hasCastle = false;
    for (EnemyBase* unit : heroArray)
        if (unit->unitType == UnitType::kCastle) hasCastle = true;

    if (hasCastle) {
        GameManager* gm = GameManager::getInstance();
        // Clones are made from a copy of the list: new units only join it in the next step anyway.
        const Vector<EnemyBase*> originals = enemyArray;
        int made = 0;
        for (EnemyBase* unit : originals) {
            if (made >= cloneCounter) break;
            if (unit->isBuilding) continue;
            EnemyBase* clone = createUnit(unit->unitType, unit->alliSide, unit->isBuilding, unit->getPosition(),
                                          gm->getUnitName(unit->unitType), 1, "workerAxeStand1.png");
            ++made;
            if (clone) clone->wantToEli = true;
        }
        return;
    }

    for (EnemyBase* unit : enemyArray) {
        if (unit->getScale() != 1.0f) continue;
        unit->setScale(kHellGrowth);
        unit->maxEnergy = int(float(unit->maxEnergy) * kHellGrowth);
        unit->energy = unit->maxEnergy;
    }
    isHardModeEnded = true;
}
