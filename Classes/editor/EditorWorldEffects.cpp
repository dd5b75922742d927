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
#include "common/GameManager.h"
#include "editor/EditorWorld.h"
#include "render/Label.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

constexpr int kEffectZ = 5, kTwinkleZ = 11, kPuffZ = 100;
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
        case kHitBurstEffect: worldPieces::frostBurst(spriteBatch, point, kEffectZ); break;
        case kSmokePuffEffect: worldPieces::dustPuff(spriteBatch, point, kPuffZ, nullptr); break;
        default: break;  // ids without a picture (4, 6, 7, 9, 10, ...)
    }
}

void EditorWorld::showDamage(int damage, Vec2 point) { worldPieces::showDamageNumber(spriteBatch, damage, point); }

Sprite* EditorWorld::createNumberSprite(int number) { return worldPieces::makeNumberSprite(number); }

Label* EditorWorld::showLabelFromPool(Node* parent, Vec2 position, const std::string& text, int moveHeight,
                                      float delay) {
    return worldPieces::showPooledLabel(labelPool, labelPoolIndex, labelPoolCount, parent, position, text, moveHeight,
                                        delay);
}

void EditorWorld::backToLabelPool(Ref* label) { worldPieces::returnPooledLabel(label); }

Sprite* EditorWorld::getLightSpin(float persistTime) { return worldPieces::makeLightSpin(persistTime); }
