/*
 * Builds the body through initEnemy and then hangs the gun picture on it as a child.
 */
#include "units/FireableBase.h"

#include "render/Sprite.h"

FireableBase* FireableBase::create(int unit, int eng, float extraSpd, const char* sptName, int rewardsCoinCount,
                                   int goldCoinPossiblity, int howToMoveBeforeFindHero, int howToMoveAfterFindHero,
                                   int monitorDistance) {
    auto* gun = new FireableBase();
    if (!gun->initEnemy(unit, eng, extraSpd, sptName, rewardsCoinCount, goldCoinPossiblity, howToMoveBeforeFindHero,
                        howToMoveAfterFindHero, 0, 0, monitorDistance)) {
        delete gun;
        return nullptr;
    }
    gun->autorelease();
    gun->sptGun = engine::Sprite::createWithSpriteFrameName("handGun.png");
    // Without the picture sptGun stays null and the unit is still returned, so code that turns or
    // hides the gun must check it.
    if (gun->sptGun) gun->addChild(gun->sptGun);
    return gun;
}
