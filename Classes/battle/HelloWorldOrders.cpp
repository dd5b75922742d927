// Order executors and the per-step unit pass: they write the order fields of
// units; each unit's own step plans and walks the route.
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "units/EnemyBase.h"
#include "units/MovableSteps.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
// The helicopter's rotor plays once for a group move that holds one.
constexpr int kHelicopterSound = 8;

// Runs a forced attack of one unit while keeping its attack-move destination.
void attackKeepingDestination(HelloWorld* w, EnemyBase* unit, EnemyBase* target) {
    // forceAttack goes through the group moveTo, which zeroes attackDdangPos. Saving it here and
    // writing it back lets an attack-moving unit keep its destination through the fight.
    const Vec2 keep = unit->attackDdangPos;
    Vector<EnemyBase*> troop;
    troop.pushBack(unit);
    w->forceAttack(troop, target);
    unit->attackDdangPos = keep;
}
}  // namespace

// One simulation step for all units: an idle unit searches for a target, attacks if it finds one
// and otherwise rests until its timer runs out. Each unit's moveNew runs after this decision, so a
// new order takes effect in the same step.
void HelloWorld::updateUnitMoveNew(float dt) {
    // The searches of this pass go through the target grids; they close when it ends.
    struct OpenGrids {
        HelloWorld* w;
        explicit OpenGrids(HelloWorld* world) : w(world) {
            w->heroGrid.open(&w->heroArray, TargetGrid::kHeroMark);
            w->enemyGrid.open(&w->enemyArray, TargetGrid::kEnemyMark);
        }
        // Closing in the destructor covers both ways out of the method, including the early return
        // for multiplayer.
        ~OpenGrids() {
            w->heroGrid.close();
            w->enemyGrid.close();
        }
    } grids(this);
    // The lists may change while units act (deaths, new targets): walk copies.
    // The player's units: they look for targets, rest a while when there are none, and act.
    auto ownRules = [&](const Vector<EnemyBase*>& side, bool amongHeroes) {
        for (EnemyBase* unit : side) {
            if (unit->unitAct == Movable::kActRest) {
                unit->restingTime -= dt;
                if (unit->restingTime < 0) unit->stopNew();
            } else if (unit->unitAct == Movable::kActIdle || unit->unitAct == Movable::kActAttackMove) {
                // The flag selects the list to search: heroArray units pass false and enemyArray
                // units pass true. The result is stored even when null, which clears an old
                // target.
                EnemyBase* found = findTargetAmong(unit, amongHeroes);
                unit->target = found;
                if (found) {
                    attackKeepingDestination(this, unit, found);
                } else if (unit->unitAct == Movable::kActIdle) {
                    // Only an idle unit goes to rest. One on an attack-move keeps walking and
                    // searches again in the next step.
                    unit->unitAct = Movable::kActRest;
                    // The rest lasts from 3.0 to 9.9 in the unit of dt; a draw of 25 gives 5.5.
                    // The varied length keeps units from all searching again in the same step.
                    unit->restingTime = float(simRand() % 70) * 0.1f + 3.0f;
                }
            }
            unit->moveNew(dt);
        }
    };
    if (isMultiplay) {
        // Both players' units follow the same rules on both devices, the host's side first.
        const Vector<EnemyBase*> heroes = heroArray, enemies = enemyArray;
        // The host's units are in heroArray on one device and in enemyArray on the other. Choosing
        // the order by host rather than by list makes both devices draw from simRand and act in
        // the same sequence.
        if (hostIsOwn) {
            ownRules(heroes, false);
            ownRules(enemies, true);
        } else {
            ownRules(enemies, true);
            ownRules(heroes, false);
        }
        return;
    }
    ownRules(Vector<EnemyBase*>(heroArray), false);
    // This copy is taken after the player's units have acted, so it reflects what their pass did
    // to the list.
    const Vector<EnemyBase*> enemies = enemyArray;
    for (EnemyBase* unit : enemies) {
        if (unit->unitAct == Movable::kActRest) {
            unit->restingTime -= dt;
            // Ending the rest sets both fields that the wantToEli test below requires, so such a
            // unit can set out to hunt in this same step, before it searches for a target.
            if (unit->restingTime < 0) {
                unit->unitAct = Movable::kActIdle;
                unit->unitActDetail = Movable::kNotPlanned;
            }
        } else if (unit->unitAct == Movable::kActIdle || unit->unitAct == Movable::kActAttackMove) {
            EnemyBase* found = findTargetHero(unit);
            unit->target = found;
            // A target marked unreachable is passed over once. Clearing the mark allows it to be
            // chosen again later, and an idle unit first rests for 3.
            if (found && unit->unreachableTarget == found) {
                unit->target = nullptr;
                unit->unreachableTarget = nullptr;
                found = nullptr;
            }
            if (found) {
                attackKeepingDestination(this, unit, found);
                // This has to follow the attack order, because forceAttack sets the flag to false.
                unit->canRevengeAttack = true;
            } else if (unit->unitAct == Movable::kActIdle) {
                unit->unitAct = Movable::kActRest;
                unit->restingTime = 3.0f;
            }
        }
        if (!isMultiplay && unit->wantToEli && unit->unitActDetail == Movable::kNotPlanned &&
            unit->unitAct == Movable::kActIdle)
            attackNearHero(unit);
        unit->moveNew(dt);
    }
}

// The full reset behind group orders: it drops target, route, attack schedule and gathering, and
// leaves each unit in the move state, not yet planned. moveAndAttackTo and forceAttack call it
// first and then overwrite some of these fields, so their order of steps cannot be swapped.
void HelloWorld::moveTo(const Vector<EnemyBase*>& troop, Vec2 pos) {
    bool helicopter = false;
    for (EnemyBase* unit : troop) {
        unit->unreachableTarget = nullptr;
        // A zero vector stands for no position in these fields; the destination itself is kept in
        // moveFlagPos.
        unit->moveToPos = Vec2::ZERO;
        unit->attackDdangPos = Vec2::ZERO;
        unit->moveFlagPos = pos;
        unit->target = nullptr;
        unit->unitAct = Movable::kActMove;
        unit->canRevengeAttack = false;
        unit->unitActDetail = Movable::kNotPlanned;
        unit->cancelAttackSchedule();
        unit->resetRoute();
        unit->isGatheringTree = false;
        unit->isGatheringGold = false;
        if (unit->unitType == UnitType::kHelicopter) helicopter = true;
    }
    if (helicopter) GameManager::getInstance()->playSoundEffect(kHelicopterSound, 1.0f, 0.0f);
    // The tutorial's first move order points at the gold mine next.
    if (Sprite* icon = unitsteps::advanceTutorial(1, 3)) {
        icon->setPosition(Vec2(size.width / 2 - 750, 330));
        icon->setScale(1 / imageScale);
        icon->setSpriteFrame("mine.png");
    }
}

// Unlike the group version, this changes just the destination and the gathering flags. The unit's
// act, target and route stay as they are.
void HelloWorld::moveTo(EnemyBase* unit, Vec2 pos) {
    if (!unit) return;
    unit->moveFlagPos = pos;
    unit->moveToPos = Vec2::ZERO;
    unit->isGatheringTree = false;
    unit->isGatheringGold = false;
}

void HelloWorld::moveAndAttackTo(const Vector<EnemyBase*>& troop, Vec2 pos) {
    moveTo(troop, pos);
    for (EnemyBase* unit : troop) {
        // Set after moveTo, which has just zeroed attackDdangPos and put the unit in the plain
        // move state.
        unit->attackFlagPos = unit->moveFlagPos;
        unit->attackDdangPos = unit->moveFlagPos;
        unit->unitAct = Movable::kActAttackMove;
        unit->target = nullptr;
    }
    // Whoever ordered it (a tap, the AI, the peer), the armed command ends.
    selectCommand(HudLayer::kNoCommand);
    if (Sprite* icon = unitsteps::advanceTutorial(10, 11)) icon->setVisible(false);
}

void HelloWorld::moveAndAttackTo(EnemyBase* unit, Vec2 position) {
    if (!unit) return;
    unit->target = nullptr;
    unit->attackDdangTo(position);
}

// Sends the troop at one target. Units able to attack it get the attack state, and the others are
// told to move to it. The empty check must come first because the front unit is read below.
void HelloWorld::forceAttack(const Vector<EnemyBase*>& troop, EnemyBase* target) {
    if (!target || troop.empty()) return;
    // Map trees and mines are fought only in a raid.
    const HudLayer* hud = GameManager::getInstance()->getHudLayer();
    // Without a HUD the battle counts as no raid, so trees and mines are refused.
    const bool raid = hud && hud->isRaid;
    if (!raid && (target->unitType == UnitType::kMapTree || target->unitType == UnitType::kGoldMine)) return;
    // One approach point, chosen from the first unit's position, serves the whole troop. The call
    // also resets each unit, so the attack fields are filled in afterwards.
    moveTo(troop, target->getApproachingPoint(troop.front()->getPosition()));
    for (EnemyBase* unit : troop) {
        if (unit->attackType != Movable::kNoAttack && canAttack(unit, target)) {
            unit->unitAct = Movable::kActAttack;
            unit->moveToPos = Vec2::ZERO;
            unit->target = target;
            unit->canRevengeAttack = false;
            unit->forceAttackTarget = true;
            unit->canFindTarget = false;
            unit->attackFlagPos = Vec2::ZERO;
        } else {
            unit->moveToTarget(target);
        }
    }
    selectCommand(HudLayer::kNoCommand);
}

// Picks the hero with the smallest sum of horizontal and vertical distance that the hunter can
// attack: offsets of 300 and -400 count as 700. On a tie the earlier one in the list stays, and
// anything at 50000 or more is ignored.
void HelloWorld::attackNearHero(EnemyBase* hunter) {
    if (!hunter) return;
    int best = 50000;
    EnemyBase* choice = nullptr;
    for (EnemyBase* t : heroArray) {
        const Vec2 d = hunter->getPosition() - t->getPosition();
        const int m = int(std::fabs(d.x) + std::fabs(d.y));
        if (m < best && canAttack(hunter, t)) {
            choice = t;
            best = m;
        }
    }
    if (!choice) return;
    // The count test also protects the remainder below from a division by zero. Drawing the point
    // with simRand spreads hunters around a building.
    if (choice->isBuilding && choice->approachPointCount > 0) {
        moveAndAttackTo(hunter, choice->approachingPoints[simRand() % choice->approachPointCount]);
    } else {
        // A building without approach points is hunted at its own position.
        moveAndAttackTo(hunter, choice->getPosition());
    }
}

// Redirects each zombie whatever it is doing, since the attack-move clears its current target. The
// list is copied because orders are given during the walk.
void HelloWorld::makeZombiesAttack() {
    const Vector<EnemyBase*> enemies = enemyArray;
    for (EnemyBase* unit : enemies)
        if (unit->isZombie) attackNearHero(unit);
}

void HelloWorld::setWorkerToMine(EnemyBase* worker, EnemyBase* mine) {
    if (!worker) return;
    // A worker already carrying gold is sent to deliver it first, and the given mine is not used
    // in this branch.
    if (worker->isCarryingGold) {
        worker->isGatheringGold = true;
        // Clearing the remembered failed path ends removes the record of an earlier failure before
        // the new trip.
        worker->failedFindPathStart = Vec2::ZERO;
        worker->failedFindPathEnd = Vec2::ZERO;
        worker->unitAct = Movable::kActGatherGold;
        // If the return place is gone, the previous moveFlagPos stays in force.
        if (Movable* place = worker->returningPlace.get())
            worker->moveFlagPos = place->getApproachingPoint(worker->getPosition());
        worker->moveToPos = Vec2::ZERO;
        return;
    }
    worker->gatherGold(mine);
}

void HelloWorld::setWorkerToTree(EnemyBase* worker, EnemyBase* tree) {
    if (!worker) return;
    // The same delivery rule as for gold: the load goes back first and the given tree is not used.
    // This branch also sets isTemporaryFlying.
    if (worker->isCarryingTree) {
        worker->isGatheringTree = true;
        worker->failedFindPathStart = Vec2::ZERO;
        worker->failedFindPathEnd = Vec2::ZERO;
        worker->isTemporaryFlying = true;
        worker->unitAct = Movable::kActGatherTree;
        if (Movable* place = worker->returningPlace.get())
            worker->moveFlagPos = place->getApproachingPoint(worker->getPosition());
        worker->moveToPos = Vec2::ZERO;
        return;
    }
    worker->gatherTree(tree);
}

// Stores the building order on the worker and sends it off. Price and site are not checked here;
// buildTheBuilding does that. The group moveTo leaves the builder fields alone, so they may be set
// before it.
void HelloWorld::setWorkerToBuild(EnemyBase* worker, int buildingIndex, int x, int y) {
    if (!worker) return;
    const Size footprint = GameManager::getInstance()->getBuildingOccupySize(buildingIndex);
    buildingTemplateSize = footprint;
    worker->builderSize = footprint;
    worker->builderBuildingIndex = buildingIndex;
    worker->builderCoordinate = Vec2(float(x), float(y));
    worker->builderSpriteName = getSpriteNameForUnit(buildingIndex);
    worker->isGoingToBuild = true;
    // The goal is half a footprint from the tile's position at 50 per tile: a 4 by 4 building adds
    // (100, 100).
    const Vec2 goal =
        getPositionFromTileCoordinate(x, y) + Vec2(footprint.width * 50 / 2, footprint.height * 50 / 2);
    Vector<EnemyBase*> troop;
    troop.pushBack(worker);
    moveTo(troop, goal);
}

// Raises an unfinished building and pays for it, or returns null with nothing paid if gold, lumber
// or the site is lacking or the unit cannot be created.
EnemyBase* HelloWorld::buildTheBuilding(int type, int x, int y, int width, int height, std::string frameName,
                                        int side, bool free) {
    // A footprint tile off the map counts as blocked: the building would stand half outside it.
    const bool siteFree = isFootprintFree(x, y, width, height);
    const int goldPrice = free ? 0 : getGoldPriceForUnit(type);
    const int lumberPrice = free ? 0 : getLumberPriceForUnit(type);
    if (goldPrice > gold || !siteFree) return nullptr;
    if (lumberPrice > lumber) return nullptr;

    // The offset works out to 25 * (width - 1) across and -25 * (height - 1) up: 4 by 3 gives (75,
    // -50), and 1 by 1 stands exactly on the tile's position.
    const Vec2 position = getPositionFromTileCoordinate(x, y - height) +
                          Vec2(float(width * 50) / 2 - 25, float((1 - height) * 50) + float(height * 50) / 2 - 25);
    // Cuts the four characters of the extension, so "farm.png" becomes "farm". A name of four
    // characters or fewer yields an empty one.
    const std::string name = frameName.size() > 4 ? frameName.substr(0, frameName.size() - 4) : std::string();
    EnemyBase* building = createUnit(type, side, true, position, name, 1, frameName);
    if (!building) return nullptr;
    building->isBuildingComplete = false;
    building->setRotation(180);
    // The footprint covers the rows above y: with y = 10 and height 3 these are rows 7 to 9, the
    // same ones the site test checked, and row 7 is passed as the start.
    setOccupy(getPositionFromTileCoordinate(x, y - height), width, height, true, building);
    // Units must see the new footprint at once.
    resetPathState();
    // Payment comes last, so the earlier null returns leave the stock untouched.
    addGold(-goldPrice);
    addLumber(-lumberPrice);
    return building;
}
