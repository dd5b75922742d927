// The editor world's short-lived visual feedback: numbered effects, floating
// damage digits, the pool of rising labels and the spinning light burst. The
// world's fighting, death and reward code asks for them; in the editor
// nothing fights, so they are seldom seen. Every effect sprite removes itself
// when its last action ends, and nothing keeps a reference to it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "battle/WorldPieces.h"
#include "core/GameManager.h"
#include "editor/EditorWorld.h"
#include "render/Label.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

constexpr int kEffectZ = 5, kTwinkleZ = 11, kPuffZ = 100, kDamageZ = 100;
constexpr int kExplosionSound = 9;

// The effects of one sprite playing one animation, removed after `lifetime` seconds.
struct FrameEffect {
    int id;
    const char* frame;
    const char* animation;
    float lifetime;
    bool explosionSound;
    bool turned;  // by the caller's angle
};
const FrameEffect kFrameEffects[] = {
    {EditorWorld::kSmallExplosionEffect, "cartoonyFastExplosion0.png", "cartoonyExplosion", 0.56f, false, false},
    {EditorWorld::kBigExplosionEffect, "cartoonyExplosion0.png", "cartoonyExplosionBig", 0.56f, true, false},
    {EditorWorld::kHitMarkEffect, "cartoonyHitEffect0.png", "cartoonyHitEffect", 0.24f, false, true},
};
const char* const kTwinkleFrame = "twinkle0.png";
const char* const kTwinkleAnimation = "twinkle";

// The hit burst: ten quick flakes, a flash, fifteen slow grey flakes.
constexpr int kQuickFlakes = 10, kSlowFlakes = 15, kFlakeFrames = 4;
constexpr float kQuickFlakeTime = 0.15f, kSlowFlakeTime = 1.0f;
const Color3B kSlowFlakeColor(90, 90, 90);
constexpr float kFlashTint = 0.07f, kFlashHold = 0.09f;

constexpr float kPuffTime = 0.5f;
constexpr float kDamageScale = 1.5f, kDamageRise = 25, kDamageRiseTime = 1.0f, kDamageEase = 0.3f;
constexpr float kDamageHold = 0.7f, kDamageFade = 0.3f;

Sprite* flake(Node* batch, Vec2 at) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "snowFlake%d.png", rand() % kFlakeFrames);
    return HelloWorld::addEffectSprite(batch, frame, at, kEffectZ);
}

void hitBurst(Node* batch, Vec2 point) {
    for (int i = 0; i < kQuickFlakes; ++i) {
        Sprite* f = flake(batch, point);
        if (!f) return;
        f->setScale(1.0f);
        const Vec2 away(float(rand() % 40 - 20), float(rand() % 40 - 20));
        f->runAction(Sequence::create(MoveBy::create(kQuickFlakeTime, away), RemoveSelf::create()));
        f->runAction(Sequence::create(DelayTime::create(kQuickFlakeTime / 2), FadeOut::create(kQuickFlakeTime / 2)));
        f->runAction(RotateBy::create(kQuickFlakeTime, float(rand() % 260 - 130)));
    }
    if (Sprite* flash = HelloWorld::addEffectSprite(batch, "whiteCircle.png", point, kEffectZ)) {
        flash->setColor(Color3B::BLACK);
        flash->runAction(Sequence::create(TintTo::create(kFlashTint, Color3B::WHITE), DelayTime::create(kFlashHold),
                                          RemoveSelf::create()));
    }
    for (int i = 0; i < kSlowFlakes; ++i) {
        const Vec2 at = point + Vec2(float(rand() % 10 - 5), float(rand() % 10 - 5));
        Sprite* f = flake(batch, at);
        if (!f) return;
        f->setColor(kSlowFlakeColor);
        f->setOpacity(0);
        f->runAction(Sequence::create(MoveBy::create(kSlowFlakeTime, Vec2(0, 10)), RemoveSelf::create()));
        f->runAction(Sequence::create(DelayTime::create(0.25f), FadeTo::create(0.25f, 100), DelayTime::create(0.25f),
                                      FadeOut::create(0.25f)));
        f->runAction(RotateBy::create(kSlowFlakeTime, float(rand() % 260 + 250)));
    }
}

void smokePuff(Node* batch, Vec2 point) {
    Sprite* puff = HelloWorld::addEffectSprite(batch, "whiteCircle.png", point, kPuffZ);
    if (!puff) return;
    puff->setPosition(point + Vec2(float(4 - rand() % 8), 4));
    puff->setScale(float(rand() % 5 + 5) * 0.1f);
    puff->setOpacity(100);
    const auto grey = uint8_t(rand() % 100 + 150);
    puff->setColor(Color3B(grey, grey, grey));
    puff->runAction(Sequence::create(EaseIn::create(MoveBy::create(kPuffTime, Vec2(0, 7)), 2), RemoveSelf::create()));
    puff->runAction(EaseOut::create(MoveBy::create(kPuffTime, Vec2(float(8 - rand() % 16), 0)), 4));
    puff->runAction(FadeOut::create(kPuffTime));
    puff->runAction(TintTo::create(kPuffTime, Color3B::BLACK));
    puff->runAction(ScaleBy::create(kPuffTime, 1.5f));
    puff->runAction(RotateBy::create(kPuffTime, 160));
}

}  // namespace

void EditorWorld::runEffect(int effect, Vec2 point, float angle) {
    for (const FrameEffect& e : kFrameEffects) {
        if (e.id != effect) continue;
        if (e.explosionSound) GameManager::getInstance()->playSoundEffect(kExplosionSound, 1.0f, 0);
        Sprite* sprite = HelloWorld::addEffectSprite(spriteBatchEffect, e.frame, point, kEffectZ);
        if (!sprite) return;
        if (e.turned) sprite->setRotation(angle);
        GameManager::getInstance()->runAnimation(sprite, e.animation, false, false);
        sprite->runAction(Sequence::create(DelayTime::create(e.lifetime), RemoveSelf::create()));
        return;
    }
    switch (effect) {
        case kTwinkleEffect:
            HelloWorld::playEffectOnce(HelloWorld::addEffectSprite(spriteBatch, kTwinkleFrame, point, kTwinkleZ),
                                       kTwinkleAnimation);
            break;
        case kHitBurstEffect: hitBurst(spriteBatch, point); break;
        case kSmokePuffEffect: smokePuff(spriteBatch, point); break;
        default: break;  // ids without a picture (4, 6, 7, 9, 10, ...)
    }
}

void EditorWorld::showDamage(int damage, Vec2 point) {
    if (damage < 1 || !spriteBatch) return;
    Sprite* number = createNumberSprite(damage);
    if (!number) return;
    spriteBatch->addChild(number, kDamageZ);
    number->setScale(kDamageScale);
    number->setPosition(point);
    number->setCascadeOpacityEnabled(true);
    number->runAction(EaseIn::create(MoveBy::create(kDamageRiseTime, Vec2(0, kDamageRise)), kDamageEase));
    number->runAction(Sequence::create(DelayTime::create(kDamageHold), FadeOut::create(kDamageFade),
                                       RemoveSelf::create()));
}

Sprite* EditorWorld::createNumberSprite(int number) {
    if (number < 0) return nullptr;
    std::vector<int> digits;  // last digit first
    do {
        digits.push_back(number % 10);
        number /= 10;
    } while (number > 0);
    Sprite* first = nullptr;
    int x = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        char frame[16];
        std::snprintf(frame, sizeof frame, "%d.png", *d);
        Sprite* digit = Sprite::createWithSpriteFrameName(frame);
        if (!digit) continue;
        if (!first) {
            first = digit;
            x = int(digit->getContentSize().width);
            continue;
        }
        const Size s = digit->getContentSize();
        digit->setPosition(Vec2(float(x) + s.width / 2, s.height / 2));
        first->addChild(digit);
        // Each further digit overlaps the one before it by a pixel.
        x = int(float(x) + s.width - 1);
    }
    return first;
}

Label* EditorWorld::showLabelFromPool(Node* parent, Vec2 position, const std::string& text, int moveHeight,
                                      float delay) {
    return worldPieces::showPooledLabel(labelPool, labelPoolIndex, labelPoolCount, parent, position, text, moveHeight,
                                        delay);
}

void EditorWorld::backToLabelPool(Ref* label) { worldPieces::returnPooledLabel(label); }

Sprite* EditorWorld::getLightSpin(float persistTime) { return worldPieces::makeLightSpin(persistTime); }
