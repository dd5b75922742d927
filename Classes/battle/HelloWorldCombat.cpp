// Combat services of the battle world.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "units/EnemyBase.h"

using namespace engine;

// ---- searches

namespace {
constexpr float kSearchBox = 500;
constexpr float kFarAway = 1000000;
constexpr int kNearestLimit = 20000000;

bool inBox(const Vec2& finder, const Vec2& other) {
    return other.x >= finder.x - kSearchBox && other.x <= finder.x + kSearchBox && other.y >= finder.y - kSearchBox &&
           other.y <= finder.y + kSearchBox;
}

bool listed(const std::vector<MovableRef>& list, const Movable* object) {
    return std::any_of(list.begin(), list.end(), [object](const MovableRef& r) { return r.get() == object; });
}

// The object of the listed types nearest to pos by truncated squared distance, below the limit;
// ties keep the first.
template <class Accept>
EnemyBase* nearestOf(const Vector<EnemyBase*>& list, Vec2 pos, Accept accept) {
    EnemyBase* best = nullptr;
    int bestDistance = kNearestLimit;
    for (EnemyBase* object : list) {
        if (!accept(object)) continue;
        const int d = int(pos.distanceSquared(object->getPosition()));
        if (d < bestDistance) {
            bestDistance = d;
            best = object;
        }
    }
    return best;
}
}  // namespace

EnemyBase* HelloWorld::findTargetEnemy(Movable* finder) {
    if (!finder) return nullptr;
    const Vec2 at = finder->getPosition();
    float best = kFarAway;
    EnemyBase* choice = nullptr;
    for (EnemyBase* t : enemyArray) {
        if (!inBox(at, t->getPosition())) continue;
        const float d = at.distanceSquared(t->getPosition());
        if (d < float(finder->monitoringDistance) && !t->untouchable && t->energy >= 1 && canAttack(finder, t) &&
            d < best && !listed(finder->UnreachableUnitList, t)) {
            choice = t;
            best = d;
        }
    }
    if (choice) return choice;
    if (finder->unitType != 40) return nullptr;
    // A wizard with nothing to fight burns the base map's trees.
    best = kFarAway;
    for (EnemyBase* t : mutualArray) {
        if (t->unitType != 44) continue;
        const float d = at.distanceSquared(t->getPosition());
        if (d < float(finder->monitoringDistance) && d < best) {
            choice = t;
            best = d;
        }
    }
    return choice;
}

EnemyBase* HelloWorld::findTargetHero(Movable* finder) {
    if (!finder) return nullptr;
    const Vec2 at = finder->getPosition();
    float best = kFarAway;
    EnemyBase* choice = nullptr;
    for (EnemyBase* t : heroArray) {
        if (!inBox(at, t->getPosition())) continue;
        const float d = at.distanceSquared(t->getPosition());
        if (d >= float(finder->monitoringDistance)) continue;
        if ((finder->wantToEli || finder->isZombie) && !choice) {
            choice = t;
        } else if (!t->untouchable && t->energy >= 1 && canAttack(finder, t) && d < best) {
            choice = t;
            best = d;
        }
    }
    return choice;
}

EnemyBase* HelloWorld::getNearestCastle(Vec2 pos, bool enemySide) {
    return nearestOf(enemySide ? enemyArray : heroArray, pos, [](EnemyBase* o) { return o->unitType == 7; });
}

EnemyBase* HelloWorld::getNearestLumberTank(Vec2 pos, bool enemySide) {
    return nearestOf(enemySide ? enemyArray : heroArray, pos,
                     [](EnemyBase* o) { return o->unitType == 7 || o->unitType == 10; });
}

EnemyBase* HelloWorld::getNearestTree(Vec2 pos, const std::vector<MovableRef>& skip) {
    return nearestOf(mutualArray, pos, [&](EnemyBase* o) {
        if (o->unitType != 22 || o->energy < 1 || listed(skip, o)) return false;
        return !isOccupied(getCoordinateFromPosition(o->getApproachingPoint(pos)));
    });
}

bool HelloWorld::canAttack(Movable* attacker, Movable* target) {
    if (!attacker || !target) return false;
    if (attacker->attackType == Movable::kMeleeAttack && target->isFlying) return false;
    if (target->unitType == 44 && attacker->unitType != 40) return false;
    return true;
}

int HelloWorld::getAttackPriority(Movable* unit) {
    if (!unit) return 0;
    if (unit->isBuilding) return unit->attackType == Movable::kNoAttack ? 0 : 1;
    return 2;
}
