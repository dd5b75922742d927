// Orders and route following: an order only sets the destination; the unit's
// next game step plans a straight walk or an A* route and walks it point by
// point, stepping aside or resting when it has to.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/EnemyBase.h"
#include "units/Movable.h"
#include "units/MovableSteps.h"
#include "units/UnitMap.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
// May be null: moveNew then gives up the whole step, while stopNew only skips its search for a
// free spot.
HelloWorld* world() { return GameManager::getInstance()->getWorld(); }

// The zero vector stands for "not set" in moveToPos, attackFlagPos and attackDdangPos. They are
// reset by assigning Vec2::ZERO, so an exact comparison is enough, but a real point at (0, 0)
// would read as unset.
bool isZero(const Vec2& v) { return v.x == 0 && v.y == 0; }

// The eight step-aside directions in tiles, drawn by the simulation's generator.
const int kAside[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// True when the tile cannot be the end of a walk (a building, a tree or blocking soil).
bool isBlockedDestination(HelloWorld* w, const Vec2& tile) {
    // Either layer may be missing, and a missing layer blocks nothing.
    if (w->decoLayer && w->isDecoBlock(w->getTileGIDAt(w->decoLayer, tile))) return true;
    return w->soilLayer && w->isSoilBlock(w->getTileGIDAt(w->soilLayer, tile));
}

// Adds a found path (goal first, start last) to the route, as tile centres from the start toward
// the goal; the start tile is left out of paths of three tiles or more.
void addPathPoints(Movable& unit, UnitMap* map, PointArray* path) {
    // The count is made signed so that the downward loop can end at -1; an empty path adds
    // nothing.
    const ssize_t n = ssize_t(path->count());
    for (ssize_t i = n - 1; i >= 0; --i) {
        // A path G, B, A, S (goal first) adds A, B, G. The two-tile path G, S is under the limit
        // and adds S, then G.
        if (i == n - 1 && n >= 3) continue;
        unit.addRoute(map->unitTileCentre(path->getControlPointAtIndex(size_t(i))));
    }
}

// A route of three points or more drops its first: the unit is already past it.
void trimRouteStart(Movable& unit) {
    // The route A, B, G from a four-tile path becomes B, G. A three-tile path gives only two
    // points and keeps both, so the last point is never the one dropped.
    if (unit.routePositionArray->count() >= 3) unit.routePositionArray->removeControlPointAtIndex(0);
}

// With an empty route a ranged unit already in reach keeps standing; others give up the walk.
void onEmptyRoute(Movable& unit) {
    Movable* target = unit.target.get();
    // The squared distance is compared with attackRange as it stands, so attackRange is in squared
    // pixels.
    if (unit.attackType == Movable::kRangedAttack && target &&
        unit.getPosition().distanceSquared(target->getPosition()) < float(unit.attackRange))
        return;
    if (unit.isZombie) return;
    // The flag has to be cleared before stopNew, which would otherwise turn it into a new
    // attack-move to the same point.
    unit.attackFlagPos = Vec2::ZERO;
    unit.stopNew();
}
}  // namespace

// Adding a point also rewinds movePointCounter to 0, so a route is filled before it is walked. A
// point added halfway through would send a unit moved by moveNew back to the first one.
void Movable::addRoute(Vec2 point) {
    routePositionArray->addControlPoint(point);
    isArrived = false;
    movePointCounter = 0;
}

// Leaves isArrived and movePointCounter alone; the next addRoute sets both.
void Movable::resetRoute() {
    isRouteSet = false;
    if (routePositionArray) routePositionArray->clear();
}

void Movable::stop(bool) { stopNew(); }

// ---- free flight: where the object wants to go this step (the world's collision step moves it)

void Movable::updatePositionForStraight(float dt) {
    // Speed is 50 plus extraSpeed in pixels per second, and the vertical part is capped at 280.
    // With extraSpeed 350 and an angle of 90 degrees, the 400 upward becomes 280.
    const float s = 50.0f + float(extraSpeed);
    const float b = float(movingAngle) * 3.14f / 180.0f;
    Vec2 v(s * std::cos(b), s * std::sin(b));
    v.x = std::clamp(v.x, -s, s);
    v.y = std::clamp(v.y, -280.0f, 280.0f);
    // A frozen object gets no step but still reports its velocity.
    const Vec2 step = freezed ? Vec2::ZERO : v * dt;
    desiredPosition = getPosition() + step;
    velocity = v;
}

void Movable::updatePositionToFlyToFollowTarget(float dt) {
    Movable* t = target.get();
    const Vec2 at = getPosition();
    const float distance = t ? at.distance(t->getPosition()) : 0.0f;
    // Without a target, or on top of it, the object stays where it is.
    const float f = distance > 0 ? dt * (50.0f + float(extraSpeed)) / distance : 0.0f;
    desiredPosition = t ? at + (t->getPosition() - at) * f : at;
    // Only a vertical direction, not a speed; an object that stays in place gets the downward one.
    velocity = at.y >= desiredPosition.y ? Vec2(0, -1) : Vec2(0, 1);
}

// Clears moveToPos so that the next moveNew plans afresh, and drops the target so that the unit
// does not go on chasing it. The point is also kept in attackFlagPos, from which stopNew takes the
// attack-move up again when the unit is halted on the way.
void Movable::attackDdangTo(Vec2 point) {
    moveToPos = Vec2::ZERO;
    moveFlagPos = point;
    target = nullptr;
    canRevengeAttack = true;
    unitActDetail = kNotPlanned;
    cancelAttackSchedule();
    attackFlagPos = point;
    unitAct = kActAttackMove;
}

// Sets the aim and the target but not unitAct, so whether the unit really walks depends on the act
// it already has or is given by the caller. Null drops target and route and leaves moveFlagPos
// unchanged.
void Movable::moveToTarget(Movable* unit) {
    resetRoute();
    if (!unit) {
        target = nullptr;
        return;
    }
    moveFlagPos = unit->isBuilding ? unit->getApproachingPoint(getPosition()) : unit->getPosition();
    log("target to unit moveFlagPos: %f, %f, %d, %d", moveFlagPos.x, moveFlagPos.y, unit->unitType, unit->unitID);
    moveToPos = Vec2::ZERO;
    unitActDetail = kNotPlanned;
    UnitMap* map = UnitMap::current();
    // Workers skip the canUnitAttack test, so they can be sent to objects that test would refuse.
    if (unitType == UnitType::kWorker) {
        target = unit;
        log("target to unit");
    } else if (map && map->canUnitAttack(this, unit)) {
        target = unit;
        log("target can attack");
    } else {
        // Only the target is dropped. moveFlagPos stays set, so a unit in a walking act still goes
        // to the place.
        target = nullptr;
        log("target can't attack");
    }
}

// Plans at once instead of leaving it to the next step, and fills only the route: moveToPos and
// unitActDetail are not touched.
void Movable::moveToTarget(Vec2 position) {
    UnitMap* map = UnitMap::current();
    if (!map) return;
    GameManager* gm = GameManager::getInstance();
    const Vec2 startTile = map->unitTileOf(getPosition());
    targetMoveTilePos = map->unitTileOf(position);
    log("movetotarget pos : %f, %f", position.x, position.y);
    // Tested before resetRoute, so a refused request leaves the old route in place, although
    // targetMoveTilePos already holds the new tile.
    if (map->isUnitTileBlocked(targetMoveTilePos) || map->isUnitTileBlocked(startTile)) return;
    resetRoute();
    if (isFlying || isTemporaryFlying) {
        Movable* t = target.get();
        // In the air one point is enough, and a target's position takes precedence over the one
        // passed in.
        addRoute(t ? t->getPosition() : position);
        isTemporaryFlying = false;
        return;
    }
    // The same start and goal failed last time, so the search is spared. The route has already
    // been emptied by now.
    if (startTile == failedFindPathStart && targetMoveTilePos == failedFindPathEnd) return;
    PointArray* path = gm->getPath(startTile, targetMoveTilePos);
    if (path->count() > 0) {
        addPathPoints(*this, map, path);
        // The last point is the centre of the goal tile and is replaced by the exact position. A
        // path that was found gives at least one point, so the subtraction cannot wrap around.
        const size_t last = routePositionArray->count() - 1;
        routePositionArray->replaceControlPoint(position, last);
        trimRouteStart(*this);
        return;
    }
    // moveNew compares this with the current target and treats the unit as idle during its target
    // check while they match.
    if (target) unreachableTarget = target;
    failedFindPathStart = startTile;
    failedFindPathEnd = targetMoveTilePos;
    // The flag is moved aside before stopNew runs; left in place, it would start another
    // attack-move to the tile that has just proved unreachable.
    if (targetMoveTilePos == attackFlagTilePos) {
        failedAttackFlagPos = attackFlagPos;
        attackFlagPos = Vec2::ZERO;
    }
    stopNew();
}

// Reached points are removed, so the next one is at index 0. moveNew differs: it keeps the points
// and advances movePointCounter.
void Movable::move(float) {
    if (!routePositionArray || routePositionArray->count() == 0) {
        isArrived = true;
        return;
    }
    const Vec2 at = getPosition();
    const Vec2 aim = routePositionArray->getControlPointAtIndex(0);
    const Vec2 d = aim - at;
    // The length is |dx| + |dy|, so slanted walks are slower. With extraSpeed 70 and an offset of
    // (30, 40) the step is 0.7 / 70 of the way, (0.3, 0.4), or 0.5 pixels in a straight line. The
    // step is per call and does not depend on elapsed time.
    const float length = std::fabs(d.x) + std::fabs(d.y);
    const float speed = float(extraSpeed) * 0.01f;
    if (length <= speed) {
        setPosition(aim);
        routePositionArray->removeControlPointAtIndex(0);
        isArrived = routePositionArray->count() == 0;
    } else {
        setPosition(at + d * (speed / length));
    }
}

// Ends the current activity, then resumes what is still ordered: attackFlagPos first, then
// attackDdangPos, and only without either does the unit idle or step aside. A caller that wants a
// real halt must clear both points first, as the arrival code in moveNew does.
void Movable::stopNew() {
    resetRoute();
    stopSkillAura();
    canRevengeAttack = true;
    unitAct = kActIdle;
    unitActDetail = kNotPlanned;
    runAnimation(kStandAnimation);
    moveToPos = Vec2::ZERO;
    isTemporaryFlying = false;

    HelloWorld* w = world();
    if (!isZero(attackFlagPos)) {
        unitAct = kActAttackMove;
        moveFlagPos = attackFlagPos;
    } else if (!isZero(attackDdangPos)) {
        attackDdangTo(attackDdangPos);
    } else {
        isGatheringTree = false;
        // Only a movable ground unit that is not gathering gold makes room, and only when its spot
        // is not available to it.
        if (w && !isGatheringGold && canMove && !isFlying && !w->isThisSpotAvailable(this)) {
            const Vec2 own = w->getCoordinateFromPosition(getPosition());
            // When the unit's own tile is not available, it may walk straight through obstacles
            // until moveNew finds it on a free tile.
            isTemporaryFlying = !w->isThisSpotAvailable(own);
            const int width = int(w->mapSize.width), height = int(w->mapSize.height);
            const int* d = kAside[HelloWorld::simRand() % 8];
            int dx = d[0], dy = d[1];
            // Each axis is checked alone, so a step off the map keeps its other half: from tile
            // (0, 5), direction (-1, 1) becomes (0, 1) and leads to (0, 6).
            if (own.x + float(dx) < 0 || own.x + float(dx) >= float(width)) dx = 0;
            if (own.y + float(dy) < 0 || own.y + float(dy) >= float(height)) dy = 0;
            Vec2 tile(own.x + float(dx), own.y + float(dy));
            const int tx = int(tile.x), ty = int(tile.y);
            // The range tests come first because tx and ty index the fixed-size tileState array.
            const bool free = tx >= 0 && ty >= 0 && tx < GameManager::kMaxMapTiles &&
                              ty < GameManager::kMaxMapTiles && GameManager::getInstance()->tileState[tx][ty] == 0;
            if (!free) {
                // Second try: each axis moves by -1, 0 or 1 and is held inside the map. The result
                // is not tested again and may be the unit's own tile. The inner max keeps the
                // upper bound from falling below 0, as std::clamp requires.
                const int rx = std::clamp(int(own.x) + HelloWorld::simRand() % 3 - 1, 0, std::max(width - 1, 0));
                const int ry = std::clamp(int(own.y) + HelloWorld::simRand() % 3 - 1, 0, std::max(height - 1, 0));
                tile = Vec2(float(rx), float(ry));
            }
            // Stepping aside is an ordinary move order, planned by the next moveNew. On arrival
            // stopNew runs again and can send the unit on if the new spot is taken too.
            unitAct = kActMove;
            moveToPos = Vec2::ZERO;
            moveFlagPos = w->getPositionFromTileCoordinate(tile);
        }
    }
    // Comes after all the branches, so a unit on its way to build starts construction at whatever
    // point it is stopped.
    if (isGoingToBuild) unitsteps::startConstruction(*this);
}

// One game step. A zero moveToPos asks for a plan, which picks a straight walk or a route; later
// steps follow it until arrival, when stopNew or the attack check takes over. Several early
// returns end the whole step, so the energy bar and stage timers are not updated in such a step.
void Movable::moveNew(float dt) {
    HelloWorld* w = world();
    if (!w) return;
    GameManager* gm = GameManager::getInstance();

    attackCoolTime -= dt;
    const Vec2 startPosition = getPosition();
    const int startAct = unitAct;

    // The idle act holds only for the target check on the next line; startAct is put back right
    // after it.
    if (unreachableTarget && unreachableTarget == target) unitAct = kActIdle;
    if (checkAttackTargetReturnSuccess(dt)) return;
    unitAct = startAct;

    if (isGatheringGold && unitsteps::goldTripStep(*this, dt)) return;
    if (isGatheringTree && unitsteps::lumberTripStep(*this, dt)) return;

    bool pathFailed = false;
    const bool walks = unitAct == kActMove || unitAct == kActAttackMove || unitAct == kActAttack ||
                       unitAct == kActGatherGold || unitAct == kActGatherTree;
    if (!isBuilding && walks && unitActDetail != kWorkingAtTarget) {
        // 1. temporary passing ends on the first free tile
        if (isTemporaryFlying && !w->isOccupied(w->getCoordinateFromPosition(getPosition()))) {
            isTemporaryFlying = false;
            // Clearing the aim forces a new plan from the free tile, so the rest of the way
            // respects obstacles again.
            moveToPos = Vec2::ZERO;
            isRouteSet = false;
        }
        bool walkable = true;
        // 2. planning
        if (isZero(moveToPos)) {
            // From here on moveToPos is non-zero, which keeps later steps from planning again
            // until an order clears it.
            moveToPos = moveFlagPos;
            targetMoveTilePos = w->getCoordinateFromPosition(moveToPos);
            const Vec2 startTile = w->getCoordinateFromPosition(getPosition());
            isRouteSet = true;
            // A new plan replaces whatever was left of the last one.
            routePositionArray->clear();
            if (isFlying || isTemporaryFlying || !w->isBlockExistBetween(getPosition(), moveToPos)) {
                unitActDetail = kStraightWalk;
                // The straight walk's one point marks the unit as under way, so its arrival is seen.
                addRoute(moveToPos);
            } else {
                unitActDetail = kRouteWalk;
                // A request that failed before is not searched again (up to 10,000 expansions each time).
                const bool failedBefore = startTile == failedFindPathStart && targetMoveTilePos == failedFindPathEnd;
                // A known failure yields an empty path and so takes the same branch as a search
                // that found nothing.
                PointArray* path = failedBefore ? PointArray::create(0) : gm->getPath(startTile, targetMoveTilePos);
                if (path->count() == 0) {
                    walkable = false;
                    if (isGatheringTree && !isCarryingTree) {
                        // The unreachable tree goes on the exclusion list before the nearest one
                        // is looked up; otherwise the same tree could be chosen again.
                        if (Movable* tree = currentTree.get()) ExcludeTreeList.push_back(tree);
                        gatherTree(w->getNearestTree(getPosition(), ExcludeTreeList));
                        return;
                    }
                    if (Movable* t = target.get()) {
                        unreachableTarget = t;
                        // A multiplayer stage gives both players' units the player's rule.
                        if (alliSide == kPlayerSide || w->isMultiplay) {
                            // These units only lose the target and end the step here, with no rest
                            // and no stored failure. Other units go on to stopNew and the rest
                            // below.
                            UnreachableUnitList.push_back(t);
                            target = nullptr;
                            return;
                        }
                    }
                    // stopNew may start a new attack-move here, but the rest at the end of the
                    // step overrides its act.
                    stopNew();
                    failedFindPathStart = startTile;
                    failedFindPathEnd = targetMoveTilePos;
                    if (targetMoveTilePos == attackFlagTilePos) {
                        failedAttackFlagPos = attackFlagPos;
                        attackFlagPos = Vec2::ZERO;
                    }
                    pathFailed = true;
                } else {
                    // 3. route building
                    addPathPoints(*this, w, path);
                    if (routePositionArray->count() > 0) {
                        // The exact aim replaces the last tile centre only if a walk can end
                        // there; for a blocked goal tile the route ends at the centre.
                        if (!isBlockedDestination(w, targetMoveTilePos))
                            routePositionArray->replaceControlPoint(moveToPos, routePositionArray->count() - 1);
                        trimRouteStart(*this);
                    } else {
                        onEmptyRoute(*this);
                        walkable = false;
                    }
                }
            }
        }
        if (walkable && !pathFailed) {
            // 4. chasing
            if (unitAct == kActAttack) {
                Movable* t = target.get();
                // A target taken out of the battle counts as gone even while its remains are shown.
                if (!t || t->energy < 1 || t->isDead) {
                    target = nullptr;
                    stopNew();
                    return;
                }
                // Chasing a moving target changes both points. A straight walk turns toward the
                // new place in this same step, while a route walk keeps its planned points because
                // moveToPos does not become zero.
                if (!t->isBuilding && t->getPosition() != moveFlagPos) {
                    moveFlagPos = t->getPosition();
                    moveToPos = t->getPosition();
                }
            }
            // 5. arrival
            const bool wasArrived = isArrived;
            if (!isZero(attackDdangPos) || !routePositionArray)
                isArrived = getPosition() == attackDdangPos;
            else if (unitActDetail == kRouteWalk)
                isArrived = movePointCounter >= int(routePositionArray->count());
            else if (unitActDetail == kStraightWalk)
                isArrived = getPosition() == moveToPos;
            // Only the change from under way to arrived counts. addRoute clears isArrived, so each
            // plan triggers this once.
            if (!wasArrived && isArrived && unitActDetail != kWorkingAtTarget && unitAct != kActGatherGold) {
                // Both points are cleared before stopNew, or the unit would set off again for the
                // place it has just reached.
                attackDdangPos = Vec2::ZERO;
                attackFlagPos = Vec2::ZERO;
                if (unitAct == kActAttack)
                    checkAttackTargetReturnSuccess(dt);
                else
                    stopNew();
            } else if (unitActDetail == kStraightWalk || unitActDetail == kRouteWalk) {
                // 6. one step toward the aim
                Vec2 aim;
                if (unitActDetail == kStraightWalk) {
                    aim = moveToPos;
                } else {
                    // No point is left, as for a gold gatherer, which the arrival branch leaves
                    // out; reading on would run past the end of the route.
                    if (movePointCounter >= int(routePositionArray->count())) return;
                    aim = routePositionArray->getControlPointAtIndex(size_t(movePointCounter));
                }
                const Vec2 from = getPosition();
                const Vec2 d = aim - from;
                const float length = std::fabs(d.x) + std::fabs(d.y);
                const float s = float(extraSpeed) * 0.01f;
                // A step never goes beyond its point: what is left of its length is lost, and the
                // next point is taken up in the next step. This branch also catches a length of 0
                // before the division.
                if (length <= s) {
                    setPosition(aim);
                    ++movePointCounter;
                } else {
                    setPosition(from + Vec2(s * d.x / length, s * d.y / length));
                }
                // 7. after moving
                if (unitAct == kActAttack) checkAttackTargetReturnSuccess(dt);
                if (sptSelectedCircle) sptSelectedCircle->setPosition(getEffectStartPosition());
                if (ndLevelCircle) ndLevelCircle->setPosition(getEffectStartPosition());
                // A purely vertical step counts as not moving right and removes the flip.
                setFlippedX(aim.x > from.x);
                if (unitType == UnitType::kCatapult) {
                    // Rotation is set on each step, so level ground brings the catapult back to 0.
                    // Facing left reverses the sign, so that the tilt suits the mirrored picture.
                    float tilt = 0;
                    if (aim.y > from.y) tilt = isTowardLeft ? 10.f : -10.f;
                    else if (aim.y < from.y) tilt = isTowardLeft ? -10.f : 10.f;
                    setRotation(tilt);
                }
            }
        }
    }

    // 8. attack hand-over
    if (unitAct == kActAttack) {
        if (!target || target->isDead) {
            target = nullptr;
            stopNew();
            return;
        }
        checkAttackTargetReturnSuccess(dt);
    } else if (unitAct == kActAttackMove || (unitAct == kActIdle && startAct == Movable::kActAttack)) {
        checkAttackTargetReturnSuccess(dt);
    }

    // 9. animation
    if (unitActDetail != kWorkingAtTarget)
        runAnimation(getPosition() != startPosition ? kRunAnimation : kStandAnimation);

    // 10. the energy bar follows
    if (energyBar) {
        energyBar->setPosition(getPosition() + Vec2(0, energyBarY));
        if (energyBarContent) energyBarContent->setPosition(energyBar->getPosition() + Vec2(-18.5f, 0));
        if (energyBarBack) energyBarBack->setPosition(energyBar->getPosition());
    }

    // 11. stage-script timers of computer-side objects
    unitsteps::runStageScript(*this, dt);

    // 12. rest after a failed path
    if (pathFailed) {
        // Set last, because stopNew and the attack check may have changed the act earlier in the
        // step.
        unitAct = kActRest;
        target = nullptr;
        restingTime = 0.5f;
        if (isGatheringTree) gatherTree(w->getNearestTree(getPosition(), ExcludeTreeList));
    }
}

namespace unitsteps {

void runStageScript(Movable& unit, float dt) {
    // A negative time means switched off, so 0 is a valid schedule that is due at once.
    if (unit.scheduledProductTime < 0 && unit.scheduledAttackTime < 0) return;
    HelloWorld* w = world();
    if (w->difficultyMode == HelloWorld::kEasyMode && unit.isEnemy) {
        // Easy difficulty: no waves from buildings, no hunters.
        unit.scheduledProductTime = -1;
        unit.scheduledAttackTime = -1;
        return;
    }
    // Both schedules share this clock, which runs only while at least one of them is set.
    unit.timeCollapse += dt;
    auto* self = dynamic_cast<EnemyBase*>(&unit);
    if (unit.scheduledAttackTime >= 0 && unit.timeCollapse >= float(unit.scheduledAttackTime)) {
        // The attack fires once. Units due in the same step wait for the next one because of the
        // return below.
        unit.scheduledAttackTime = -1;
        unit.wantToEli = true;
        if (self) w->attackNearHero(self);
        return;
    }
    if (unit.scheduledProductTime < 0 || unit.timeCollapse < float(unit.scheduledProductTime)) return;
    // Subtracting the interval keeps the excess: with an interval of 30, a clock at 30.4 goes on
    // from 0.4, so waves do not drift.
    unit.timeCollapse -= float(unit.scheduledProductTime);
    log("move new");
    GameManager* gm = GameManager::getInstance();
    for (int i = 0; i < unit.scheduledProductUnitCount; ++i) {
        int type = unit.scheduledProductUnit;
        // Two of the types are drawn evenly from a pair for each unit made; other types are used
        // as given.
        if (type == UnitType::kZombieSwordman)
            type = HelloWorld::simRand() % 2 ? UnitType::kZombieSwordman : UnitType::kZombieOrcAxe;
        else if (type == UnitType::kOrcAxe)
            type = HelloWorld::simRand() % 2 ? UnitType::kOrcAxe : UnitType::kOrcSpear;
        // Units of one wave stand in a row 100 scaled pixels apart, starting straight below the
        // building.
        const Vec2 at = unit.getPosition() + Vec2(float(i) * 100 * w->imageScale, -200 * w->imageScale);
        if (EnemyBase* made =
                w->createUnit(type, unit.alliSide, false, at, gm->getUnitName(type), 1, "workerAxeStand1.png"))
            made->wantToEli = true;
    }
}

}  // namespace unitsteps
