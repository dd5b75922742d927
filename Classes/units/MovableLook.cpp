// Look of a map object: frame and skeletal animations, facing, the hit blink,
// the selection ring, visibility under fog and off screen, a farm's smoke.
#include <cstdlib>

#include "actions/Actions.h"
#include "actions/Animate.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/SpriteBatchNode.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
// Keeps an object's picture in step with its state. runAnimation(int) turns a stance into a
// skeleton clip or, for sprites, into a name that the other overload plays from the cache. The hit
// blink runs on the scheduler and tints the object itself. The selection ring and the smoke are
// separate sprites: the ring is built on first use and then shown or hidden, while puffs remove
// themselves.
constexpr int kFrameAnimationTag = 0;

const Color3B kBlinkRed(255, 115, 115);
const Color3B kWhite(255, 255, 255);

// The ring's tint by side.
const Color3B kRingEnemy(244, 30, 5);
const Color3B kRingAlly(244, 236, 5);
const Color3B kRingOwn(141, 254, 33);
}  // namespace

void Movable::runAnimation(const char* name, bool repeat) {
    // The old clip stops even when the new name turns out to be unknown; the object then keeps the
    // frame it was showing. Actions with other tags go on.
    stopActionByTag(kFrameAnimationTag);
    AnimationCache* cache = AnimationCache::getInstance();
    if (!name || !cache->hasAnimation(name)) return;
    Animation* animation = cache->getAnimation(name);
    Action* action = nullptr;
    if (repeat) {
        // A loop starts at a random frame so a crowd does not move in step.
        const auto& frames = animation->getFrames();
        const ssize_t count = frames.ssize();
        Animation* played = animation;
        if (count > 1) {
            const ssize_t first = rand() % count;
            Vector<AnimationFrame*> rotated;
            // With 4 frames and first = 2 the order becomes 2, 3, 0, 1. A new animation is built
            // because the cached one is shared by other objects.
            for (ssize_t i = 0; i < count; ++i) rotated.pushBack(frames.at((first + i) % count));
            played = Animation::create(rotated, animation->getDelayPerUnit(), animation->getLoops());
            played->setRestoreOriginalFrame(animation->getRestoreOriginalFrame());
        }
        Animate* animate = Animate::create(played);
        if (!animate) return;
        action = RepeatForever::create(animate);
    } else {
        action = Animate::create(animation);
    }
    if (!action) return;
    action->setTag(kFrameAnimationTag);
    runAction(action);
}

void Movable::runAnimation(int animationType) {
    // A stance requested while frozen is dropped, not remembered: currentAnimationType stays as it
    // was.
    if (freezed) return;
    // Repeating a stance must not restart its loop, but every attack swing has to play from the
    // start. A change of unitName alone therefore does not show until the stance changes or
    // currentAnimationType is reset.
    if (animationType == currentAnimationType && animationType != kAttackAnimation) return;
    if (spine) {
        if (animationType == kStandAnimation)
            spine->setAnimation(0, "idle", true);
        else if (animationType == kAttackAnimation)
            spine->setAnimation(0, isSkillOn ? "skill" : "attack", false);
        else
            spine->setAnimation(0, "run", true);
    } else {
        static const char* const kFormats[] = {"%sStand", "%sRun", "%sAttack"};
        const char* format = animationType == kStandAnimation
                                 ? kFormats[0]
                                 : (animationType == kAttackAnimation ? kFormats[2] : kFormats[1]);
        char name[256];
        snprintf(name, sizeof name, format, unitName.c_str());
        if (AnimationCache::getInstance()->hasAnimation(name)) runAnimation(name, animationType != kAttackAnimation);
    }
    // Recorded even if the clip was not in the cache, so asking for the same stand or run again
    // returns early.
    currentAnimationType = animationType;
}

void Movable::setFlippedX(bool flip) {
    Sprite::setFlippedX(flip);
    // Unflipped art faces left, so flip = true means facing right.
    isTowardLeft = !flip;
    // The skeleton is mirrored by the sign of its scale; 0.5 is its normal horizontal size, and
    // any other value is overwritten here.
    if (spine) spine->setScaleX(flip ? -0.5f : 0.5f);
}

void Movable::checkVisible() {
    // A worker in a mine is hidden by goldTripStep, so a fog or screen update must not bring it
    // back into view.
    if (isInMine || isBuildingABuilding) return;
    const bool shown = isInScreen && !isUnderFog;
    setVisible(shown);
    if (spine) spine->setVisible(shown);
}

void Movable::blinkForAWhile() {
    // A hit during a blink only extends the time; the running schedule and its rhythm stay.
    const bool running = isScheduled(&Movable::blinking);
    blinkingTime = 0.6f;
    if (!running) schedule(&Movable::blinking, 0.1f);
}

void Movable::blinking(float dt) {
    // The phase is read back from the colour itself: green 115 identifies kBlinkRed, so the two
    // values must change together.
    setColor(getColor().g != 115 ? kBlinkRed : kWhite);
    blinkingTime -= dt;
    if (blinkingTime < 0) {
        unschedule(&Movable::blinking);
        setColor(kWhite);
    }
}

void Movable::showSelectedCircle(bool show) {
    if (!show) {
        if (sptSelectedCircle) sptSelectedCircle->setVisible(false);
        return;
    }
    // Scale and tint are set only at creation. Later calls just place the ring again and show it.
    if (!sptSelectedCircle) {
        HelloWorld* world = GameManager::getInstance()->getWorld();
        if (!world || !world->spriteBatchBuilding) return;
        sptSelectedCircle =
            Sprite::createWithSpriteFrameName(isBuilding ? "selectedCircleBuilding.png" : "selectedCircle.png");
        if (!sptSelectedCircle) return;
        world->spriteBatchBuilding->addChild(sptSelectedCircle, -20000);
        const float factor = spine ? 1.5f : (isBuilding ? 1.3f : 1.0f);
        const float ringWidth = sptSelectedCircle->getContentSize().width;
        // Fits the ring to the object: a building 60 wide with a ring 100 wide gives 1.3 * 60 /
        // 100 = 0.78.
        if (ringWidth > 0) sptSelectedCircle->setScale(factor * getBoundingBox().size.width / ringWidth);
        sptSelectedCircle->setColor(isEnemy ? kRingEnemy : (isAlli ? kRingAlly : kRingOwn));
    }
    // A blink still running from blinkSelectedCircle would go on toggling the ring's visibility
    // after this call.
    sptSelectedCircle->stopAllActions();
    sptSelectedCircle->setVisible(true);
    sptSelectedCircle->setPosition(getEffectStartPosition());
}

void Movable::blinkSelectedCircle() {
    // The first call builds and places the ring and ends older actions, the second hides it, so
    // the blink starts from a hidden ring.
    showSelectedCircle(true);
    showSelectedCircle(false);
    if (sptSelectedCircle) sptSelectedCircle->runAction(Blink::create(3, 3));
}

Vec2 Movable::getEffectStartPosition() {
    if (!isBuilding) return getPosition();
    HelloWorld* world = GameManager::getInstance()->getWorld();
    const float s = world ? world->imageScale : 0.5f;
    switch (unitType) {
        case UnitType::kWatcherTower:
        case UnitType::kAirport:
            return getPosition() + Vec2(0, -80 * s);
        case UnitType::kBarracks:
            return getPosition() + Vec2(-10 * s, -54 * s);
        default:
            // With a height of 200 and s = 0.5 this gives (25 - 100) * 0.5, or 37.5 below the
            // centre.
            return getPosition() + Vec2(0, (25 - getContentSize().height / 2) * s);
    }
}

void Movable::makingSmoke(float) {
    Node* parent = getParent();
    if (!parent) return;
    Sprite* puff = Sprite::createWithSpriteFrameName("smoke0.png");
    if (!puff) return;
    GameManager::getInstance()->runAnimation(puff, "smoke", true, false);
    // The puff is added to the object's parent, so smokePoint is in the parent's coordinates and
    // the smoke does not move with the object.
    puff->setPosition(smokePoint);
    puff->setScale(0.2f);
    puff->setRotation(float(rand() % 50 - 25));
    parent->addChild(puff);
    const float life = 5;
    puff->runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), DelayTime::create(1), ScaleTo::create(3, 1.5f)));
    // The moves run side by side and add up: 200 to the right and 210 up within 5 seconds. The
    // fade below ends at 3.75 + 1.25 = 5 seconds, just as the puff is removed.
    puff->runAction(Sequence::create(MoveBy::create(life, Vec2(200, 0)), RemoveSelf::create()));
    puff->runAction(Sequence::create(EaseOut::create(MoveBy::create(life * 2 / 3, Vec2(0, 200)), 2),
                                     MoveBy::create(life / 3, Vec2(0, 10))));
    puff->runAction(Sequence::create(DelayTime::create(3.75f), FadeOut::create(1.25f)));
}
