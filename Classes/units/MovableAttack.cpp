// The attack cycle: engagement, swings on the cool-down of the game step, hits
// scheduled as engine actions tagged attackTag, and the hit by attack type.
#include <cstdlib>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "net/MultiplayManager.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Hit delay of a skill swing; heroes without an entry use attackHappenTime.
struct SkillDelay {
    int unitType;
    float delay;
};
const SkillDelay kSkillDelays[] = {
    {UnitType::kHeroOrc, 1.3f},
    {UnitType::kHeroGoblin, 0.8666667f},
    {UnitType::kHeroSpearman, 0.7f},
    {UnitType::kHeroLizardman, 1.3333334f},
    {UnitType::kHeroArcher, 1.6f},
    {UnitType::kHeroWerewolf, 1.1f},
    {UnitType::kHeroMonk, 0.9f},
    {UnitType::kHeroFighter, 1.2f},
    {UnitType::kHeroBear, 1.0666667f},
    {UnitType::kHeroKnight, 0.7f},
    {UnitType::kHeroElfSwordman, 1.5f},
    {UnitType::kHeroAssassin, 1.4f},
    {UnitType::kHeroLion, 0.6333333f},
    {UnitType::kHeroWizard, 0.8666667f},
    {UnitType::kHeroTanker, 0.8333333f},
    {UnitType::kHeroSkeleton, 1.4f},
    {UnitType::kHeroReaper, 0.8333333f},
    {UnitType::kHeroEnt, 1.0333333f},
    {UnitType::kHeroSalamander, 1.1333333f},
    {UnitType::kHeroUndine, 0.8f},
    {UnitType::kHeroLadyWerewolf, 0.8333333f},
    {UnitType::kHeroLadyLion, 0.6666667f},
    {UnitType::kHeroLadyBear, 0.76666665f},
    {UnitType::kHeroSanta, 0.93333334f},
    {UnitType::kHeroRudolph, 1.0f},
    {UnitType::kHeroSantadog, 0.93333334f},
    {UnitType::kHeroPenguin, 0.8f},
    {UnitType::kHeroCatInBoots, 1.4666667f},
    {UnitType::kHeroMole, 0.96666664f},
    {UnitType::kHeroToyMouse, 1.9f},
    {UnitType::kHeroSavageArcher, 1.0f},
    {UnitType::kHeroBatMonster, 1.5f},
    {UnitType::kHeroMemeat, 1.3333334f},
    {UnitType::kHeroParasite, 1.1333333f},
    {UnitType::kHeroWatermelon, 1.0666667f},
    {UnitType::kHeroBabyMino, 0.76666665f},
    {UnitType::kHeroMino, 1.2666667f},
    {UnitType::kHeroKerberos, 0.8f},
    {UnitType::kHeroLamia, 1.3666667f},
    {UnitType::kHeroChunja, 1.0f},
    {UnitType::kHeroGolem, 1.5333333f},
};

// The three ordinary hits that follow the skill hit of some heroes, each delay
// counted from the previous hit.
struct ExtraHits {
    // With d1 0.8333333 and twice 0.13333334, the hits land about 0.83, 0.97 and 1.1 seconds after
    // the swing starts.
    int unitType;
    float d1, d2, d3;
};
const ExtraHits kExtraHits[] = {
    {UnitType::kHeroSpearman, 0.8333333f, 0.13333334f, 0.13333334f},
    {UnitType::kHeroFighter, 1.3333334f, 0.13333334f, 0.13333334f},
    {UnitType::kHeroKnight, 0.8333333f, 0.13333334f, 0.13333334f},
    {UnitType::kHeroLion, 1.0f, 0.36666667f, 0.0f},
    {UnitType::kHeroSkeleton, 1.5333333f, 0.13333334f, 0.13333334f},
    {UnitType::kHeroReaper, 1.0f, 0.16666667f, 0.16666667f},
    {UnitType::kHeroSavageArcher, 1.1333333f, 0.13333334f, 0.13333334f},
};

// Aura kind of a skill by the hero's element; elements 0 and 6 start none.
struct ElementAura {
    int element;
    int auraKind;
};
const ElementAura kElementAuras[] = {{2, 0}, {4, 1}, {1, 2}, {3, 3}, {5, 4}};

const SkillDelay* findSkillDelay(int type) {
    for (const SkillDelay& entry : kSkillDelays) {
        if (entry.unitType == type) return &entry;
    }
    return nullptr;
}

const ExtraHits* findExtraHits(int type) {
    for (const ExtraHits& entry : kExtraHits) {
        if (entry.unitType == type) return &entry;
    }
    return nullptr;
}

HelloWorld* world() { return GameManager::getInstance()->getWorld(); }

// Gives null for an object that is not an EnemyBase.
EnemyBase* asUnit(Movable* object) { return dynamic_cast<EnemyBase*>(object); }

}  // namespace

// True means the attack has claimed this step: a swing is under way, or the target is in reach and
// attackUpdate() has run. That holds even if attackUpdate() then dropped the target.
bool Movable::checkAttackTargetReturnSuccess(float dt) {
    if (unitAct == kActGatherGold || unitAct == kActGatherTree) return false;
    // The swing flag counts only while the unit is still working at its target. If unitActDetail
    // has changed since, the flag is stale, so it is cleared and the target is examined afresh.
    if (isInAttackMotion) {
        if (unitActDetail == kWorkingAtTarget) return true;
        isInAttackMotion = false;
    }
    Movable* t = target.get();
    if (!t || attackType == kNoAttack) return false;
    // Objects of the unit's own side are refused unless the attack is forced or the object is a
    // base tree.
    if (t->isEnemy == isEnemy && !forceAttackTarget && t->unitType != UnitType::kBaseTree) return false;

    if (attackType == kRangedAttack) {
        // The distance is compared squared, so attackRange holds squared pixels for ranged units:
        // 40000 reaches just under 200 pixels.
        if (getPosition().distanceSquared(t->getPosition()) < float(attackRange)) {
            attackUpdate(dt);
            return true;
        }
        // The target has slipped out of range. Dropping the working state and the stored
        // destination ends the engagement, while a unit that is not a building keeps its target.
        if (unitActDetail == kWorkingAtTarget) {
            unitActDetail = kNotPlanned;
            moveToPos = Vec2::ZERO;
        }
        if (isBuilding) target = nullptr;
        return false;
    }

    const Rect contact = t->getBoundingBoxForIntersect();
    // A goblin bomb must have its own position inside the target's box; for other units it is
    // enough that the two boxes overlap.
    const bool engaged = unitType == UnitType::kGoblinBomb ? contact.containsPoint(getPosition())
                                                           : contact.intersectsRect(getBoundingBoxForIntersect());
    if (engaged) {
        attackUpdate(dt);
        return true;
    }
    if (unitActDetail == kWorkingAtTarget) {
        unitActDetail = kNotPlanned;
        moveToPos = Vec2::ZERO;
    }
    return false;
}

// Starts a swing when the cool-down allows it. The target is checked before the cool-down, so a
// dead or untouchable one is released even while the unit is still waiting.
void Movable::attackUpdate(float) {
    Movable* t = target.get();
    if (!t || t->energy < 1 || t->isDead || t->untouchable ||
        (t->alliSide == Movable::kNeutralSide && unitType != UnitType::kWizard)) {
        target = nullptr;
        return;
    }
    unitActDetail = kWorkingAtTarget;
    if (attackCoolTime >= 0) return;
    // Reloaded before the skill roll, because a skill may lengthen the wait: the reaper adds to
    // the value just set, while the cat in boots replaces it.
    attackCoolTime = attackCoolTimeMax;

    if (HelloWorld::simRand() % 100 <= skillRate) {
        // The flag outlives this method: it selects the aura and the hit delay below, and later
        // makes attack() call skillHit().
        isSkillOn = true;
        if (unitType == UnitType::kHeroReaper) attackCoolTime += 0.76666665f;
        if (unitType == UnitType::kHeroCatInBoots) attackCoolTime = 2.1666667f;
    }
    runAnimation(kAttackAnimation);
    if (isSkillOn) {
        const int element = GameManager::getInstance()->getElement(unitType);
        for (const ElementAura& entry : kElementAuras) {
            if (entry.element == element) startSkillAuraAndSkillEffect(entry.auraKind);
        }
    }
    // Mirrored when the target lies to the right; objects that cannot move keep their facing.
    if (canMove) setFlippedX(getPositionX() < t->getPositionX());
    isInAttackMotion = true;

    float delay = attackHappenTime;
    if (isSkillOn) {
        if (const SkillDelay* skill = findSkillDelay(unitType)) delay = skill->delay;
        if (const ExtraHits* extra = findExtraHits(unitType)) {
            auto hit = [this] { attack(); };
            // These hits run beside the swing scheduled below, on their own clock from the same
            // start. For the spearman the skill hit lands at 0.7 seconds and the first of these at
            // about 0.83, so the skill hit comes first.
            Action* hits = Sequence::create(DelayTime::create(extra->d1), CallFunc::create(hit),
                                            DelayTime::create(extra->d2), CallFunc::create(hit),
                                            DelayTime::create(extra->d3), CallFunc::create(hit));
            hits->setTag(attackTag);
            runAction(hits);
        }
    }
    // The damage is not dealt now but when the animation reaches its hit, which is why attack()
    // has to check the target again.
    Action* swing = Sequence::create(DelayTime::create(delay), CallFunc::create([this] { attack(); }));
    swing->setTag(attackTag);
    runAction(swing);
}

// Lands one scheduled hit. Time has passed since attackUpdate() chose the target, so it may be
// gone, dead or untouchable by now; in that case nothing is dealt, and a unit whose act is
// kActAttack is also stopped.
void Movable::attack() {
    // The hit may remove this object from the map; keep it to the end of the frame.
    retain();
    autorelease();
    resetRoute();
    isInAttackMotion = false;
    HelloWorld* w = world();

    Movable* t = target.get();
    if (!t || t->untouchable || t->energy < 1 || t->isDead) {
        target = nullptr;
        if (unitAct == kActAttack) stopNew();
        return;
    }
    // A target that has left the scene is not hit, even if it still has energy.
    if (!t->getParent()) {
        stopNew();
        return;
    }
    if (!w) return;

    // The bomb spends itself: it damages the area around its own position and removes itself, so
    // no ordinary hit may follow. Reading unitID after the removal relies on the retain() at the
    // top.
    if (unitType == UnitType::kGoblinBomb) {
        const Vec2 here = getPosition();
        w->runEffect(HelloWorld::kFastExplosionEffect, here);
        w->runEffect(HelloWorld::kFireBlastEffect, here);
        w->splashDamage(here, 15500, ap, isEnemy, this);
        w->removeDeadUnit(asUnit(this));
        // A bomb's own death is reported only where a peer listens.
        if (w->isMultiplay) {
            if (isEnemy)
                MultiplayManager::getInstance()->killedUnit(unitID, -1, -1, -1);
            else
                MultiplayManager::getInstance()->deadUnit(unitID, -1, -1, -1);
        }
        return;
    }
    if (isBuilding && !isBuildingComplete) return;

    if (isSkillOn) {
        // For these two the skill swing ends with the aura alone; skillHit() and the ordinary hit
        // are both skipped.
        if (unitType == UnitType::kHeroArcher || unitType == UnitType::kHeroHealer) {
            stopSkillAura();
            isSkillOn = false;
            return;
        }
        // The skill hit comes on top of the ordinary one: if the target survives it, the code goes
        // on to the normal hit below.
        skillHit();
        if (t->energy < 1) {
            isSkillOn = false;
            return;
        }
    }
    // Read again in case skillHit() replaced or cleared the target.
    t = target.get();
    if (!t) return;

    if (unitType == UnitType::kHeroReaper) {
        Movable* shown = skillTarget.get() ? skillTarget.get() : t;
        w->runEffect(skillEffectIndex, shown->getPosition() + Vec2(0, 30), 180);
    }

    switch (attackType) {
        case 0:
            // These two strike everything splashDamage() finds around the target rather than the
            // target alone.
            if (unitType == UnitType::kHeroLadyLion || unitType == UnitType::kHeroToyMouse) {
                w->runEffect(unitType == UnitType::kHeroLadyLion ? HelloWorld::kTurnedCircleHitEffect
                                                                 : HelloWorld::kFireBlastEffect,
                             t->getPosition());
                w->splashDamage(t->getPosition(), 10500, ap, isEnemy, this);
            } else if (t->getHitAndIsDead(ap, this)) {
                w->removeDeadUnit(asUnit(t));
                stopNew();
            }
            break;
        case 1:
            // A healer's ordinary swing mends friends, so its target takes no damage here.
            if (unitType == UnitType::kHeroHealer) {
                healNearFriend();
                return;
            }
            // The reaper has the ranged attack type but fires no missile: damage is dealt at once.
            // The target is fetched again afterwards so that the rise effect appears only over one
            // that is still alive.
            if (unitType == UnitType::kHeroReaper) {
                if (t->getHitAndIsDead(ap, this)) {
                    w->removeDeadUnit(asUnit(t));
                    stopNew();
                }
                Movable* still = target.get();
                if (still && !still->isDead) w->runEffect(HelloWorld::kPurpleRiseEffect, still->getPosition());
                isSkillOn = false;
                return;
            }
            if (!launchMissile()) return;
            break;
        default:
            break;
    }
    // Cleared after a single hit, so the extra hits still scheduled from a skill swing land as
    // ordinary ones.
    isSkillOn = false;
}

// Leaves isInAttackMotion alone; checkAttackTargetReturnSuccess() clears it once unitActDetail has
// moved on from kWorkingAtTarget.
void Movable::cancelAttackSchedule() {
    if (isSkillOn) stopSkillAura();
    stopActionByTag(attackTag);
}
