// Fighting in the editor world, as the action game and the battle left it:
// hits on either side (the damage floor, blinking, removal of the dead with
// its counters, rewards and experience), attack orders, the world's unit
// orders, and the gate script of stages 3 to 5. Nothing fights while a map is
// edited, so in the editor only the trail timer of enemyUpdate moves.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "actions/Actions.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "editor/EditorWorld.h"
#include "editor/EditorWorldShots.h"
#include "units/UnitType.h"

using namespace engine;
using editorShots::plusCapped;
using editorShots::shotBox;
using editorShots::trailEffect;

namespace {

constexpr float kTrailTick = 0.023f;  // seconds between the trail effects of the enemies
constexpr float kMissileInset = 3;
constexpr float kHitFreeze = 0.07f;   // a hit on an enemy freezes the world this long
constexpr int kHitFreezeTag = 0x4849;  // the freeze's action on the layer
constexpr int kKillScore = 100;
constexpr int kNearHeroBound = 50000;       // |dx| + |dy|
// Squared reaches compare with distanceSquared and spare a square root: 300000 is about 548
// points, 1000000 is 1000 points and 20000000 about 4472 points.
constexpr float kRevengeReach = 300000;     // squared
constexpr float kTargetSearchBound = 1000000;  // squared
constexpr int kCastleReach = 20000000;      // squared
constexpr float kReplanInterval = 0.5f;
constexpr int kAutoTargetDistance = 200;

// A unit on its way out: kept alive until the frame ends (the lists may hold its last references), and no
// chasing missile follows it any more.
void letGoOf(const Vector<Movable*>& chasers, EnemyBase* unit) {
    // The extra reference has to come before any list erases the unit: the removers go on using
    // its position, weapon and parent after those erasures. The autorelease gives the reference
    // back later.
    unit->retain();
    unit->autorelease();
    for (Movable* missile : chasers)
        if (missile->target.get() == unit) missile->target = nullptr;
}

float manhattan(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

struct Gate {
    // A row applies when both values match the world's stageIndex and lastGameScheduleIndex, so
    // the rows of one stage form a chain that starts at -1.
    int stage, indexBefore;
    float afterSeconds;
    int x0, x1, y0, y1;  // deco tiles emptied, both ends included
};
// The first row reads: on stage 3, with no gate opened yet and more than 240 seconds on the timer,
// column 28 is emptied from row 12 to row 18, seven tiles. Each pair of stage and index occurs
// once, so at most one row fits at a time.
const Gate kGates[] = {
    {3, -1, 240, 28, 28, 12, 18}, {3, 0, 420, 13, 20, 31, 31}, {3, 1, 600, 41, 41, 12, 18},
    {3, 2, 780, 13, 20, 39, 39},  {3, 3, 300, 30, 30, 57, 60},  {4, -1, 660, 8, 13, 17, 17},
    {4, 0, 480, 57, 60, 16, 16},  {5, -1, 660, 11, 16, 9, 9},   {5, 0, 480, 40, 40, 8, 11},
    {5, 1, 480, 33, 38, 32, 32},
};

}  // namespace

// ---------------------------------------------------------------- hits

void EditorWorld::enemyUpdate(float dt) {
    if (isGameOver) return;
    missileEffectCollapsedTime += dt;
    if (missileEffectCollapsedTime >= kTrailTick) {
        // Starting again from zero drops the remainder, so a long step gives one round of trails
        // and not several. At 60 steps a second the timer reads 0.017, then 0.033, and fires on
        // every second step.
        missileEffectCollapsedTime = 0;
        for (EnemyBase* enemy : enemyArray) {
            const int effect = trailEffect(enemy->effectType);
            if (effect >= 0) runEffect(effect, enemy->getPosition());
        }
    }

    const Vector<Movable*> shots = enemyMissileArray;
    for (Movable* shot : shots) {
        const Rect box = RectInset(shotBox(shot), kMissileInset, kMissileInset);
        bool hit = false;
        // Every hero it meets this step is hurt; then the shot is spent.
        const Vector<EnemyBase*> heroes = heroArray;
        // Walks a copy because attackHero may remove a dead hero from heroArray in the middle of
        // the loop.
        for (EnemyBase* hero : heroes) {
            if (!shot->isHurting || !hero->getBoundingBox().intersectsRect(box)) continue;
            // An immortal hero takes no damage but still counts as hit, so the shot is spent on
            // it.
            if (!hero->immortal) attackHero(hero, shot->energy);
            hit = true;
        }
        if (hit) dropMissile(shot);
    }
}

// Defence is subtracted from the damage, but a hit costs at least 1: damage 10 against dp 4 takes
// 6, damage 3 against dp 8 takes 1. A hero left with less than 1 energy is removed within this
// call, unlike an enemy, which attackEnemy only queues.
void EditorWorld::attackHero(EnemyBase* hero, int damage) {
    if (!hero) return;
    const int taken = std::max(1, damage - hero->dp);
    hero->energy -= taken;
    showDamage(taken, hero->getPosition());
    if (hero->energy >= 1) {
        hero->blinkForAWhile();
        return;
    }
    runEffect(kHitBurstEffect, hero->getPosition());
    // removeHero does not touch destructableArray, so a dead hero has to leave that list here.
    destructableArray.eraseObject(hero);
    MovableArray.eraseObject(hero);
    removeHero(hero);
}

void EditorWorld::attackEnemy(EnemyBase* enemy, int damage) {
    if (!enemy) return;
    const int taken = std::max(1, damage - enemy->dp);
    enemy->energy -= taken;
    enemy->onHit();
    showDamage(taken, enemy->getPosition());
    // An enemy at 0 energy stays in its lists until the queue is worked off and can be hit again
    // meanwhile. The contains test queues it once, so that its kill, score and rewards are not
    // counted twice.
    if (enemy->energy >= 1) {
        enemy->blinkForAWhile();
    } else if (!enemiesToRemove.contains(enemy)) {
        // Removed after the missile scan that hit it.
        enemiesToRemove.pushBack(enemy);
    }
    shakeScreen(1);
    isPaused = true;
    // Several hits in one step freeze the world once.
    if (!getActionByTag(kHitFreezeTag)) {
        // A further hit during the freeze does not extend it: with a second hit 0.05 seconds in,
        // the world still resumes 0.07 seconds after the first.
        Action* freeze = Sequence::create(DelayTime::create(kHitFreeze), CallFunc::create([this] { resumeLayer(); }));
        freeze->setTag(kHitFreezeTag);
        runAction(freeze);
    }
}

void EditorWorld::removeHero(EnemyBase* hero) {
    if (!hero) return;
    // Must stay ahead of the erasures below, since any of them may drop the last reference a list
    // holds.
    letGoOf(chasingMissileArray, hero);
    hero->stopAllActions();
    chasingMissileArray.eraseObject(hero);
    straightMovingArray.eraseObject(hero);
    heroArray.eraseObject(hero);
    MovableArray.eraseObject(hero);
    flyingSwimingEnemyArray.eraseObject(hero);
    inWaterArray.eraseObject(hero);
    fireableArray.eraseObject(hero);
    if (hero->sptWeapon) hero->sptWeapon->removeFromParent();
    hero->sptWeapon = nullptr;
    hero->removeFromParentAndCleanup(true);
}

void EditorWorld::removeEnemy(EnemyBase* enemy) {
    if (!enemy) return;
    letGoOf(chasingMissileArray, enemy);
    storeKey::set(storeKey::kEnemyKillCount, plusCapped(storeKey::get(storeKey::kEnemyKillCount, enemy->unitType), 1),
                  enemy->unitType);
    const std::string name = enemy->getName();
    if (!name.empty()) storeKey::setKillsByName(name, plusCapped(storeKey::getKillsByName(name), 1));
    // Comes after both kill counters are stored, so that the quest check can see this kill.
    checkQuestDone();
    killCountForRecord = plusCapped(killCountForRecord, 1);
    GameManager* gm = GameManager::getInstance();
    gm->totalKill = plusCapped(gm->totalKill, 1);
    gm->totalScore = plusCapped(gm->totalScore, kKillScore);

    enemy->onDead();
    enemy->stopAllActions();
    chasingMissileArray.eraseObject(enemy);
    straightMovingArray.eraseObject(enemy);
    enemyArray.eraseObject(enemy);
    MovableArray.eraseObject(enemy);
    flyingSwimingEnemyArray.eraseObject(enemy);
    destructableArray.eraseObject(enemy);
    inWaterArray.eraseObject(enemy);
    fireableArray.eraseObject(enemy);

    // The burst and the rewards are made while the enemy is still attached to its parent; it has
    // left most lists by now and lives on the reference letGoOf took.
    runEffect(kHitBurstEffect, enemy->getPosition());
    createRewards(enemy);
    // Slot 0 gets the experience whichever unit made the kill, and addHeroExp may raise its level
    // at once.
    addHeroExp(0, enemy->rewardExp);
    spiderArray.eraseObject(enemy);
    if (enemy->sptWeapon) enemy->sptWeapon->removeFromParent();
    enemy->sptWeapon = nullptr;
    enemy->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------- targets and attack orders

bool EditorWorld::canAttack(Movable* attacker, Movable* target) {
    if (!attacker || !target) return false;
    // The one pairing refused is melee against a flying target. A unit of type kNoAttack passes as
    // well; moveAndAttackTo keeps such a unit from seeking by clearing canFindTarget.
    return attacker->attackType != Movable::kMeleeAttack || !target->isFlying;
}

// A type not listed here ranks 2 like any ordinary unit, so a new building needs its own case to
// rank lower.
int EditorWorld::getAttackPriority(int unitType) {
    switch (unitType) {
        case UnitType::kWatcherTower:
        case UnitType::kOrcBunker:
        case UnitType::kOrcHq:
            return 1;
        case UnitType::kAirport:
        case UnitType::kBarracks:
        case UnitType::kCastle:
        case UnitType::kFactory:
        case UnitType::kFarm:
        case UnitType::kLumberMill:
            return 0;
        default: return 2;
    }
}

void EditorWorld::attackNearHero(EnemyBase* enemy) {
    if (!enemy) return;
    EnemyBase* nearest = nullptr;
    int bound = kNearHeroBound;
    for (EnemyBase* hero : heroArray) {
        if (!canAttack(enemy, hero)) continue;
        const Vec2 d = hero->getPosition() - enemy->getPosition();
        // Each axis is cut to a whole number before the sum, so offsets of 3.9 and 4.9 give 7. On
        // a tie the hero that comes first in heroArray stays chosen.
        const int distance = int(std::fabs(d.x)) + int(std::fabs(d.y));
        if (distance < bound) {
            bound = distance;
            nearest = hero;
        }
    }
    if (!nearest) return;
    // The random index is limited to the first kApproachPoints entries even if the count is
    // larger; a count of 2 picks point 0 or 1.
    Vec2 point = nearest->getPosition();
    // A building is approached from one of its points; one without any from its centre.
    if (nearest->isBuilding && nearest->approachPointCount > 0)
        point = nearest->approachingPoints[rand() % std::min(nearest->approachPointCount, Movable::kApproachPoints)];
    moveAndAttackTo(enemy, point);
}

void EditorWorld::makeZombiesAttack() {
    const Vector<EnemyBase*> enemies = enemyArray;
    for (EnemyBase* enemy : enemies)
        if (enemy->isZombie) attackNearHero(enemy);
}

void EditorWorld::moveAndAttackTo(EnemyBase* unit, Vec2 point) {
    if (!unit) return;
    unit->targetCoordinate = Vec2::ZERO;
    // With the old target gone and canFindTarget set below, updateUnitMove can engage whatever
    // comes into sight on the way to the point.
    unit->target = nullptr;
    unit->isTemporaryFlying = false;
    unit->moveToTarget(point);
    unit->canFindTarget = unit->attackType != Movable::kNoAttack;
    unit->attackFlagPos = point;
}

void EditorWorld::revengeAttack(Movable* attackee, Movable* attacker) {
    if (!attackee || !attacker) return;
    // The side that answers is the one opposite the attacker: an enemy attacker rouses the heroes,
    // any other attacker the enemies.
    const bool heroes = attacker->isEnemy;
    const Vector<EnemyBase*> friends = heroes ? heroArray : enemyArray;
    for (EnemyBase* f : friends) {
        if (f->isBuilding || f->attackType == Movable::kNoAttack) continue;
        // A friend 500 points from the victim (250000 squared) answers; one 600 points away
        // (360000) does not.
        if (f->getPosition().distanceSquared(attackee->getPosition()) >= kRevengeReach) continue;
        if (f->isGatheringGold || f->isGatheringTree || f->isGoingToBuild) continue;
        // Heroes still walking keep the order they have; enemies are turned round even on the
        // march.
        if (heroes && !f->isArrived) continue;
        moveAndAttackTo(f, attacker->getPosition());
    }
}

namespace {
EnemyBase* nearestOfTypes(const Vector<EnemyBase*>& units, Vec2 point, std::initializer_list<int> types) {
    EnemyBase* nearest = nullptr;
    // The reach doubles as the starting best, so the result is null when no unit of the wanted
    // types is nearer than that.
    long long best = kCastleReach;
    for (EnemyBase* unit : units) {
        if (std::find(types.begin(), types.end(), unit->unitType) == types.end()) continue;
        const long long d = (long long)(unit->getPosition().distanceSquared(point));
        if (d < best) {
            best = d;
            nearest = unit;
        }
    }
    return nearest;
}
}  // namespace

EnemyBase* EditorWorld::getNearestCastle(Vec2 point) const {
    return nearestOfTypes(heroArray, point, {UnitType::kCastle});
}

EnemyBase* EditorWorld::getNearestLumberTank(Vec2 point) const {
    return nearestOfTypes(heroArray, point, {UnitType::kCastle, UnitType::kLumberMill});
}

EnemyBase* EditorWorld::findTarget(int distance) const {
    Movable* from = hero.get();
    if (!from) return nullptr;
    EnemyBase* nearest = nullptr;
    float best = float(distance);
    for (EnemyBase* enemy : enemyArray) {
        if (enemy->untouchable) continue;
        // Distance is the sum of both axes: an enemy 120 across and 90 up counts as 210 and falls
        // outside a limit of 200, though it is 150 away in a straight line.
        const float d = manhattan(enemy->getPosition(), from->getPosition());
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

void EditorWorld::autoTargeting() {
    if (isAutoTargetingOn) findTarget(kAutoTargetDistance);
}

// ---------------------------------------------------------------- unit orders

void EditorWorld::sendAt(Movable* unit, Movable* target) {
    unit->moveToTarget(target);
    // The position is the target's at this moment, which is why move repeats the order every half
    // second while the target may be walking.
    if (target) unit->moveToTarget(target->getPosition());
}

void EditorWorld::move(float dt, Movable* unit, Movable* target, bool) {
    if (!unit) return;
    if (!target) {
        if (!unit->isArrived) unit->move(dt);
        return;
    }
    // Without a route the unit stands still and its replan timer does not advance either.
    if (!unit->routePositionArray || unit->routePositionArray->count() == 0) return;
    unit->move(dt);
    unit->moveInterval += dt;
    if (unit->moveInterval >= kReplanInterval) {
        unit->moveInterval = 0;
        sendAt(unit, target);
    }
}

namespace {
// The nearest unit of `among` that `seeker` may attack, within its monitoring distance (squared).
EnemyBase* nearestInSight(Movable* seeker, const Vector<EnemyBase*>& among) {
    EnemyBase* nearest = nullptr;
    float best = kTargetSearchBound;
    for (EnemyBase* other : among) {
        // The energy test passes over enemies already beaten but still waiting in enemiesToRemove.
        if (other->untouchable || other->energy < 1 || !EditorWorld::canAttack(seeker, other)) continue;
        const float d = seeker->getPosition().distanceSquared(other->getPosition());
        // monitoringDistance is compared as a square: 90000 means 300 points. However large it is,
        // the starting best caps the sight at 1000 points.
        if (d >= float(seeker->monitoringDistance) || d >= best) continue;
        best = d;
        nearest = other;
    }
    return nearest;
}
}  // namespace

void EditorWorld::updateUnitMove(float dt) {
    auto engage = [this](Movable* unit, EnemyBase* found) {
        // A unit that can move is sent off and stops searching; one that cannot only takes the
        // target and keeps canFindTarget.
        if (unit->canMove) {
            sendAt(unit, found);
            unit->canFindTarget = false;
        } else {
            unit->target = found;
        }
    };
    const Vector<EnemyBase*> heroes = heroArray;
    for (EnemyBase* unit : heroes) {
        if (!unit->canMove && !unit->canFindTarget && unit->energy < 1) continue;
        Movable* current = unit->target.get();
        // A hero whose target is merely its own dummyTarget still counts as free to pick a real
        // one.
        if (unit->canFindTarget && (!current || current == unit->dummyTarget.get()))
            if (EnemyBase* found = nearestInSight(unit, enemyArray)) engage(unit, found);
        // The target is read again here because engage may just have changed it.
        move(dt, unit, unit->target.get(), false);
    }
    const Vector<EnemyBase*> enemies = enemyArray;
    for (EnemyBase* unit : enemies) {
        if (unit->energy < 1) continue;
        Movable* current = unit->target.get();
        // A chasing enemy gives up once its target is at or beyond its monitoring distance, and
        // the search below can find it another in the same step.
        if (!unit->canFindTarget && current &&
            unit->getPosition().distanceSquared(current->getPosition()) >= float(unit->monitoringDistance)) {
            unit->target = nullptr;
            unit->canFindTarget = true;
        }
        if (unit->canFindTarget && !unit->target)
            if (EnemyBase* found = nearestInSight(unit, heroArray)) engage(unit, found);
        move(dt, unit, unit->target.get(), false);
    }
}

// ---------------------------------------------------------------- the gate script

void EditorWorld::checkGameSchedule() {
    for (const Gate& gate : kGates) {
        if (gate.stage != stageIndex || gate.indexBefore != lastGameScheduleIndex) continue;
        // The comparison leaves a gate shut at exactly its time. Returning is enough, as no other
        // row can match the same stage and index.
        if (gameTimer <= gate.afterSeconds) return;
        for (int x = gate.x0; x <= gate.x1; ++x)
            for (int y = gate.y0; y <= gate.y1; ++y) setDecoGid(Vec2(float(x), float(y)), kFreeGid);
        // Tiles are emptied first, then the path state is reset, then the zombies get their
        // orders, so that no order given here comes before the opening.
        resetPathState();
        makeZombiesAttack();
        // Moving the index on makes the stage's next row, if it has one, the candidate for the
        // next call.
        ++lastGameScheduleIndex;
        return;  // one gate a call
    }
}

void EditorWorld::revive() {
    resumeLayer();
    // enemyUpdate returns at once while this flag is set, so trails and enemy shots stand still
    // until it is cleared.
    isGameOver = false;
}
