#include "battle/WorldPieces.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "actions/Actions.h"
#include "base/Log.h"
#include "render/BlendFunc.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "units/Movable.h"

using namespace engine;

namespace {

// The pooled labels' look.
constexpr float kPoolFontSize = 30, kPoolScale = 0.4f;
const Color4B kPoolColor(78, 78, 78, 255);
constexpr int kPoolOutline = 4;
constexpr int kPoolLabelZ = 10;
constexpr float kPoolRise = 1.5f, kPoolFadeIn = 0.1f, kPoolShown = 0.5f, kPoolFadeOut = 1.0f;

// The light burst: source destination colour, destination destination alpha.
const BlendFunc kLightSpinBlend{BlendFactor::DST_COLOR, BlendFactor::DST_ALPHA};
constexpr float kLightSpinFade = 0.5f;
constexpr float kFirstSpinPerSecond = 90, kSecondSpinPerSecond = -180;

const Color3B kLightColor(255, 180, 0);
constexpr float kLightPulse = 0.3f;

constexpr int kDirtParticles = 4, kDirtZ = 100, kTile = 50;

constexpr float kRideStep = 0.6f, kRideLift = 10;

}  // namespace

namespace worldPieces {

void fillLabelPool(Vector<Label*>& pool, int count) {
    pool.clear();
    for (int i = 0; i < count; ++i) {
        Label* label = Label::createWithSystemFont("YES!", "ari", kPoolFontSize);
        if (!label) continue;
        label->setScale(kPoolScale);
        label->setTextColor(kPoolColor);
        label->enableOutline(Color4B::WHITE, kPoolOutline);
        pool.pushBack(label);
    }
}

Label* showPooledLabel(Vector<Label*>& pool, int& index, int count, Node* parent, Vec2 position,
                       const std::string& text, int moveHeight, float delay) {
    if (index < 0 || index >= int(pool.size()) || !parent) {
        log("showLabelFromPool: no pooled label %d (pool of %d) or no parent; \"%s\" not shown", index,
            int(pool.size()), text.c_str());
        return nullptr;
    }
    Label* label = pool.at(size_t(index));
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    parent->addChild(label, kPoolLabelZ);
    label->setString(text);
    label->stopAllActions();
    label->setPosition(position);
    label->setOpacity(0);
    label->runAction(Sequence::create(DelayTime::create(delay),
                                      MoveBy::create(kPoolRise, Vec2(0, float(moveHeight)))));
    label->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(kPoolFadeIn),
                                      DelayTime::create(kPoolShown), FadeOut::create(kPoolFadeOut),
                                      CallFuncN::create([](Node* n) { returnPooledLabel(n); })));
    ++index;
    if (index >= count) index = 0;
    return label;
}

void returnPooledLabel(Ref* label) {
    if (auto* node = dynamic_cast<Node*>(label)) node->removeFromParentAndCleanup(false);
}

Sprite* makeLightSpin(float persistTime) {
    Sprite* first = Sprite::create("lightSpin.png");
    Sprite* second = Sprite::create("lightSpin.png");
    if (!first || !second) return first;
    for (Sprite* s : {first, second}) s->setBlendFunc(kLightSpinBlend);
    first->runAction(RotateBy::create(persistTime, kFirstSpinPerSecond * persistTime));
    second->runAction(RotateBy::create(persistTime, kSecondSpinPerSecond * persistTime));
    // Both fade together; the first takes the second with it.
    first->runAction(Sequence::create(DelayTime::create(persistTime), FadeOut::create(kLightSpinFade),
                                      RemoveSelf::create()));
    second->runAction(Sequence::create(DelayTime::create(persistTime), FadeOut::create(kLightSpinFade)));
    const Size size = first->getContentSize();
    second->setPosition(Vec2(size.width / 2, size.height / 2));
    first->addChild(second);
    return first;
}

Sprite* makePulsingLight(const BlendFunc& blend) {
    Sprite* light = Sprite::create("whiteBigCircle.png");
    if (!light) return nullptr;
    light->setBlendFunc(blend);
    light->setOpacity(255);
    light->setColor(kLightColor);
    light->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0, 0.9f), DelayTime::create(kLightPulse),
                                                            ScaleTo::create(0, 1.0f),
                                                            DelayTime::create(kLightPulse))));
    return light;
}

void throwDirtOffTile(Node* batch, Vec2 mapOrigin, int mapHeightTiles, Vec2 tile) {
    if (!batch) return;
    for (int i = 0; i < kDirtParticles; ++i) {
        Sprite* dirt = Sprite::createWithSpriteFrameName(rand() % 2 == 0 ? "dirt1.png" : "dirt0.png");
        if (!dirt) return;
        batch->addChild(dirt, kDirtZ);
        const bool right = i % 2 == 1, top = i >= 2;
        dirt->setPosition(mapOrigin + Vec2(tile.x * kTile + (right ? kTile : 0),
                                           float((mapHeightTiles - int(tile.y) - 1) * kTile + (top ? kTile : 0))));
        dirt->runAction(MoveBy::create(0.1f, Vec2(0, -2)));
        dirt->runAction(Sequence::create(EaseOut::create(MoveBy::create(1.0f, Vec2(right ? 4.0f : -4.0f, 4)), 6),
                                         RemoveSelf::create()));
        dirt->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f)));
    }
}

void wrapClouds(const Vector<Sprite*>& clouds) {
    for (Sprite* cloud : clouds) {
        if (cloud->getPositionX() >= 0 || !cloud->getParent()) continue;
        cloud->setPositionX(cloud->getParent()->getContentSize().width + cloud->getContentSize().width / 2);
    }
}

Movable* placeRide(Node* batch, Vector<Movable*>& helpers, int type, Vec2 position) {
    if (!batch) return nullptr;
    Movable* ride = Movable::createMovable(type, 1, 0, "rideTop.png");
    if (!ride) return nullptr;
    ride->setPosition(position);
    ride->setTag(type);
    batch->addChild(ride);
    helpers.pushBack(ride);
    ride->runAction(RepeatForever::create(
        Sequence::create(EaseIn::create(MoveTo::create(kRideStep, position + Vec2(0, kRideLift)), 1),
                         EaseOut::create(MoveTo::create(kRideStep, position), 1),
                         EaseIn::create(MoveTo::create(kRideStep, position + Vec2(0, -kRideLift)), 1),
                         EaseOut::create(MoveTo::create(kRideStep, position), 1))));
    return ride;
}

bool isHighWayGid(int gid) {
    static const int kHighWays[] = {21, 37, 53, 135, 136, 137, 151, 152, 153, 168};
    return std::find(std::begin(kHighWays), std::end(kHighWays), gid) != std::end(kHighWays);
}

bool isFregileGid(int gid) {
    static const int kFragile[] = {4, 5, 6, 33, 70};
    return std::find(std::begin(kFragile), std::end(kFragile), gid) != std::end(kFragile);
}

}  // namespace worldPieces
