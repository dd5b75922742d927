/*
 * Builds an autoreleased cell sprite, or returns null if its initialization fails.
 */
#include "battle/Fog.h"

Fog* Fog::create() {
    auto* fog = new Fog();
    if (!fog->initWithSpriteFrameName("fog_101.png")) {
        delete fog;
        return nullptr;
    }
    fog->setScale(2);
    fog->autorelease();
    return fog;
}
