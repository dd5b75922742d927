// Restore of a saved match from its slot ("savedData%d", "savedDataExtra%d"):
// time, resources, camera, every object with its hit points, production and
// script state, footprints and decorations, the difficulty and the fog.
// The settings store may hold anything, so both strings are checked whole
// before the world changes: a damaged record is refused with a log line and
// the slot restores nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "battle/SavedMatchRecord.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "tilemap/TMXLayer.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Footprint and decoration by building type.
struct Footprint {
    int type;
    // Distance from the object's position to the place handed to setOccupy, in unscaled units
    // unless the row says otherwise.
    Vec2 offset;
    int width, height;
    // True multiplies the offset by imageScale first. A factory at (500, 500) with imageScale 0.5
    // would be placed at (450, 550).
    bool scaled;
};
// One row per type: loadGame walks the whole table without stopping at a match, so a second row
// for a type would occupy ground and start production twice.
const Footprint kFootprints[] = {
    {UnitType::kOrcBunker, {-50, 0}, 2, 2, true},     {UnitType::kOrcHq, {-150, 50}, 4, 3, true},
    {UnitType::kFactory, {-100, 100}, 3, 3, true},    {UnitType::kFarm, {-100, 0}, 3, 2, true},
    {UnitType::kLumberMill, {-100, 100}, 3, 3, true}, {UnitType::kAirport, {-100, 100}, 3, 3, true},
    {UnitType::kGoldMine, {-100, 100}, 3, 3, true},   {UnitType::kBarracks, {-100, 100}, 3, 3, true},
    {UnitType::kCastle, {-150, 100}, 4, 3, true},     {UnitType::kZombieCastle, {-150, 100}, 4, 3, true},
    {UnitType::kWatcherTower, {-50, 0}, 2, 2, false}, {UnitType::kOrcBarracks, {-50, 50}, 2, 2, true},
    {UnitType::kTemple, {-100, 100}, 3, 3, true},     {UnitType::kOrcTrollHouse, {-100, 100}, 3, 3, true},
    {UnitType::kBarbecue, {-100, 50}, 3, 2, true},
};
// Types whose production is started again after loading. The list is only consulted inside a
// footprint match, so a type added here also needs a row in kFootprints.
const int kProducers[] = {UnitType::kFactory, UnitType::kAirport,      UnitType::kBarracks,
                          UnitType::kCastle,  UnitType::kZombieCastle, UnitType::kOrcBarracks,
                          UnitType::kTemple,  UnitType::kOrcTrollHouse};

}  // namespace

void HelloWorld::loadGame() {
    GameManager* gm = GameManager::getInstance();
    const std::string data = storeKey::get(storeKey::kSavedMatch, gm->loadingSlot);
    const std::string extra = storeKey::get(storeKey::kSavedMatchExtra, gm->loadingSlot);

    SavedMatch m;
    std::string why;
    // The number of fog cells goes in because the fog loop at the end reads one digit per cell.
    // The fog grid must therefore exist before this method runs.
    if (!parseSavedMatch(data, extra, fogArray.size(), m, why)) {
        log("saved match of slot %d refused: %s", gm->loadingSlot, why.c_str());
        return;
    }

    lastTick = m.lastTick;
    gameTimer = float(m.lastTick);
    addGold(m.gold);
    addLumber(m.lumber);
    setPosition(Vec2(float(m.layerX), float(m.layerY)));

    for (const SavedMatch::Object& o : m.objects) {
        std::string frame = o.frame;
        // A tree ignores its saved frame and draws one of tree2_0.png to tree2_4.png at random, so
        // a forest can look different after each load.
        if (o.type == UnitType::kMapTree) {
            char tree[32];
            std::snprintf(tree, sizeof tree, "tree2_%d.png", rand() % 5);
            frame = tree;
        }
        const Vec2 at(float(o.x), float(o.y));
        EnemyBase* unit = createUnit(o.type, o.side, o.building, at, o.name, 1, frame);
        // An object that cannot be created is skipped alone; the others are still restored.
        if (!unit) continue;
        unit->maxEnergy = o.maxEnergy;
        unit->energy = o.energy;
        // Runs after both values are set, and only for a damaged object: 60 of 100 refreshes, 100
        // of 100 does not.
        if (unit->energy < unit->maxEnergy) unit->updateEnergy();
        unit->scheduledAttackTime = o.scheduledAttackTime;
        unit->isAlli = o.alli;
        unit->canFindTarget = o.canFindTarget;
        unit->scheduledProductUnit = o.productUnit;
        unit->scheduledProductUnitCount = o.productCount;
        unit->scheduledProductTime = o.productTime;
        // updateMenu offers a building's training commands only when this flag is set.
        unit->isBuildingComplete = true;
        // Negative entries are empty places. A queue of 6, -1, -1 puts back one unit, and the
        // saved order is kept.
        for (int queued : o.queue)
            if (queued >= 0) unit->queueUnit(queued);
        unit->isZombie = o.zombie;

        for (const Footprint& f : kFootprints) {
            if (f.type != o.type) continue;
            setOccupy(at + (f.scaled ? f.offset * imageScale : f.offset), f.width, f.height, true, unit);
            const bool producer = std::find(std::begin(kProducers), std::end(kProducers), o.type) != std::end(kProducers);
            // Comes after the queue and the product fields are filled, so the schedule starts with
            // the saved production in place.
            if (producer) unit->startProductSchedule();
        }
        switch (o.type) {
            case UnitType::kOrcBunker:
            case UnitType::kWatcherTower:
                // Overrides the saved flag set above: these two defences search for targets after
                // a load whatever the record says.
                unit->canFindTarget = true;
                break;
            case UnitType::kOrcHq:
                addBuildingDeco(unit, "redFlag0.png", "redFlag", Vec2(232, 335));
                break;
            case UnitType::kFarm:
                if (o.side == Movable::kPlayerSide) {
                    addFoodMax(getFoodGive(UnitType::kFarm));
                    // The callback holds a bare pointer to the unit, so it is scheduled on that
                    // same unit; removeUsedAssets stops it at teardown.
                    unit->schedule([unit](float dt) { unit->makingSmoke(dt); }, 1.7f, "makingSmoke");
                    unit->smokePoint = at + Vec2(-18, 110) * imageScale;
                }
                break;
            case UnitType::kAirport:
                addBuildingDeco(unit, "airportPropeller0.png", "propeller", Vec2(134, 206));
                break;
            case UnitType::kGoldMine:
                // The tag of a mine counts the workers inside, as moveMultiplayEnemyTo reads it,
                // so a restored mine starts empty.
                unit->setTag(0);
                break;
            case UnitType::kCastle:
            case UnitType::kZombieCastle:
                if (o.side == Movable::kPlayerSide) addFoodMax(getFoodGive(UnitType::kCastle));
                if (o.type == UnitType::kCastle)
                    addBuildingDeco(unit, stageIndex >= 12 ? "redFlag0.png" : "blueFlag0.png",
                                    stageIndex >= 12 ? "redFlag" : "blueFlag",
                                    stageIndex >= 12 ? Vec2(232, 335) : Vec2(192, 255));
                break;
            case UnitType::kZombieOrcAxe:
            case UnitType::kZombieSwordman:
                // Gives each zombie its own rhythm, from 1.0 to 1.9, and below a speed cut of 0 to
                // 59, so a group does not move as one.
                unit->oneSec = 1 + 0.1f * float(rand() % 10);
                unit->extraSpeed -= rand() % 60;
                break;
            case UnitType::kMapTree:
                unit->canMove = false;
                setTileGID(decoLayer, 49, getCoordinateFromPosition(at));
                break;
            default: break;
        }
    }

    difficultyMode = m.difficulty;
    gameMode = m.difficulty;
    // An empty fog string is accepted and leaves the fog as it was.
    if (!m.fogDigits.empty()) {
        for (size_t i = 0; i < fogArray.size(); ++i) {
            Fog* fog = fogArray.at(i);
            fog->appliedState = m.fogDigits[i] - '0';
            if (fog->appliedState == Fog::kSeenBefore) fog->newState = Fog::kInSight;
        }
        // Called once after the loop, so every cell already holds its restored state.
        processNewFogState();
    }
}
