// Damage services of the battle world: retaliation, area damage, skill
// missiles, healing and the removal of the dead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/SpriteFrameCache.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kSupportRadius = 300000;  // squared pixels
constexpr int kHealRadius = 100000;     // squared pixels
constexpr int kSplashLimit = 11;

// Death pictures whose frame name is not formed from the unit's name.
struct DeadFrame {
    int unitType;
    const char* frame;
};
const DeadFrame kDeadFrames[] = {
    {UnitType::kOrcSpear, "orcSpearDead.png"},     {UnitType::kOrcAxe, "orcAxeDead.png"},
    {UnitType::kGoblinBomb, "goblinBombDead.png"}, {UnitType::kWorker, "workerDead.png"},
    {UnitType::kOrcWorker, "goblinDead.png"},
};

// Monthly missions that count the computer's dead by kind.
struct KillTask {
    int unitType, mission;
};
const KillTask kKillTasks[] = {
    {UnitType::kGoblin, 2},          // goblin
    {UnitType::kSwordman, 3},        // swordman
    {UnitType::kTroll, 4},           // troll
    {UnitType::kOrcSpear, 5},        // orc spear
    {UnitType::kOrcAxe, 6},          // orc axe
    {UnitType::kZombieOrcAxe, 7},    // zombie orc axe
    {UnitType::kZombieSwordman, 7},  // zombie swordman
};

float distanceSquared(const Node* a, const Vec2& b) { return a->getPosition().distanceSquared(b); }

// A unit's figure and the unit itself leave the map together.
void removeUnitNode(Movable* unit) {
    if (unit->spine) unit->spine->removeFromParent();
    unit->removeFromParent();
}

// The attack rule of area damage. A missile whose shooter has gone still
// strikes: no melee rule applies to it, and only a wizard hits a base-map tree.
bool mayStrike(HelloWorld& world, Movable* attacker, Movable* target) {
    if (!attacker) return target && target->unitType != UnitType::kBaseTree;
    return world.canAttack(attacker, target);
}

// Every reference an object of the world holds to `gone` reads as absent from now on.
void forgetObject(const Vector<EnemyBase*>& list, Movable* gone) {
    auto drop = [gone](std::vector<MovableRef>& refs) {
        refs.erase(std::remove_if(refs.begin(), refs.end(), [gone](const MovableRef& r) { return r.get() == gone; }),
                   refs.end());
    };
    for (EnemyBase* object : list) {
        for (MovableRef* ref : {&object->target, &object->skillTarget, &object->shooter, &object->unreachableTarget,
                                &object->currentMine, &object->currentTree, &object->returningPlace,
                                &object->nextTree, &object->builderBuilding}) {
            if (ref->get() == gone) *ref = nullptr;
        }
        drop(object->UnreachableUnitList);
        drop(object->ExcludeTreeList);
    }
}

}  // namespace

void HelloWorld::revengeAttack(Movable* victim, Movable* attacker) {
    if (!victim || !attacker) return;
    if (!victim->canRevengeAttack) return;
    if (victim->unitActDetail == Movable::kWorkingAtTarget && attacker->target.get()) {
        if (getAttackPriority(victim->target.get()) >= getAttackPriority(attacker)) return;
    }
    const bool fromEnemy = attacker->isEnemy;
    const Vector<EnemyBase*>& side = fromEnemy ? heroArray : enemyArray;
    Vector<EnemyBase*> supporters;
    for (EnemyBase* unit : side) {
        if (unit->isBuilding || unit->attackType == Movable::kNoAttack) continue;
        if (distanceSquared(unit, victim->getPosition()) >= kSupportRadius) continue;
        if (unit->isGatheringGold || unit->isGatheringTree || unit->isGoingToBuild) continue;
        // The player's units help only when free; in a multiplayer stage both players' units do so,
        // whatever each device shows of them.
        if (fromEnemy || isMultiplay) {
            if (unit->unitAct != Movable::kActIdle && unit->unitAct != Movable::kActAttackMove &&
                unit->unitAct != Movable::kActRest)
                continue;
            if (!isMultiplay && !unit->isVisible()) continue;
        }
        supporters.pushBack(unit);
    }
    if (supporters.empty()) return;
    if (attacker->isBuilding) {
        if (auto* building = dynamic_cast<EnemyBase*>(attacker)) forceAttack(supporters, building);
    } else {
        moveAndAttackTo(supporters, attacker->getPosition());
    }
}

void HelloWorld::splashDamage(Vec2 pos, int radius, int ap, bool isFromEnemy, Movable* attacker) {
    GameManager::getInstance()->playSoundEffect(9, 1.0f, 0);
    // The walk goes over the list as it was: victims leave the live list while it runs.
    const Vector<EnemyBase*> snapshot = isFromEnemy ? heroArray : enemyArray;
    int counted = 0;
    for (EnemyBase* unit : snapshot) {
        if (distanceSquared(unit, pos) >= float(radius)) continue;
        if (mayStrike(*this, attacker, unit) && unit->getHitAndIsDead(ap, attacker)) removeDeadUnit(unit);
        if (++counted >= kSplashLimit) break;
    }
    if (attacker && attacker->unitType == UnitType::kWizard) {
        const Vector<EnemyBase*> neutral = mutualArray;
        for (EnemyBase* object : neutral) {
            if (object->unitType != UnitType::kBaseTree) continue;
            if (distanceSquared(object, pos) >= float(radius)) continue;
            if (object->getHitAndIsDead(ap, attacker)) removeDeadUnit(object);
        }
    }
}

Movable* HelloWorld::createMissile(std::string strMsName, std::string strArrivedMsName, Vec2 startPos, Vec2 endPos,
                                   float moveTime, int damage, bool isEnemy, float angle, Movable* attacker,
                                   float delay) {
    if (!batch) {
        log("createMissile: no batch node");
        return nullptr;
    }
    Movable* missile = Movable::createMovable(UnitType::kSkillMissile, damage, 0, strMsName.c_str());
    if (!missile) return nullptr;
    missile->isEnemy = isEnemy;
    missile->ap = damage;
    batch->addChild(missile);
    missile->setPosition(startPos);
    missile->setOpacity(0);
    missile->setRotation(angle + float(rand() % 30) - 15);
    missile->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                        MoveTo::create(moveTime, endPos),
                                        CallFunc::create([this, missile] { checkMissileHit(missile); })));
    missile->setName(strArrivedMsName);
    missile->shooter = attacker;
    return missile;
}

void HelloWorld::checkMissileHit(Movable* missile) {
    if (!missile) return;
    missile->retain();
    missile->autorelease();
    const Vec2 point = missile->getPosition();
    const Vector<EnemyBase*> targets = missile->isEnemy ? heroArray : enemyArray;
    for (EnemyBase* unit : targets) {
        if (!unit->getBoundingBox().containsPoint(point)) continue;
        if (unit->getHitAndIsDead(missile->ap, missile->shooter.get())) removeDeadUnit(unit);
        break;
    }
    const std::string arrived = missile->getName();
    if (arrived.empty()) {
        missile->removeFromParent();
        return;
    }
    missile->setSpriteFrame(arrived);
    missile->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(1.0f), RemoveSelf::create()));
}

void HelloWorld::healHeroNearPoint(Movable* healer, Vec2 point, int hp) { healHeroesNearPoint(healer, point, hp, 1); }

void HelloWorld::healHeroesNearPoint(Movable* healer, Vec2 point, int hp, int heroCount) {
    if (!healer || heroCount <= 0) return;
    const Vector<EnemyBase*> friends = healer->alliSide == Movable::kPlayerSide ? heroArray : enemyArray;
    int healed = 0;
    for (EnemyBase* unit : friends) {
        // The dead are not brought back by a heal.
        if (unit->isDead || unit->energy < 1) continue;
        if (unit->energy >= unit->maxEnergy) continue;
        if (distanceSquared(unit, point) >= kHealRadius) continue;
        unit->energy = std::min(unit->energy + hp, unit->maxEnergy);
        runEffect(kHealGlowEffect, unit->getPosition());
        unit->updateEnergy();
        if (++healed >= heroCount) break;
    }
}

void HelloWorld::removeDeadUnit(EnemyBase* unit) {
    // Each object dies once: later reports of the same death change nothing.
    if (!unit || unit->isDead) return;
    // Keep the object alive to the end of the frame: its own action may be the caller.
    unit->retain();
    unit->autorelease();

    // 1.-2. the kill and what it decides
    unit->isDead = true;
    if (unit->isEnemy) {
        totalKillUnit += 1;
        for (const KillTask& task : kKillTasks)
            if (task.unitType == unit->unitType) GameManager::getInstance()->addMonthlyEventProgress(task.mission, 1);
    } else if (clearConditionIndex == 5) {
        bool hqLeft = false;
        for (EnemyBase* own : heroArray) {
            if (own != unit && own->isAlli && own->unitType == UnitType::kOrcHq && own->energy >= 1) hqLeft = true;
        }
        if (!hqLeft) endGame(false);
    }

    // 3.-6. what belongs to the object on the map
    if (unit->ndLevelCircle) {
        unit->ndLevelCircle->removeFromParent();
        unit->ndLevelCircle = nullptr;
    }
    if (unit->isBuilding) {
        setOccupy(getPositionFromTileCoordinate(unit->buildingStartCoordinate), int(unit->buildingOccupySize.width),
                  int(unit->buildingOccupySize.height), false);
        updateMiniMapForNonMoving();
        resetPathState();
    }
    if (unit->energyBar) {
        unit->energyBar->removeFromParent();
        if (unit->energyBarContent) unit->energyBarContent->removeFromParent();
        if (unit->energyBarBack) unit->energyBarBack->removeFromParent();
        unit->energyBar = unit->energyBarContent = unit->energyBarBack = nullptr;
    }
    for (Sprite* child : unit->childrenSprite) {
        if (child) child->removeFromParent();
    }
    unit->childrenSprite.clear();
    unit->stopSkillAura();

    // 7.-8. out of the selection and every list
    deselect(unit);
    heroArray.eraseObject(unit, true);
    enemyArray.eraseObject(unit, true);
    sideListsChanged();
    heroList.eraseObject(unit, true);
    enemyHeroList.eraseObject(unit, true);
    mutualArray.eraseObject(unit, true);
    MovableArray.eraseObject(unit, true);
    for (const Vector<EnemyBase*>* list : {&heroArray, &enemyArray, &mutualArray, &readyHeroArray, &unitsToCreateArray})
        forgetObject(*list, unit);

    // 9. defeat when the player has nothing left to fight with
    bool buildingLeft = false, fighterLeft = false;
    for (EnemyBase* own : heroArray) {
        if (own->isBuilding && own->energy >= 1) buildingLeft = true;
        if (own->attackType != Movable::kNoAttack) fighterLeft = true;
    }
    if (!buildingLeft && (isBuildingExistWhenStartTheGame || !fighterLeft)) endGame(false);

    // 10. the death picture
    const int type = unit->unitType;
    if (type == UnitType::kZombieOrcAxe || type == UnitType::kZombieSwordman) {
        removeUnitNode(unit);
    } else if (unit->isBuilding || type == UnitType::kCatapult || type == UnitType::kGoblinBomb) {
        runEffect(kBigExplosionEffect, unit->getPosition());
        removeUnitNode(unit);
    } else if (type == UnitType::kHelicopter) {
        unit->stopAllActions();
        unit->runAction(
            Sequence::create(EaseInOut::create(MoveBy::create(0.5f, Vec2(200, 300)), 2), RemoveSelf::create()));
        unit->setAnchorPoint(Vec2::ZERO);
        unit->runAction(EaseInOut::create(RotateBy::create(0.5f, 720), 2));
        if (unit->spine) unit->spine->removeFromParent();
    } else {
        const float delay = unit->isZombie ? 0.01f : 3.0f;
        const float fade = unit->isZombie ? 0.1f : 3.0f;
        const bool corpse = !unit->isZombie && unit->unitName != "tree";
        if (corpse && unit->spine) {
            SkeletonAnimation* figure = unit->spine;
            figure->setAnimation(0, "dead", false);
            figure->stopAllActions();
            figure->runAction(Sequence::create(DelayTime::create(delay), FadeOut::create(fade), RemoveSelf::create()));
            figure->setLocalZOrder(-100000);
        } else if (corpse) {
            std::string frame;
            for (const DeadFrame& entry : kDeadFrames) {
                if (entry.unitType == type) frame = entry.frame;
            }
            if (frame.empty()) frame = unit->unitName + "Dead.png";
            if (SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) unit->setSpriteFrame(frame);
        } else if (unit->spine) {
            unit->spine->removeFromParent();
        }
        unit->stopAllActions();
        unit->runAction(Sequence::create(DelayTime::create(delay), FadeOut::create(fade), RemoveSelf::create()));
        if (unit->getParent()) unit->getParent()->reorderChild(unit, -100000);
    }

    // 11.-12. what the death changes for the player and the objective
    if (!unit->isEnemy) updateFoodInUse();
    checkClearGame();
}

void HelloWorld::removeCharacter(EnemyBase* unit) {
    if (!unit) return;
    // The lists may hold the unit's last reference: keep it to the end of the frame.
    unit->retain();
    unit->autorelease();
    if (unit->ndLevelCircle) {
        unit->ndLevelCircle->removeFromParent();
        unit->ndLevelCircle = nullptr;
    }
    if (selectedArray.contains(unit)) {
        unit->showSelectedCircle(false);
        // A unit off the map takes no more orders.
        selectedArray.eraseObject(unit, true);
    }
    MovableArray.eraseObject(unit, true);
    heroArray.eraseObject(unit, true);
    enemyArray.eraseObject(unit, true);
    // Not yet filed: the next step must not file a unit that has left.
    unitsToCreateArray.eraseObject(unit, true);
    removeUnitNode(unit);
}
