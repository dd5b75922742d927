// TEMPORARY (units work): the frame-animation helper of the
// game state object that map objects need, until the game state's own sources
// provide them. Delete this file (and keep the declarations) when they land.
#include "actions/Actions.h"
#include "actions/Animate.h"
#include "core/GameManager.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"

using namespace engine;

void GameManager::runAnimation(Sprite* sprite, const char* name, bool repeat, bool deleteAfterPlay) const {
    if (!sprite || !name) return;
    sprite->stopAllActionsByTag(0);
    AnimationCache* cache = AnimationCache::getInstance();
    if (!cache->hasAnimation(name)) return;
    Animate* animate = Animate::create(cache->getAnimation(name));
    if (!animate) return;
    if (repeat) {
        Action* loop = RepeatForever::create(animate);
        loop->setTag(0);
        sprite->runAction(loop);
    } else if (deleteAfterPlay) {
        animate->setTag(0);
        sprite->runAction(Sequence::create(animate, RemoveSelf::create()));
    } else {
        animate->setTag(0);
        sprite->runAction(animate);
    }
}
