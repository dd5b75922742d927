/*
 * Both createEnemy overloads go through make, which allocates, fills and autoreleases the object,
 * or deletes it and returns null when initEnemy fails. initEnemy runs the Movable set-up first and
 * writes the enemy fields only once that has succeeded.
 */
#include "units/EnemyBase.h"

EnemyBase* EnemyBase::createEnemy(int unitType, int energy, int speed, const char* frameName) {
    return make(unitType, energy, float(speed), frameName, 0, 0);
}

EnemyBase* EnemyBase::createEnemy(int unitType, int energy, const char* frameName, int rewardsCoinCount,
                                  int goldCoinPossibility) {
    return make(unitType, energy, 0, frameName, rewardsCoinCount, goldCoinPossibility);
}

EnemyBase* EnemyBase::make(int unitType, int energy, float speed, const char* frameName, int rewards,
                           int goldChance) {
    auto* enemy = new EnemyBase();
    // Factory enemies get move types 6 and 6, action types 0 and 0, and a monitoring distance of
    // 100 in place of Movable's 500.
    if (enemy->initEnemy(unitType, energy, speed, frameName, rewards, goldChance, 6, 6, 0, 0, 100)) {
        enemy->autorelease();
        return enemy;
    }
    delete enemy;
    return nullptr;
}

bool EnemyBase::initEnemy(int unitType, int energy, float speed, const char* frameName, int rewards,
                          int goldChance, int moveTypeBefore, int moveTypeAfter, int actionTypeBefore,
                          int actionTypeAfter, int monitoring) {
    if (!Movable::init(unitType, energy, speed, frameName)) return false;
    moveTypeBeforeFindHero = moveTypeBefore;
    moveTypeAfterFindHero = moveTypeAfter;
    currentMoveType = moveTypeBefore;
    this->rewards = rewards;
    this->goldChance = goldChance;
    monitoringDistance = monitoring;
    actionTypeBeforeFindHero = actionTypeBefore;
    actionTypeAfterFindHero = actionTypeAfter;
    isTowardLeft = false;
    // Virtual and called last, so an override finds all the fields above filled in.
    runSchedule();
    return true;
}
