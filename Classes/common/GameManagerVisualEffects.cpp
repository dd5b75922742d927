// Visual routines several screens share: the frame animation runner of map
// objects, the unrolling scroll, the image-for-sprite swap, the light storm
// and the rotating glow. Each builds nodes and actions and returns at once.
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

// Gives null when no sprite frame has this name, so both callers skip that sprite and go on with
// the rest. On success the sprite already hangs on the parent, which keeps it alive, and the
// caller only sets its look and actions.
Sprite* additiveSprite(const char* frame, Node* parent, int z) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    parent->addChild(sprite, z);
    return sprite;
}

// Red runs from 180 to 229, green from 170 to 219 and blue from 80 to 129, so the streaks vary
// within a warm, yellowish range.
Color3B stormColor() {
    return Color3B(static_cast<uint8_t>(180 + std::rand() % 50), static_cast<uint8_t>(170 + std::rand() % 50),
                   static_cast<uint8_t>(80 + std::rand() % 50));
}

}  // namespace

// Keeps at most one tagged animation on a sprite by stopping the previous one first. That happens
// before the lookup, so an unknown or null name still ends the old animation. With repeat set,
// deleteAfterPlay has no effect, because the loop branch returns first.
void GameManager::runAnimation(Sprite* sprite, const char* name, bool repeat, bool deleteAfterPlay) const {
    if (!sprite) return;
    sprite->stopAllActionsByTag(kAnimationActionTag);
    Animation* animation = name ? AnimationCache::getInstance()->getAnimation(name) : nullptr;
    if (!animation) {
        logOnce(std::string("animation:") + (name ? name : ""),
                std::string("runAnimation: no animation \"") + (name ? name : "") + "\"");
        return;
    }
    Animate* animate = Animate::create(animation);
    if (!animate) return;
    if (repeat) {
        Action* loop = RepeatForever::create(animate);
        // The tag belongs on the outer loop, the action the sprite itself runs; a tag on the inner
        // animate would not be found by the stop above.
        loop->setTag(kAnimationActionTag);
        sprite->runAction(loop);
        return;
    }
    animate->setTag(kAnimationActionTag);
    if (deleteAfterPlay)
        // The sequence keeps the default tag: a later call does not stop the removal.
        sprite->runAction(Sequence::create(animate, RemoveSelf::create()));
    else
        sprite->runAction(animate);
}

// The size at the time of the call is the target, so the image must already have its final width.
// It snaps to 308 wide and grows back in 0.3 s at unchanged height. The siblings wait 0.2 s and
// fade in over 0.3 s, so all is visible after 0.5 s.
void GameManager::rollOpenScroll(Node* imgBack) const {
    if (!imgBack) return;
    const Size full = imgBack->getContentSize();
    imgBack->setContentSize(Size(308, full.height));
    imgBack->runAction(EaseInOut::create(ResizeTo::create(0.3f, full), 2));
    Node* parent = imgBack->getParent();
    if (!parent) return;
    for (Node* sibling : parent->getChildren()) {
        if (sibling == imgBack || sibling->getName() == "btnBlock") continue;
        sibling->setOpacity(0);
        sibling->runAction(Sequence::create(DelayTime::create(0.2f), FadeIn::create(0.3f)));
    }
}

// Only the position is carried over; scale, anchor and z-order stay those of spt, which must not
// have a parent yet. The removal comes last because it may destroy img, so callers must not use
// img afterwards unless they retain it.
void GameManager::replaceImageWithSprite(Node* img, Node* spt) const {
    if (!img || !spt) return;
    Node* parent = img->getParent();
    if (!parent) return;
    spt->setPosition(img->getPosition());
    parent->addChild(spt);
    img->removeFromParent();
}

void GameManager::addLightStormEffect(Node* node) const {
    if (!node) return;
    const float W = size.width;
    const int H = static_cast<int>(size.height);
    struct Group {
        const char* frame;
        int z;
        int opacityBase;
        float scaleUnit;
        float delayBase, delaySpread;
        float moveBase, moveSpread;
    };
    // With q between 0.70 and 0.99, the front group crosses in about 0.30 to 0.40 s and the back
    // group in 0.52 to 0.69 s. The last possible streak ends after about 2.2 s (1.787 s delay plus
    // 0.397 s travel).
    static const Group kGroups[] = {{"whiteBigCircle.png", 1000, 200, 0.02f, 0.5f, 1.3f, 0.07f, 0.33f},
                                    {"whiteCircle.png", -10, 150, 0.01f, 0.0f, 1.2f, 0.1f, 0.6f}};
    for (const Group& group : kGroups) {
        for (int i = 0; i < 100; ++i) {
            Sprite* streak = additiveSprite(group.frame, node, group.z);
            if (!streak) continue;
            // The highest value is 200 + 54 = 254, which still fits the 8-bit opacity; a larger
            // base or spread could wrap round.
            streak->setOpacity(static_cast<uint8_t>(group.opacityBase + std::rand() % 55));
            streak->setColor(stormColor());
            const float s = static_cast<float>(70 + std::rand() % 130) * group.scaleUnit;
            streak->setScale(s, s / 2);
            const float q = static_cast<float>(70 + std::rand() % 30) * 0.01f;
            // The drawn width, so it must be read after setScale. A streak starts this far outside
            // one edge and travels W + 2v: with W = 720 and v = 100, one from the right starts at
            // 820, moves by -920 and ends at -100.
            const float v = streak->getContentSize().width * streak->getScaleX();
            const bool fromRight = std::rand() % 2 == 0;
            const float y = H > 0 ? static_cast<float>(std::rand() % H) : 0.0f;
            streak->setPosition(fromRight ? W + v : -v, y);
            const float delay = group.delayBase + group.delaySpread * static_cast<float>(std::rand() % 100) * 0.01f;
            const float travel = (W + 2 * v) * (fromRight ? -1.0f : 1.0f);
            streak->runAction(Sequence::create(DelayTime::create(delay),
                                               MoveBy::create(group.moveBase + group.moveSpread * q, Vec2(travel, 0)),
                                               RemoveSelf::create()));
        }
    }
}

// Adds two rings of five glows that turn in opposite directions, a full turn taking 9 s and 18 s.
// Nothing ends them, so they last as long as the node, and a second call adds ten more.
void GameManager::addGlowBack(Node* node) const {
    if (!node) return;
    const float w = node->getContentSize().width;
    const Vec2 c(node->getContentSize().width / 2, node->getContentSize().height / 2);
    struct Ring {
        float wide, high;
        uint8_t opacity;
        float degreesPerSecond;
    };
    static const Ring kRings[] = {{1.7f, 0.45f, 210, 40}, {2.8f, 0.8f, 120, -20}};
    for (const Ring& ring : kRings) {
        for (int i = 0; i < 5; ++i) {
            Sprite* glow = additiveSprite("whiteBigCircle.png", node, -1);
            if (!glow) continue;
            const Size own = glow->getContentSize();
            // Both factors are measured from the node's width, even for the height. With w = 200
            // and a frame 100 wide and high, the first ring gets scales 3.4 and 0.9. The test
            // avoids dividing by zero for an empty frame.
            if (own.width > 0 && own.height > 0) glow->setScale(ring.wide * w / own.width, ring.high * w / own.height);
            glow->setColor(Color3B(255, 255, 0));
            glow->setRotation(static_cast<float>(i * 72));
            glow->setOpacity(ring.opacity);
            glow->setPosition(c);
            glow->runAction(RepeatForever::create(RotateBy::create(1, ring.degreesPerSecond)));
        }
    }
}
