// The standard pop-in, pulse, wobble, shake and burst animations of the
// pages and the battle world.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actions/Actions.h"
#include "common/GameManager.h"
#include "render/Sprite.h"

using namespace engine;

namespace {
constexpr float kPi = 3.14f;  // the game's own rounding, kept so bursts fly as they always did
}

// The scales are absolute, not relative to the node's own: a node set to 0.5 grows to 1.1 on the
// first step and then swings between 0.9 and 1.1. The action never ends by itself.
void GameManager::makeItScaleUpAndDown(Node* node) const {
    if (!node) return;
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.6f, 1.1f), ScaleTo::create(0.6f, 0.9f))));
}

void GameManager::makeItSiluk(Node* node) const { makeItSiluk(node, 0, 0.3f); }

// The unnamed second parameter is ignored; only stepTime changes the motion.
void GameManager::makeItSiluk(Node* node, float, float stepTime) const {
    if (!node) return;
    const Size& content = node->getContentSize();
    // A node without width has nothing to wobble (and would divide by zero).
    if (!(content.width > 0)) return;
    // Dividing by the width keeps k at 0.05 or below: a 200 x 100 node gets 0.05 * 100 / 200 =
    // 0.025, a 100 x 200 node the full 0.05.
    float k = 0.05f * std::min(content.width, content.height) / content.width;
    // The current scale is the base of the wobble, so a call in mid-animation takes that moment's
    // stretch as the new rest size.
    float sx = node->getScaleX(), sy = node->getScaleY();
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(stepTime, (1 + k) * sx, (1 - k) * sy),
                                                           ScaleTo::create(stepTime, (1 - k) * sx, (1 + k) * sy))));
}

void GameManager::animateFadeIn(Node* popup, Node* parent) const {
    if (!popup || !parent) return;
    parent->addChild(popup, 1000);
    popup->setScale(0.1f);
    popup->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.05f, 0.95f),
                                      ScaleTo::create(0.05f, 1.0f)));
    // The popup is already attached and animating here, so a missing frame costs only the
    // backdrop. Order 999 puts the backdrop just below the popup's 1000.
    Sprite* backdrop = Sprite::createWithSpriteFrameName("whiteRect.png");
    if (!backdrop) return;
    backdrop->setColor(Color3B(0, 0, 0));
    backdrop->setOpacity(0);
    backdrop->setTag(kPopupBackdropTag);
    backdrop->setScale(size.width, size.height);
    backdrop->setPosition(size.width / 2, size.height / 2);
    parent->addChild(backdrop, 999);
}

// Closes by scale alone, without touching opacity, and detaches the node after 0.26 seconds;
// callers must not count on it staying in its parent after that.
void GameManager::animateFadeOut(Node* node) const {
    if (!node) return;
    node->runAction(Sequence::create(ScaleTo::create(0.06f, 0.85f), ScaleTo::create(0.1f, 1.2f),
                                     ScaleTo::create(0.1f, 0.1f), RemoveSelf::create()));
}

void GameManager::showNode(Node* node, float delay) const {
    if (!node) return;
    node->setOpacity(0);
    node->setScale(0.1f);
    // Fade and growth start together after the delay, and the node always ends at scale 1,
    // whatever scale it had before.
    node->runAction(Sequence::create(DelayTime::create(delay),
                                     Spawn::create(FadeIn::create(0.3f), EaseBackOut::create(ScaleTo::create(0.4f, 1)))));
}

void GameManager::shakeIt(Node* node) const {
    if (!node) return;
    float a = node->getContentSize().width * 0.05f;
    Action* shake = Sequence::create(MoveBy::create(0.05f, Vec2(a, a)), MoveBy::create(0.05f, Vec2(-2 * a, -a)),
                                     MoveBy::create(0.03f, Vec2(1.5f * a, 0)), MoveBy::create(0.05f, Vec2(-a, a)),
                                     MoveBy::create(0.05f, Vec2(1.5f * a, -a)), MoveBy::create(0.03f, Vec2(-0.5f * a, 0)));
    shake->setTag(kShakeActionTag);
    node->runAction(shake);
}

void GameManager::shakeIt(Node* node, float width, int count, float stepTime) const {
    if (!node) return;
    std::vector<FiniteTimeAction*> moves;
    // Half a swing out, count full swings, half a swing back, so the moves sum to zero. With width
    // 20 and count 2 the offsets run -10, 10, -10, 10, -10, 0.
    moves.push_back(MoveBy::create(stepTime, Vec2(-width / 2, 0)));
    for (int i = 0; i < count; ++i) {
        moves.push_back(MoveBy::create(stepTime, Vec2(width, 0)));
        moves.push_back(MoveBy::create(stepTime, Vec2(-width, 0)));
    }
    moves.push_back(MoveBy::create(stepTime, Vec2(width / 2, 0)));
    node->runAction(Sequence::createWithList(moves));
}

void GameManager::showSpriteExplosion(Node* parent, const char* frameName, const Vec2& position, int count,
                                      float radius, float duration) const {
    if (!parent || !frameName) return;
    for (int i = 0; i < count; ++i) {
        Sprite* piece = Sprite::createWithSpriteFrameName(frameName);
        // All pieces share one frame name, so if the first cannot be made, none can.
        if (!piece) return;
        parent->addChild(piece);
        piece->setPosition(position);
        float angle = static_cast<float>(std::rand() % 360);
        piece->setRotation(angle);
        float radians = angle * kPi / 180;
        // Three actions run side by side on each piece: flight, spin and fade. With duration 0.9
        // the piece flies for 0.9 seconds, starts fading at 0.6 and removes itself as the flight
        // ends.
        piece->runAction(EaseOut::create(MoveBy::create(duration, Vec2(radius * std::cos(radians),
                                                                        radius * std::sin(radians))), 2));
        piece->runAction(RotateBy::create(duration, static_cast<float>(std::rand() % 360 - 180)));
        piece->runAction(Sequence::create(DelayTime::create(duration * 2 / 3), FadeOut::create(duration / 3),
                                          RemoveSelf::create()));
    }
}

