// The side passes of the game step: timed effects on enemy units, missiles of
// either side against the other's units, the release of the firing objects'
// missiles, and the player's missiles against breakable map objects.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

constexpr float kEffectTick = 0.023f;  // seconds between the effect ticks of the enemy pass
constexpr float kMissileInset = 3;     // a missile's box is this much smaller on every side
constexpr float kHeightReach = 50;     // a missile meets only objects within this height of it
constexpr int kSpreadFrom = 10;        // damage from which hits spread
constexpr int kScorePerDestroy = 10;

// Effect played on the effect tick by a unit's effectType (index); -1 plays nothing, 6 and 7 have no picture.
const int kTrailEffects[] = {-1, HelloWorld::kDustPuffEffect, HelloWorld::kFrostBurstEffect, 6, 7, -1};

// Any effectType outside 0 to 5 gives -1, which enemyUpdate takes as nothing to play. So 2 gives
// kFrostBurstEffect, while 5 and 9 both give -1.
int trailEffect(int effectType) {
    if (effectType < 0 || effectType >= int(sizeof kTrailEffects / sizeof kTrailEffects[0])) return -1;
    return kTrailEffects[effectType];
}

// Missile lists by the tag of the missile's kind.
struct KindList {
    int tag;
    Vector<Movable*> HelloWorld::*list;
};
// enemyFireLoop files a missile by this table and removeMissile clears it by the same table. A
// list filled without an entry here would keep its missiles after their removal.
const KindList kKindLists[] = {
    {15, &HelloWorld::straightMovingArray},
    {16, &HelloWorld::chasingMissileArray},
    {18, &HelloWorld::customMovingArray},
    {19, &HelloWorld::movingMissileArray},
};

// Builds the box around the node's position as its middle and leaves rotation out. The scale is
// taken without its sign, so a mirrored missile still has a positive size: 20 x 10 at scale -2 on
// (100, 50) gives a 40 x 20 box from (80, 40).
Rect missileBox(Movable* missile) {
    const Size box(missile->getContentSize().width * std::fabs(missile->getScaleX()),
                   missile->getContentSize().height * std::fabs(missile->getScaleY()));
    const Vec2 at = missile->getPosition();
    return Rect(at.x - box.width / 2, at.y - box.height / 2, box.width, box.height);
}

// Compares Y only; a difference of exactly 50 still counts as within reach.
bool withinReach(Node* a, Node* b) { return std::fabs(a->getPositionY() - b->getPositionY()) <= kHeightReach; }

}  // namespace

// The size shrinks by twice the inset because both edges move: a 40 x 20 box with an inset of 3
// becomes 34 x 14.
Rect HelloWorld::RectInset(const Rect& rect, float dx, float dy) {
    return Rect(rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx, rect.size.height - 2 * dy);
}

// Takes a missile out of every list that the passes here read, whichever side fired it. It changes
// the live lists, so a caller must loop over a copy or put the removals off until its loop has
// ended.
void HelloWorld::removeMissile(Movable* missile) {
    if (!missile) return;
    // The lists may hold its last references.
    missile->retain();
    // The extra reference goes to the pool and is not dropped here, so the missile stays valid
    // through the erasures below and for the rest of the caller's work.
    missile->autorelease();
    missile->stopAllActions();
    heroMissileArray.eraseObject(missile, true);
    enemyMissileArray.eraseObject(missile, true);
    for (const KindList& kind : kKindLists) (this->*kind.list).eraseObject(missile, true);
    // Some missiles are units as well and stand in enemyArray. They have to leave it too, or later
    // passes would go on treating a removed node as a target.
    if (EnemyBase* asUnit = dynamic_cast<EnemyBase*>(missile)) {
        enemyArray.eraseObject(asUnit, true);
        sideListsChanged();
    }
    missile->removeFromParent();
}

void HelloWorld::enemyUpdate(float dt) {
    if (isGameOver) return;
    missileEffectCollapsedTime += dt;
    if (missileEffectCollapsedTime >= kEffectTick) {
        // The time beyond the tick is dropped, so one call plays at most one round of effects. At
        // 60 steps a second (about 0.017 s each) the sum passes 0.023 on every second step.
        missileEffectCollapsedTime = 0;
        for (EnemyBase* unit : enemyArray) {
            const int effect = trailEffect(unit->effectType);
            if (effect >= 0) runEffect(effect, unit->getPosition());
        }
    }

    // A multiplayer stage hits with both sides' missiles by the player's rule (missileUpdate).
    if (isMultiplay) return;
    // A copy, because removeMissile erases from enemyMissileArray while this loop runs.
    const Vector<Movable*> missiles = enemyMissileArray;
    for (Movable* missile : missiles) {
        if (!missile->isHurting) continue;
        const Rect box = RectInset(missileBox(missile), kMissileInset, kMissileInset);
        const Vector<EnemyBase*> targets = heroArray;
        for (EnemyBase* unit : targets) {
            if (unit->isDead || !unit->getBoundingBox().intersectsRect(box)) continue;
            // An immortal unit takes no damage but still uses up the missile.
            if (!unit->immortal) attackHero(unit, missile->energy);
            // A missile is spent on the first unit it meets.
            removeMissile(missile);
            break;
        }
    }
}

// Armour (dp) is taken off the damage, but a hit costs at least 1: 12 against a dp of 5 takes 7,
// and 3 against 5 takes 1. A unit lives while its energy is 1 or more. On a kill this method
// removes the unit itself, unlike attackEnemy, which leaves that to its caller.
void HelloWorld::attackHero(EnemyBase* unit, int damage) {
    if (!unit || unit->isDead) return;
    damage = std::max(1, damage - unit->dp);
    unit->energy -= damage;
    showDamage(damage, unit->getPosition());
    if (unit->energy >= 1) {
        unit->blinkForAWhile();
        return;
    }
    runEffect(kFrostBurstEffect, unit->getPosition());
    // The unit may also be listed as breakable; left there, destructableUpdate would still find
    // it.
    destructableArray.eraseObject(unit, true);
    removeDeadUnit(unit);
}

// Returns true only when this hit killed the enemy. The enemy is then still in its lists, and the
// caller must pass it to removeDeadUnit, as hitWithMissiles does after its loops.
bool HelloWorld::attackEnemy(EnemyBase* enemy, int damage) {
    if (!enemy || enemy->isDead) return false;
    damage = std::max(1, damage - enemy->dp);
    enemy->onHit();
    enemy->energy -= damage;
    showDamage(damage, enemy->getPosition());
    shakeScreenOnce();
    if (enemy->energy >= 1) {
        enemy->blinkForAWhile();
        return false;
    }
    return true;
}

void HelloWorld::missileUpdate(float) {
    if (isGameOver) return;
    if (!isMultiplay) {
        // The live lists can be passed here because hitWithMissiles makes its own removals only
        // after it has finished looping.
        hitWithMissiles(heroMissileArray, enemyArray);
        return;
    }
    // Both players' missiles, the host's first.
    const Vector<Movable*> own = heroMissileArray, opponent = enemyMissileArray;
    // All four lists are copied before the first pass, so its removals do not disturb the lists
    // that the second one walks.
    const Vector<EnemyBase*> heroes = heroArray, enemies = enemyArray;
    // hitWithMissiles draws from simRand, so the order of the two calls decides which hit gets
    // which number. Changing the order changes the damage.
    if (hostIsOwn) {
        hitWithMissiles(own, enemies);
        hitWithMissiles(opponent, heroes);
    } else {
        hitWithMissiles(opponent, heroes);
        hitWithMissiles(own, enemies);
    }
}

// Each missile hits at most one target, the first in list order that it overlaps. Spent missiles
// and killed targets are gathered and removed at the end, since the arguments may be the world's
// live lists.
void HelloWorld::hitWithMissiles(const Vector<Movable*>& missiles, const Vector<EnemyBase*>& targets) {
    Vector<Movable*> spent;
    Vector<EnemyBase*> victims;
    for (Movable* missile : missiles) {
        if (!missile->isHurting) continue;
        const Rect box = missile->getBoundingBox();
        for (EnemyBase* enemy : targets) {
            // A target killed earlier in this call is still listed, so victims is checked as well.
            // Without that a second missile would be spent on it and could report the same kill
            // again.
            if (enemy->isDead || enemy->untouchable || victims.contains(enemy) || !withinReach(enemy, missile))
                continue;
            if (!enemy->damageBoundingBox().intersectsRect(box)) continue;
            int damage = missile->energy;
            // From 10 on a hit lands between 80 % and 120 % of the missile's damage.
            if (damage > kSpreadFrom) damage = damage * (80 + simRand() % 41) / 100;
            if (!enemy->immortal && attackEnemy(enemy, damage)) victims.pushBack(enemy);
            spent.pushBack(missile);
            break;
        }
    }
    for (Movable* missile : spent) removeMissile(missile);
    for (EnemyBase* victim : victims) removeDeadUnit(victim);
}

// Empties the missileQueue of every firing object in one call, oldest missile first, and does
// nothing until there is a batch to draw in.
void HelloWorld::enemyFireLoop(float) {
    if (!batch) return;
    for (Movable* gun : fireableArray) {
        while (!gun->missileQueue.empty()) {
            Movable* missile = gun->missileQueue.front();
            // The queue may hold the only reference, so the missile is held across the erase and
            // let go once its side's list has it.
            missile->retain();
            gun->missileQueue.erase(0);
            if (!missile->getParent()) batch->addChild(missile);
            (missile->isEnemy ? enemyMissileArray : heroMissileArray).pushBack(missile);
            // A missile whose tag is not in the table is listed only under its side.
            for (const KindList& kind : kKindLists)
                if (missile->getTag() == kind.tag) (this->*kind.list).pushBack(missile);
            missile->release();
            // A short red flash where the missile leaves the gun.
            if (Sprite* flash = addEffectSprite(batch, "whiteBigCircle.png", missile->getPosition(), 11)) {
                flash->setBlendFunc(BlendFunc::ADDITIVE);
                flash->setColor(Color3B(255, 40, 0));
                flash->setScale(0.3f);
                flash->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));
            }
        }
    }
}

void HelloWorld::destructableUpdate() {
    if (isGameOver) return;
    GameManager* gm = GameManager::getInstance();
    Vector<Movable*> spent;
    for (Movable* missile : heroMissileArray) {
        const Rect box = missile->getBoundingBox();
        // A copy, because destroyDestructable erases from destructableArray inside this loop.
        const Vector<EnemyBase*> objects = destructableArray;
        for (EnemyBase* object : objects) {
            if (object->untouchable || !withinReach(object, missile)) continue;
            if (!object->damageBoundingBox().intersectsRect(box)) continue;
            if (!object->immortal) {
                const int energy = missile->energy;
                int damage = energy;
                // An energy of 50 does 40 plus 0 to 9, so 40 to 49. The draw comes from simRand,
                // like the one in hitWithMissiles.
                if (energy >= kSpreadFrom)
                    damage = int(0.8f * float(energy)) + simRand() % std::max(1, int(0.2f * float(energy)));
                object->energy -= damage;
                if (object->energy < 1) {
                    destroyDestructable(object);
                    // The object is still readable here because destroyDestructable leaves its
                    // last reference to the pool. The stage score grows with the kind, 30 for a
                    // secondTag of 3 and nothing for 0, while totalScore gets a flat 10.
                    currentScore += kScorePerDestroy * object->secondTag;
                    gm->totalDestroy += 1;
                    gm->totalScore += kScorePerDestroy;
                }
            }
            // Immortal objects also stop the missile and show the burst, which is turned to face
            // back along the missile's path.
            spent.pushBack(missile);
            runEffect(kFrostBurstEffect, object->getPosition(), missile->getRotation() + 180);
            break;
        }
    }
    for (Movable* missile : spent) removeMissile(missile);
}

void HelloWorld::destroyDestructable(EnemyBase* object) {
    // destructableArray and the parent may hold the last references, and destructableUpdate still
    // reads the object after this returns.
    object->retain();
    object->autorelease();
    // Three pieces fly apart and fade; kinds from 3 on share one picture.
    const int kind = std::min(object->secondTag, 3);
    char frame[40];
    // Kind 1 gives destructable1_0.png; kinds 3 and 7 both give destructable3_0.png.
    std::snprintf(frame, sizeof frame, "destructable%d_0.png", kind);
    if (Node* parent = object->getParent()) {
        for (int i = 0; i < 3; ++i) {
            Sprite* piece = addEffectSprite(parent, frame, object->getPosition(), object->getLocalZOrder());
            if (!piece) continue;
            // Each piece drifts -60 to 59 across and 20 to 79 up. These draws use rand, so they
            // take nothing from the simRand sequence that the damage depends on.
            piece->runAction(
                Sequence::create(MoveBy::create(0.5f, Vec2(float(rand() % 120 - 60), float(rand() % 60 + 20))),
                                 FadeOut::create(1), RemoveSelf::create()));
        }
    }
    destructableArray.eraseObject(object, true);
    object->removeFromParent();
}
