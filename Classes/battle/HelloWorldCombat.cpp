// Combat services of the battle world.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

// ---- searches

namespace {
// Half the side of the square around the finder; a target exactly 500 away on an axis still
// counts.
constexpr float kSearchBox = 500;
// A squared distance, so 1000 units. Inside the search box the square is at most 500000, so there
// this start value excludes nothing; for the wizard's trees, which have no box test, it is a real
// limit.
constexpr float kFarAway = 1000000;
// Also squared, which puts the reach of nearestOf() at about 4472 units.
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
        // Truncation makes ties: squares of 100.2 and 100.9 both become 100, and the strict test
        // below then keeps the object earlier in the list.
        const int d = int(pos.distanceSquared(object->getPosition()));
        if (d < bestDistance) {
            bestDistance = d;
            best = object;
        }
    }
    return best;
}
// A wizard with nothing to fight burns the base map's trees: the nearest base tree in reach.
EnemyBase* wizardTarget(const Vector<EnemyBase*>& mutual, const Movable* finder) {
    // The finder is not tested for null here; the callers have done that.
    if (finder->unitType != UnitType::kWizard) return nullptr;
    const Vec2 at = finder->getPosition();
    float best = kFarAway;
    EnemyBase* choice = nullptr;
    for (EnemyBase* t : mutual) {
        if (t->unitType != UnitType::kBaseTree) continue;
        const float d = at.distanceSquared(t->getPosition());
        // monitoringDistance is compared with a square throughout these searches: a value of 90000
        // reaches 300 units.
        if (d < float(finder->monitoringDistance) && d < best) {
            choice = t;
            best = d;
        }
    }
    return choice;
}

// The choice of the plain scan from candidates in any order: the smallest distance, and of
// equal distances the earliest in the list, which is the one the scan's strict test keeps.
struct Nearest {
    EnemyBase* choice = nullptr;
    float best = kFarAway;
    int place = 0;
    // Place decides only once something is chosen. After an offer of distance 400 at place 7, one
    // of 400 at place 3 replaces it and one of 400 at place 9 does not.
    bool beatenBy(float d, int at) const { return d < best || (choice && d == best && at < place); }
    void offer(EnemyBase* t, float d, int at) {
        if (beatenBy(d, at)) *this = {t, d, at};
    }
};
// The best two by the same order, for a choice that must leave one candidate out.
struct NearestTwo {
    Nearest first, second;
    void offer(EnemyBase* t, float d, int at) {
        if (first.beatenBy(d, at)) {
            // The old best moves down before it is overwritten. Offers of 400, 300 and 350 end
            // with 300 first and 350 second.
            second = first;
            first = {t, d, at};
        } else if (second.beatenBy(d, at)) {
            second = {t, d, at};
        }
    }
    // Two entries are enough because only one candidate is ever left out. The result is null when
    // no other candidate was offered.
    EnemyBase* bestOtherThan(const EnemyBase* left) const { return first.choice != left ? first.choice : second.choice; }
};
}  // namespace

// ---- the per-step pass's searches through the target grids

void HelloWorld::sideListsChanged() {
    // The grids hand out places in heroArray and enemyArray, and a change to either list can shift
    // those, so call this after such a change.
    heroGrid.invalidate();
    enemyGrid.invalidate();
}

EnemyBase* HelloWorld::findTargetEnemy(Movable* finder) { return findTargetAmong(finder, false); }

EnemyBase* HelloWorld::findTargetAmong(Movable* finder, bool amongHeroes) {
    if (!finder) return nullptr;
    TargetGrid& grid = amongHeroes ? heroGrid : enemyGrid;
    // Without an open grid the plain scan answers by the same rules, so a change to the tests here
    // must also be made in findTargetByScan().
    if (!grid.isOpen()) return findTargetByScan(finder, amongHeroes ? heroArray : enemyArray);
    const Vec2 at = finder->getPosition();
    Nearest pick;
    grid.forEachNear(at, [&](int place, EnemyBase* t) {
        // The box is tested again for each candidate, so the result does not depend on how far
        // around the finder the grid looks.
        if (!inBox(at, t->getPosition())) return;
        const float d = at.distanceSquared(t->getPosition());
        if (d < float(finder->monitoringDistance) && !t->untouchable && t->energy >= 1 && canAttack(finder, t) &&
            !listed(finder->UnreachableUnitList, t))
            pick.offer(t, d, place);
    });
    if (pick.choice) return pick.choice;
    return wizardTarget(mutualArray, finder);
}

// Unlike findTargetAmong(), this search neither consults UnreachableUnitList nor falls back to
// trees.
EnemyBase* HelloWorld::findTargetHero(Movable* finder) {
    if (!finder) return nullptr;
    if (!heroGrid.isOpen()) return findTargetHeroByScan(finder);
    const Vec2 at = finder->getPosition();
    const bool hunts = finder->wantToEli || finder->isZombie;
    // A hunter takes the first unit in reach untested; the scan then lets any later one that passes
    // the tests replace it, the nearest winning. So: the best that is not the first, else the first.
    EnemyBase* first = nullptr;
    int firstPlace = 0;
    NearestTwo pick;
    heroGrid.forEachNear(at, [&](int place, EnemyBase* t) {
        if (!inBox(at, t->getPosition())) return;
        const float d = at.distanceSquared(t->getPosition());
        if (d >= float(finder->monitoringDistance)) return;
        // The grid may visit in any order, so the lowest place in reach is tracked to find the
        // unit the scan would meet first.
        if (!first || place < firstPlace) {
            first = t;
            firstPlace = place;
        }
        if (!t->untouchable && t->energy >= 1 && canAttack(finder, t)) pick.offer(t, d, place);
    });
    if (!hunts) return pick.first.choice;
    if (!first) return nullptr;
    // Say place 2 is at squared distance 100 and place 5 at 900, both attackable: a hunter gets
    // place 5, the farther one, just as the scan does. Place 2 is returned only when no other unit
    // passes the tests.
    EnemyBase* other = pick.bestOtherThan(first);
    return other ? other : first;
}

// ---- the plain scans

EnemyBase* HelloWorld::findTargetEnemyByScan(Movable* finder) { return findTargetByScan(finder, enemyArray); }

EnemyBase* HelloWorld::findTargetByScan(Movable* finder, const Vector<EnemyBase*>& targets) {
    if (!finder) return nullptr;
    const Vec2 at = finder->getPosition();
    float best = kFarAway;
    EnemyBase* choice = nullptr;
    for (EnemyBase* t : targets) {
        if (!inBox(at, t->getPosition())) continue;
        const float d = at.distanceSquared(t->getPosition());
        // The walk through the unreachable list comes last, so it runs only for targets that would
        // otherwise be chosen.
        if (d < float(finder->monitoringDistance) && !t->untouchable && t->energy >= 1 && canAttack(finder, t) &&
            d < best && !listed(finder->UnreachableUnitList, t)) {
            choice = t;
            best = d;
        }
    }
    if (choice) return choice;
    return wizardTarget(mutualArray, finder);
}

EnemyBase* HelloWorld::findTargetHeroByScan(Movable* finder) {
    if (!finder) return nullptr;
    const Vec2 at = finder->getPosition();
    float best = kFarAway;
    EnemyBase* choice = nullptr;
    for (EnemyBase* t : heroArray) {
        if (!inBox(at, t->getPosition())) continue;
        const float d = at.distanceSquared(t->getPosition());
        if (d >= float(finder->monitoringDistance)) continue;
        // best is deliberately left at its start value here, so the next unit that passes the
        // tests replaces this one whatever its distance. Setting it would make the scan disagree
        // with findTargetHero().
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
    return nearestOf(enemySide ? enemyArray : heroArray, pos,
                     [](EnemyBase* o) { return o->unitType == UnitType::kCastle; });
}

EnemyBase* HelloWorld::getNearestLumberTank(Vec2 pos, bool enemySide) {
    return nearestOf(enemySide ? enemyArray : heroArray, pos, [](EnemyBase* o) {
        return o->unitType == UnitType::kCastle || o->unitType == UnitType::kLumberMill;
    });
}

EnemyBase* HelloWorld::getNearestTree(Vec2 pos, const std::vector<MovableRef>& skip) {
    return nearestOf(mutualArray, pos, [&](EnemyBase* o) {
        // Felled trees and those the caller wants skipped are out.
        if (o->unitType != UnitType::kMapTree || o->energy < 1 || listed(skip, o)) return false;
        // The tile where a worker coming from pos would stand must be free, so a nearer tree with
        // a blocked approach loses to a farther one.
        return !isOccupied(getCoordinateFromPosition(o->getApproachingPoint(pos)));
    });
}

bool HelloWorld::canAttack(Movable* attacker, Movable* target) {
    if (!attacker || !target) return false;
    // Only melee attackers are barred from flying targets; every other attack type passes this
    // test.
    if (attacker->attackType == Movable::kMeleeAttack && target->isFlying) return false;
    if (target->unitType == UnitType::kBaseTree && attacker->unitType != UnitType::kWizard) return false;
    return true;
}

int HelloWorld::getAttackPriority(Movable* unit) {
    if (!unit) return 0;
    // Gives 0 for a building that cannot attack, 1 for one that can and 2 for any other unit; a
    // null unit ranks with the lowest.
    if (unit->isBuilding) return unit->attackType == Movable::kNoAttack ? 0 : 1;
    return 2;
}
