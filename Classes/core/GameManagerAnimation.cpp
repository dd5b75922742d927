// Frame animations of map objects and effects, by name from the animation cache.
#include "actions/Actions.h"
#include "base/Log.h"
#include "core/GameManager.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"

using namespace engine;

namespace {
constexpr int kFrameAnimationTag = 0;
}

void GameManager::runAnimation(Sprite* sprite, const char* name, bool repeat, bool deleteAfterPlay) const {
    if (!sprite) return;
    sprite->stopAllActionsByTag(kFrameAnimationTag);
    AnimationCache* cache = AnimationCache::getInstance();
    Animate* animate = nullptr;
    if (name && cache->hasAnimation(name)) animate = Animate::create(cache->getAnimation(name));
    if (!animate) {
        logOnce(std::string("animation:") + (name ? name : ""),
                std::string("animation missing: ") + (name ? name : "(null)"));
        // A one-shot effect must not stay on the map for want of its frames.
        if (!repeat && deleteAfterPlay) sprite->removeFromParent();
        return;
    }
    if (repeat) {
        Action* loop = RepeatForever::create(animate);
        loop->setTag(kFrameAnimationTag);
        sprite->runAction(loop);
        return;
    }
    animate->setTag(kFrameAnimationTag);
    if (deleteAfterPlay) {
        sprite->runAction(Sequence::create(animate, RemoveSelf::create()));
    } else {
        sprite->runAction(animate);
    }
}
