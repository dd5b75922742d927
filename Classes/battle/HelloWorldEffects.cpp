// Numbered visual effects of the battle map, the skill laser and the screen
// shake. Effect sprites live in the batch node (or on the world layer) and
// remove themselves when their last action ends; nothing keeps a list of them.
#include <algorithm>
#include <string>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "legacy/SideScroller.h"
#include "battle/MapDressing.h"
#include "battle/WorldPieces.h"
#include "common/GameManager.h"
#include "base/Log.h"
#include "render/AnimationCache.h"
#include "render/BlendFunc.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "units/Laser.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14f;  // the game's own rounding for directions
constexpr int kEffectZ = 5;
constexpr int kDustPuffZ = 100;

// An effect of one sprite playing one animation.
struct FrameEffect {
    int id;
    const char* frame;
    const char* animation;
    float scale;
    int z;
    bool turned;       // turned by the caller's angle
    float fixedTurn;   // rotation of its own
    float lifetime;    // seconds on the map; negative: until the animation ends
    bool explosionSound;
};

// runEffect searches this table before its switch, so an id with a row here never reaches a case
// there. A new one-sprite effect needs only a row.
const FrameEffect kFrameEffects[] = {
    {HelloWorld::kTwinkleEffect, "twinkle0.png", "twinkle", 1, 11, false, 0, -1, false},
    {HelloWorld::kFastExplosionEffect, "squibblyFastExplosion0.png", "squibblyExplosion", 0.7f, kEffectZ, false, 0,
     0.56f, false},
    {HelloWorld::kBigExplosionEffect, "squibblyExplosion0.png", "squibblyExplosionBig", 1, kEffectZ, false, 0, 0.56f,
     true},
    {HelloWorld::kHitMarkEffect, "squibblyHitEffect0.png", "squibblyHitEffect", 1, kEffectZ, true, 0, 0.24f, false},
    {HelloWorld::kFireBombEffect, "explosionDirection0.png", "firebomb", 1, 11, true, 0, -1, false},
    {HelloWorld::kBlueSlashEffect, "blueSlash0.png", "blueslash", 1, kEffectZ, true, 0, -1, false},
    {HelloWorld::kCircleHitEffect, "hitWithCircle0.png", "hitWithCircle", 1, kEffectZ, false, 0, 0.42f, false},
    {HelloWorld::kFireSlashEffect, "fireSlash0.png", "fireSlash", 1, kEffectZ, true, 0, -1, false},
    {HelloWorld::kGreenHitEffect, "greenHit0.png", "greenHit", 1, kEffectZ, true, 0, -1, false},
    {HelloWorld::kTurnedCircleHitEffect, "hitWithCircle0.png", "hitWithCircle", 1, kEffectZ, false, -90, 0.42f, false},
};

// Null tells runEffect that the effect is not a plain one and has to be built by one of the
// functions below. The pointer leads into the constant table and stays valid.
const FrameEffect* findFrameEffect(int id) {
    for (const FrameEffect& effect : kFrameEffects) {
        if (effect.id == id) return &effect;
    }
    return nullptr;
}

// Returns null when the parent or the sprite frame is missing, so each caller checks the result
// before using it.
Sprite* effectSprite(Node* parent, const char* frame, const Vec2& position, int z) {
    return HelloWorld::addEffectSprite(parent, frame, position, z);
}

void removeAfter(Node* node, float seconds) {
    node->runAction(Sequence::create(DelayTime::create(seconds), RemoveSelf::create()));
}

// The returned sprite may already be off the map: playEffectOnce removes it when its animation is
// missing. A caller that adds more actions has to check its parent first.
Sprite* playFrameEffect(Node* batch, const FrameEffect& effect, const Vec2& position, float angle) {
    if (effect.explosionSound) GameManager::getInstance()->playSoundEffect(9, 1.0f, 0);
    Sprite* sprite = effectSprite(batch, effect.frame, position, effect.z);
    if (!sprite) return nullptr;
    sprite->setScale(effect.scale);
    sprite->setRotation((effect.turned ? angle : 0) + effect.fixedTurn);
    GameManager* gm = GameManager::getInstance();
    // The sprite is retained across the call: a missing animation may remove it at once.
    sprite->retain();
    // Balances the retain, but the release comes only later, so the pointer is still usable by the
    // caller after this function returns.
    sprite->autorelease();
    // The two ways of ending exclude each other: here the animation's end removes the sprite,
    // below a timer does, whatever the animation's own length.
    if (effect.lifetime < 0) {
        HelloWorld::playEffectOnce(sprite, effect.animation);
        return sprite;
    }
    gm->runAnimation(sprite, effect.animation, false, false);
    removeAfter(sprite, effect.lifetime);
    return sprite;
}

// 16: seven ground explosions scattered around the point.
void fireBlast(Node* batch, const Vec2& point, float imageScale) {
    for (int i = 0; i < 7; ++i) {
        // Each axis runs from -100 to 99 before imageScale is applied: a rand() of 250 leaves 50
        // and gives -50.
        const Vec2 offset(float(rand() % 200 - 100), float(rand() % 200 - 100));
        Sprite* sprite = effectSprite(batch, "groundExplosion0.png", point + offset * imageScale, kEffectZ);
        // All seven use the same frame, so if one cannot be made the rest could not be either.
        if (!sprite) return;
        GameManager::getInstance()->runAnimation(sprite, "fireExplosion", false, false);
        removeAfter(sprite, 0.56f);
    }
}

// 17: the lightning strike with its darkening, flash and sparks on the world layer.
void lightningStrike(HelloWorld* world, const Vec2& point) {
    Node* batch = world->batch;
    if (Sprite* bolt = effectSprite(batch, "lightning0.png", point + Vec2(0, -49), 11)) {
        // With the anchor at the bottom centre the bolt stands on its position, 49 below the
        // point, and reaches upwards from there.
        bolt->setAnchorPoint(Vec2(0.5f, 0));
        HelloWorld::playEffectOnce(bolt, "effectLightning");
    }
    if (Sprite* dark = effectSprite(world, "whiteBigCircle.png", point + Vec2(0, 100), 0)) {
        dark->setColor(Color3B::BLACK);
        dark->setScale(4);
        dark->setOpacity(0);
        // The zero-second FadeTo acts as a switch: the circle stays invisible for 0.3 s, jumps to
        // opacity 60, holds for 0.1 s, fades for 0.3 s and is gone after about 0.7 s.
        dark->runAction(Sequence::create(DelayTime::create(0.3f), FadeTo::create(0, 60), DelayTime::create(0.1f),
                                         FadeOut::create(0.3f), RemoveSelf::create()));
    }
    if (Sprite* flash = effectSprite(world, "whiteBigCircle.png", point, 0)) {
        flash->setBlendFunc(BlendFunc::ADDITIVE);
        flash->setColor(Color3B(80, 250, 255));
        flash->setOpacity(0);
        // Lights up at 0.24 s, a little before the darkening, doubles in size within 0.1 s and is
        // removed at about 0.54 s.
        flash->runAction(Sequence::create(DelayTime::create(0.24f), FadeTo::create(0, 120), ScaleTo::create(0.1f, 2),
                                          FadeOut::create(0.2f), RemoveSelf::create()));
    }
    for (int i = 0; i < 5; ++i) {
        Sprite* spark = effectSprite(world, "whiteBigCircle.png", point, 0);
        if (!spark) break;
        spark->setScale(0.2f);
        spark->setBlendFunc(BlendFunc::ADDITIVE);
        spark->setColor(Color3B(0, 240, 250));
        spark->setOpacity(0);
        // A random whole degree sets the direction; every spark flies the same 180 units, so the
        // five end on one circle around the point.
        const float radians = float(rand() % 360) * kPi / 180;
        const Vec2 out(180 * std::cos(radians), 180 * std::sin(radians));
        // This sequence owns the removal, at 0.44 s. The parallel fade below runs from 0.34 s to
        // 0.54 s, so a spark disappears about halfway through it.
        spark->runAction(Sequence::create(DelayTime::create(0.24f), FadeTo::create(0, 120),
                                          MoveBy::create(0.2f, out), RemoveSelf::create()));
        spark->runAction(Sequence::create(DelayTime::create(0.34f), FadeOut::create(0.2f)));
    }
    // One step above the batch node on the world layer, so the glow is drawn over everything
    // inside the batch.
    if (Sprite* glow = effectSprite(world, "lightning5.png", point + Vec2(0, -49), batch->getLocalZOrder() + 1)) {
        glow->setAnchorPoint(Vec2(0.5f, 0));
        glow->setOpacity(0);
        glow->runAction(Sequence::create(DelayTime::create(0.3f), FadeTo::create(0, 30), DelayTime::create(0.1f),
                                         FadeOut::create(0.3f), RemoveSelf::create()));
    }
}

// 20 and 25: a bite of two rows of teeth.
void bite(Node* batch, const Vec2& point, const Color3B& colour) {
    for (int i = 0; i < 2; ++i) {
        Sprite* teeth = effectSprite(batch, "whiteSharpTeeth.png", point, kEffectZ);
        if (!teeth) return;
        teeth->setAnchorPoint(Vec2(0.5f, 0));
        teeth->setColor(colour);
        // Both rows hang on the same bottom-centre anchor at the point; turning the first by 180
        // degrees makes the two face each other across it.
        if (i == 0) teeth->setRotation(180);
        teeth->setScale(2);
        teeth->setOpacity(100);
        // The rows start at double size and snap to normal size, overshooting slightly before they
        // settle. The fade below runs beside this and removes each row after 1 s.
        teeth->runAction(EaseBackOut::create(ScaleTo::create(0.2f, 1)));
        teeth->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.3f), FadeOut::create(0.6f),
                                          RemoveSelf::create()));
    }
}

// 26: the heal glow.
void healGlow(HelloWorld* world, const Vec2& point) {
    Node* batch = world->batch;
    if (Sprite* column = effectSprite(batch, "yellowBall.png", point, kEffectZ)) {
        column->setScale(5, 1.5f);
        column->setOpacity(0);
        column->runAction(Sequence::create(FadeIn::create(0.18f), DelayTime::create(0.3f), FadeOut::create(0.14f),
                                           RemoveSelf::create()));
    }
    // Dividing by the world's scale keeps the spread about equal on screen at any zoom: at scale
    // 0.5 it is 100 by 60 map units. The minimum of 1 matters because both values are used as
    // divisors of rand() below, where 0 would be a division by zero.
    const int spreadX = std::max(1, int(50 / world->getScaleX()));
    const int spreadY = std::max(1, int(30 / world->getScaleY()));
    for (int i = 0; i < 8; ++i) {
        // d staggers the start by 0, 0.01 or 0.02 s, and u is a size from 0.3 to 0.8.
        const float d = float(rand() % 3) * 0.01f;
        const float u = float(rand() % 6) * 0.1f + 0.3f;
        // At scale 1 the balls start from -49 to 50 across and from 0 to 29 above the point.
        const Vec2 offset(float(spreadX - rand() % (2 * spreadX)), float(rand() % spreadY));
        Sprite* ball = effectSprite(batch, "yellowBall.png", point + offset, kEffectZ);
        if (!ball) break;
        ball->setOpacity(0);
        ball->setScale(u, 2 * u);
        ball->runAction(Sequence::create(DelayTime::create(d), FadeIn::create(0.05f), MoveBy::create(0.3f, Vec2(0, 70))));
        // The balls are twice as tall as wide and stretch mostly upwards: with u at 0.5 the scale
        // goes from 0.5 by 1 to 0.7 by 3.4.
        ball->runAction(Sequence::create(DelayTime::create(d), ScaleTo::create(0.1f, u * 1.4f, 2 * u * 3.4f)));
        // Three sequences run side by side and this one removes the ball at d + 0.32 s. Anything
        // added to the other two beyond that moment would not be seen.
        ball->runAction(Sequence::create(DelayTime::create(d + 0.18f), FadeOut::create(0.14f), RemoveSelf::create()));
    }
    GameManager::getInstance()->showSpriteExplosion(batch, "yellowBall.png", point, 7, 100, 0.3f);
}

// 28: purple balls that sink, rise and fade.
void purpleRise(Node* batch, const Vec2& point) {
    for (int i = 0; i < 10; ++i) {
        // The heights step down from 60 to -75, and since the wait below grows with i, the column
        // fills from the top downwards.
        const Vec2 offset(float(rand() % 40 - 20), 60.0f - 15.0f * float(i));
        Sprite* ball = effectSprite(batch, "purpleBall.png", point + offset, kEffectZ);
        if (!ball) return;
        ball->setColor(Color3B(153, 105, 241));
        ball->setOpacity(0);
        ball->setScale(float(rand() % 5) * 0.1f + 0.5f);
        const float wait = 0.03f * float(i);
        // All four sequences of a ball end together at wait + 1.5 s. The last ball waits 0.27 s,
        // so the whole effect takes about 1.77 s. A change to one duration needs the others
        // checked against it.
        ball->runAction(Sequence::create(DelayTime::create(wait), FadeTo::create(0, 255), DelayTime::create(1.0f),
                                         TintTo::create(0.5f, 85, 36, 191)));
        // Sinks by 20 and slowing, then rises by 10 and quickening, so the ball ends 10 below its
        // start.
        ball->runAction(Sequence::create(DelayTime::create(wait),
                                         EaseOut::create(MoveBy::create(0.5f, Vec2(0, -20)), 2),
                                         EaseIn::create(MoveBy::create(1.0f, Vec2(0, 10)), 2)));
        ball->runAction(Sequence::create(DelayTime::create(wait), DelayTime::create(0.7f), ScaleBy::create(0.8f, 1.5f)));
        // Only this sequence removes the ball, which also drops the other three.
        ball->runAction(Sequence::create(DelayTime::create(wait), DelayTime::create(1.0f), FadeOut::create(0.5f),
                                         RemoveSelf::create()));
    }
}

// 29: a water splash with a ring of droplets.
void waterSplash(Node* batch, const Vec2& point) {
    if (Sprite* splash = effectSprite(batch, "waterSplash0.png", point, kEffectZ)) {
        splash->setScale(0.8f);
        // Spawn runs growth and turn at the same time, so the splash lasts just 0.1 s and the wave
        // below appears as it goes.
        splash->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.1f, 1), RotateBy::create(0.1f, 30)),
                                           RemoveSelf::create()));
    }
    if (Sprite* wave = effectSprite(batch, "waterSplash1.png", point, kEffectZ)) {
        wave->setScale(0.8f);
        wave->setOpacity(0);
        // Both of the wave's sequences last 0.25 s: this one adds 0.09, 0.01, 0.1 and 0.05, the
        // next 0.1 and 0.15. The removal therefore falls at the end of the fade.
        wave->runAction(Sequence::create(DelayTime::create(0.09f), FadeIn::create(0.01f), DelayTime::create(0.1f),
                                         FadeOut::create(0.05f)));
        wave->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.15f, 1), RemoveSelf::create()));
    }
    for (int i = 0; i < 10; ++i) {
        Sprite* drop = effectSprite(batch, "waterSplash0.png", point, kEffectZ);
        if (!drop) return;
        drop->setScale(0.2f);
        drop->setOpacity(0);
        // Ten drops 36 degrees apart close the ring: drop 0 flies right, drop 5 left. Flight and
        // fade both take 0.2 s.
        const float radians = float(i * 36) * kPi / 180;
        drop->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(100 * std::cos(radians), 100 * std::sin(radians))),
                                         RemoveSelf::create()));
        drop->runAction(Sequence::create(FadeIn::create(0.03f), DelayTime::create(0.1f), FadeOut::create(0.07f)));
    }
}

}  // namespace

// The position is in the parent's coordinates. The parent keeps the sprite alive, so the returned
// pointer is only good while the sprite stays attached, unless the caller retains it.
Sprite* HelloWorld::addEffectSprite(Node* parent, const char* frame, Vec2 position, int z) {
    if (!parent) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

void HelloWorld::playEffectOnce(Sprite* sprite, const char* animation) {
    if (!sprite) return;
    if (!animation || !AnimationCache::getInstance()->hasAnimation(animation)) {
        logOnce(std::string("effect animation ") + (animation ? animation : ""),
                std::string("effect animation missing: ") + (animation ? animation : "(null)"));
        // With no animation to end, nothing would ever take the sprite off the map, so it goes at
        // once. Callers must expect a detached sprite after this call.
        sprite->removeFromParent();
        return;
    }
    // The last argument is true only here; the effects that pass false are paired with a timed
    // removal instead.
    GameManager::getInstance()->runAnimation(sprite, animation, false, true);
}

// value serves as the angle of the table effects marked as turned; the effects in the switch
// ignore it. An unknown number does nothing.
void HelloWorld::runEffect(int effect, Vec2 position, float value) {
    if (!batch) return;
    if (const FrameEffect* simple = findFrameEffect(effect)) {
        Sprite* sprite = playFrameEffect(batch, *simple, position, value);
        if (effect == kGreenHitEffect) {
            // The parent check skips a sprite that playEffectOnce has already removed. The leaves
            // below fly even when the sprite could not be made.
            if (sprite && sprite->getParent()) sprite->runAction(ScaleTo::create(0.42f, 3));
            GameManager::getInstance()->showSpriteExplosion(batch, "leaf.png", position, 7, 100, 0.7f);
        }
        return;
    }
    switch (effect) {
        case kFrostBurstEffect: worldPieces::frostBurst(batch, position, kEffectZ); break;
        case kDustPuffEffect:
            // The callback holds a plain pointer to the world, so it must not run after the world
            // is gone.
            worldPieces::dustPuff(batch, position, kDustPuffZ, [this](Node* puff) { enemyBaseMoveDone(puff); });
            break;
        case kFireBlastEffect: fireBlast(batch, position, imageScale); break;
        case kLightningEffect: lightningStrike(this, position); break;
        case kBlueBiteEffect: bite(batch, position, Color3B(0, 240, 255)); break;
        case kRedBiteEffect: bite(batch, position, Color3B(235, 20, 25)); break;
        case kHealGlowEffect: healGlow(this, position); break;
        case kPurpleRiseEffect: purpleRise(batch, position); break;
        case kWaterSplashEffect: waterSplash(batch, position); break;
        default: break;  // numbers without a picture
    }
}

void HelloWorld::showLaser(Vec2 srcPoint, Vec2 tarPoint) {
    if (!batch) return;
    Sprite* beam = effectSprite(batch, "laser0.png", srcPoint, kEffectZ);
    if (!beam) return;
    GameManager* gm = GameManager::getInstance();
    // Anchored at the middle of its left edge, the beam turns and stretches away from srcPoint
    // instead of around its own centre.
    beam->setAnchorPoint(Vec2(0, 0.5f));
    beam->setRotation(180 - gm->getAngle(srcPoint, tarPoint));
    const float width = beam->getContentSize().width;
    // Stretches the picture to the distance between the points: a frame 50 wide over a distance of
    // 200 gets a scale of 4. A zero width skips the division and leaves the scale alone.
    if (width > 0) beam->setScaleX(gm->getDistance(srcPoint, tarPoint) / width);
    gm->runAnimation(beam, "laser", false, false);
    removeAfter(beam, 0.49f);
}

void HelloWorld::shakeScreen(int count) { sideScroller::shake(this, count); }

void HelloWorld::shakeScreenOnce() { shakeScreen(2); }

void HelloWorld::setStageCoverOpacity(int opacity) { setCoverLayerOpacity(stageCover, opacity); }

Sprite* HelloWorld::createNumberSprite(int number) { return worldPieces::makeNumberSprite(number); }

void HelloWorld::showDamage(int damage, Vec2 pos) { worldPieces::showDamageNumber(batch, damage, pos); }

Sprite* HelloWorld::getLight() { return worldPieces::makePulsingLight(BlendFunc::ADDITIVE); }

void HelloWorld::enemyBaseMoveDone(Ref* obj) { worldPieces::removeFinishedNode(obj, enemyArray); }

void HelloWorld::removeLaser() {
    if (!laser) return;
    laser->removeFromParent();
    // Cleared so that a second call returns at the check above instead of touching a removed node.
    laser = nullptr;
}
