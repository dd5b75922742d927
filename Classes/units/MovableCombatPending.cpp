// TEMPORARY (units work): minimal attack and damage operations that orders,
// gathering and their tests call, until the combat sources (attack cycle,
// skills, damage) land. The engagement test is complete; the rest only keeps
// state consistent. Delete this file when those sources land.
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "units/Movable.h"

using namespace engine;

bool Movable::checkAttackTargetReturnSuccess(float dt) {
    if (unitAct == 5 || unitAct == 6) return false;
    if (isInAttackMotion) {
        if (unitActDetail == 3) return true;
        isInAttackMotion = false;
    }
    Movable* t = target.get();
    if (!t || attackType == 2 || (t->isEnemy == isEnemy && !forceAttackTarget && t->unitType != 44)) return false;
    if (attackType == 1) {
        if (getPosition().distanceSquared(t->getPosition()) < float(attackRange)) {
            attackUpdate(dt);
            return true;
        }
        if (unitActDetail == 3) {
            unitActDetail = 0;
            moveToPos = Vec2::ZERO;
        }
        if (isBuilding) target = nullptr;
        return false;
    }
    const bool engaged = unitType == 26 ? t->getBoundingBoxForIntersect().containsPoint(getPosition())
                                        : t->getBoundingBoxForIntersect().intersectsRect(getBoundingBoxForIntersect());
    if (engaged) {
        attackUpdate(dt);
        return true;
    }
    if (unitActDetail == 3) {
        unitActDetail = 0;
        moveToPos = Vec2::ZERO;
    }
    return false;
}

void Movable::attackUpdate(float) {
    Movable* t = target.get();
    if (!t || t->energy < 1 || t->untouchable || (t->alliSide == 2 && unitType != 40)) {
        target = nullptr;
        return;
    }
    unitActDetail = 3;
}

void Movable::cancelAttackSchedule() {
    if (isSkillOn) stopSkillAura();
    stopActionByTag(attackTag);
}

void Movable::stopSkillAura() {}

bool Movable::getHitAndIsDead(int damage, Movable*) {
    energy -= damage;
    return energy < 1;
}
