// EnemyBase: the map object of every unit, hero, building, gold mine and tree
// (whatever its side); createEnemy is their factory. The move and action type
// codes are kept for the stage data but steer nothing in the battle.
#pragma once
#include "units/Movable.h"

class EnemyBase : public Movable {
public:
    static EnemyBase* createEnemy(int unitType, int energy, int speed, const char* frameName);
    // A map object of the side-scrolling game (a breakable box) with the coins it drops and its gold-coin chance.
    static EnemyBase* createEnemy(int unitType, int energy, const char* frameName, int rewardsCoinCount,
                                  int goldCoinPossibility);
    bool initEnemy(int unitType, int energy, float speed, const char* frameName, int rewards, int goldChance,
                   int moveTypeBefore, int moveTypeAfter, int actionTypeBefore, int actionTypeAfter,
                   int monitoring);
    void setCurrentMoveType(int type) { currentMoveType = type; }
    void runSchedule() override {}
    void resumeWalking(float) {}
    void movingSchedule(float) {}

    int orderAction = 0;
    int currentAction = 0;
    bool isShieldUp = false;
    int currentMoveType = 0;
    int moveTypeBeforeFindHero = 0;
    int moveTypeAfterFindHero = 0;
    int actionTypeBeforeFindHero = 0;
    int actionTypeAfterFindHero = 0;
    int rewardExp = 0;
    int rewardCoin = 0;
    int goldChance = 0;
    engine::Sprite* sptShield = nullptr;
    std::string fireAniName;
    engine::Vec2 wanderStart;
    engine::Vec2 wanderEnd;
    int rewards = 1;

protected:
    EnemyBase() = default;

private:
    static EnemyBase* make(int unitType, int energy, float speed, const char* frameName, int rewards, int goldChance);
};
