// FireableBase: a trap of the action game with a gun ("handGun.png" on its
// body). The missiles its gun makes wait in missileArray until the world's
// fire loop launches them with a muzzle flash; the world's fireableArray
// lists the guns it walks.
#pragma once
#include "units/EnemyBase.h"

class FireableBase : public EnemyBase {
public:
    // A gun unit of `unit` type with that energy, frame, rewards, move types and monitoring distance; the two
    // action types are 0. Autoreleased, like every other object a create() makes.
    static FireableBase* create(int unit, int eng, float extraSpd, const char* sptName, int rewardsCoinCount,
                                int goldCoinPossiblity, int howToMoveBeforeFindHero, int howToMoveAfterFindHero,
                                int monitorDistance);

    engine::Sprite* sptGun = nullptr;
    float fireCoolTime = 1.5f, fireCoolTimeMax = 1.5f;  // seconds until the next shot, and between shots
    // The queued missiles: the unit's missileQueue, which the worlds' fire loops walk.
    engine::Vector<Movable*>& missileArray = missileQueue;
    float missileAngle = 0;

protected:
    FireableBase() = default;
};
