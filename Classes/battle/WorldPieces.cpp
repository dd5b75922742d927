/*
 * Builds the small visual pieces of a battle world: floating labels, lights, bursts of particles,
 * numbers, clouds, rides and the speech box. Most functions create sprites, hang them on a parent
 * the caller supplies and start actions that run side by side, the last of which often takes the
 * sprite away, so the caller has nothing to track. Labels are the exception: they come from a
 * pool, go back to it after their fade and are used again in turn. Where a picture is missing, the
 * piece is generally left out and the rest carries on.
 */
#include "battle/WorldPieces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "render/BlendFunc.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "ui/ImageView.h"
#include "units/EnemyBase.h"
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

// The speech box.
constexpr float kTalkBoxCap = 10;
const Size kTalkBoxFirstSize(100, 10);
constexpr float kFirstSpinPerSecond = 90, kSecondSpinPerSecond = -180;

const Color3B kLightColor(255, 180, 0);
constexpr float kLightPulse = 0.3f;

constexpr int kDirtParticles = 4, kDirtZ = 100, kTile = 50;

constexpr float kRideStep = 0.6f, kRideLift = 10;

// The frost burst: ten quick flakes, a flash, fifteen slow grey flakes.
constexpr int kQuickFlakes = 10, kSlowFlakes = 15, kFlakeFrames = 4;
constexpr float kQuickFlakeTime = 0.15f, kSlowFlakeTime = 1.0f;
const Color3B kSlowFlakeColor(90, 90, 90);
constexpr float kFlashTint = 0.07f, kFlashHold = 0.09f;

constexpr float kPuffTime = 0.5f;

constexpr int kDamageZ = 100;
constexpr float kDamageScale = 1.5f, kDamageRise = 25, kDamageRiseTime = 1.0f, kDamageEase = 0.3f;
constexpr float kDamageHold = 0.7f, kDamageFade = 0.3f;

// Null when the frame is missing, and then nothing has been added. The position is in the parent's
// coordinates.
Sprite* addFrame(Node* parent, const char* frame, Vec2 at, int z) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// Picks one of snowFlake0.png to snowFlake3.png at random.
Sprite* flake(Node* batch, Vec2 at, int z) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "snowFlake%d.png", rand() % kFlakeFrames);
    return addFrame(batch, frame, at, z);
}

}  // namespace

namespace worldPieces {

// A label that cannot be created is skipped, so the pool may end up shorter than `count`. The
// pool's references keep the labels alive while they are off screen.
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

// `index` belongs to the caller and is moved on only when a label was shown, wrapping at `count`:
// with 3 it runs 0, 1, 2, 0. Taking labels in turn means the one reused is the one shown longest
// ago.
Label* showPooledLabel(Vector<Label*>& pool, int& index, int count, Node* parent, Vec2 position,
                       const std::string& text, int moveHeight, float delay) {
    if (index < 0 || index >= int(pool.size()) || !parent) {
        log("showLabelFromPool: no pooled label %d (pool of %d) or no parent; \"%s\" not shown", index,
            int(pool.size()), text.c_str());
        return nullptr;
    }
    Label* label = pool.at(size_t(index));
    // When labels are requested quickly, the next one may still be on screen. It has to leave its
    // old parent before it can be added to a new one.
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    parent->addChild(label, kPoolLabelZ);
    label->setString(text);
    // Drops what is left of an earlier showing; otherwise its fade and its return to the pool
    // would cut the new one short.
    label->stopAllActions();
    label->setPosition(position);
    // Stays invisible through the delay, until FadeIn starts.
    label->setOpacity(0);
    label->runAction(Sequence::create(DelayTime::create(delay),
                                      MoveBy::create(kPoolRise, Vec2(0, float(moveHeight)))));
    // Runs beside the rise. Fade in, hold and fade out take 0.1 + 0.5 + 1.0 = 1.6 seconds after
    // the delay, so the label is returned just after its 1.5 second rise ends.
    label->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(kPoolFadeIn),
                                      DelayTime::create(kPoolShown), FadeOut::create(kPoolFadeOut),
                                      CallFuncN::create([](Node* n) { returnPooledLabel(n); })));
    ++index;
    if (index >= count) index = 0;
    return label;
}

// Only detaches the label, without cleanup, since it will be shown again. Null, or an object that
// is not a node, is ignored.
void returnPooledLabel(Ref* label) {
    if (auto* node = dynamic_cast<Node*>(label)) node->removeFromParentAndCleanup(false);
}

// Returns the light without a parent, for the caller to add; null when the image is missing. The
// second sprite is a child of the first and so turns with it: over 2 seconds the first turns 180
// degrees and the second -360 relative to it, which is -180 on screen.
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
    // Has no RemoveSelf of its own, because it goes when its parent goes.
    second->runAction(Sequence::create(DelayTime::create(persistTime), FadeOut::create(kLightSpinFade)));
    const Size size = first->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the size puts it at
    // the centre.
    second->setPosition(Vec2(size.width / 2, size.height / 2));
    first->addChild(second);
    return first;
}

// The scale jumps between 0.9 and 1.0 every 0.3 seconds, since both ScaleTo actions last 0. It
// never ends by itself; the caller adds the light and removes it.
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

// Gives up at the first flake whose frame is missing, so later parts of the burst are then left
// out too.
void frostBurst(Node* batch, Vec2 point, int z) {
    if (!batch) return;
    for (int i = 0; i < kQuickFlakes; ++i) {
        Sprite* f = flake(batch, point, z);
        if (!f) return;
        f->setScale(1.0f);
        // Each offset lies between -20 and 19.
        const Vec2 away(float(rand() % 40 - 20), float(rand() % 40 - 20));
        f->runAction(Sequence::create(MoveBy::create(kQuickFlakeTime, away), RemoveSelf::create()));
        // Full strength for the first half of the flight, then faded out just as the move ends and
        // the flake is removed.
        f->runAction(Sequence::create(DelayTime::create(kQuickFlakeTime / 2), FadeOut::create(kQuickFlakeTime / 2)));
        f->runAction(RotateBy::create(kQuickFlakeTime, float(rand() % 260 - 130)));
    }
    if (Sprite* flash = addFrame(batch, "whiteCircle.png", point, z)) {
        // Starts black and brightens to white, and is gone after 0.07 + 0.09 = 0.16 seconds.
        flash->setColor(Color3B::BLACK);
        flash->runAction(Sequence::create(TintTo::create(kFlashTint, Color3B::WHITE), DelayTime::create(kFlashHold),
                                          RemoveSelf::create()));
    }
    for (int i = 0; i < kSlowFlakes; ++i) {
        const Vec2 at = point + Vec2(float(rand() % 10 - 5), float(rand() % 10 - 5));
        Sprite* f = flake(batch, at, z);
        if (!f) return;
        f->setColor(kSlowFlakeColor);
        f->setOpacity(0);
        f->runAction(Sequence::create(MoveBy::create(kSlowFlakeTime, Vec2(0, 10)), RemoveSelf::create()));
        // Four quarter seconds add up to kSlowFlakeTime: unseen, up to opacity 100, held, faded
        // out. A change to one time needs the other to follow.
        f->runAction(Sequence::create(DelayTime::create(0.25f), FadeTo::create(0.25f, 100), DelayTime::create(0.25f),
                                      FadeOut::create(0.25f)));
        f->runAction(RotateBy::create(kSlowFlakeTime, float(rand() % 260 + 250)));
    }
}

// With `riseDone` the puff is handed to the callback after the rise and is not removed here, so
// the callback has to take it off or reuse it. Without one it removes itself.
void dustPuff(Node* batch, Vec2 point, int z, const std::function<void(Node*)>& riseDone) {
    if (!batch) return;
    Sprite* puff = addFrame(batch, "whiteCircle.png", point, z);
    if (!puff) return;
    puff->setPosition(point + Vec2(float(4 - rand() % 8), 4));
    // A scale from 0.5 to 0.9; the grey below runs from 150 to 249.
    puff->setScale(float(rand() % 5 + 5) * 0.1f);
    puff->setOpacity(100);
    const auto grey = uint8_t(rand() % 100 + 150);
    puff->setColor(Color3B(grey, grey, grey));
    // Both branches are cast to the common base because the conditional operator cannot combine
    // two unrelated pointer types.
    FiniteTimeAction* end = riseDone ? static_cast<FiniteTimeAction*>(CallFuncN::create(riseDone))
                                     : static_cast<FiniteTimeAction*>(RemoveSelf::create());
    puff->runAction(Sequence::create(EaseIn::create(MoveBy::create(kPuffTime, Vec2(0, 7)), 2), end));
    // The sideways drift is a separate move, so it can ease differently from the rise; the two
    // relative moves add up.
    puff->runAction(EaseOut::create(MoveBy::create(kPuffTime, Vec2(float(8 - rand() % 16), 0)), 4));
    puff->runAction(FadeOut::create(kPuffTime));
    puff->runAction(TintTo::create(kPuffTime, Color3B::BLACK));
    puff->runAction(ScaleBy::create(kPuffTime, 1.5f));
    puff->runAction(RotateBy::create(kPuffTime, 160));
}

// The leading digit is the returned sprite and the others are its children, so the result's
// content size is that of one digit. Negative numbers give null, and 0 gives a single "0".
Sprite* makeNumberSprite(int number) {
    if (number < 0) return nullptr;
    std::vector<int> digits;  // last digit first
    do {
        digits.push_back(number % 10);
        number /= 10;
    } while (number > 0);
    Sprite* first = nullptr;
    int x = 0;
    // Digits were collected from the right, so 407 is stored as 7, 0, 4 and read backwards here.
    // With pictures 20 wide, the second digit starts at x = 20 and the third at 39.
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

// Damage below 1 shows nothing.
void showDamageNumber(Node* parent, int damage, Vec2 point) {
    if (damage < 1 || !parent) return;
    Sprite* number = makeNumberSprite(damage);
    if (!number) return;
    parent->addChild(number, kDamageZ);
    number->setScale(kDamageScale);
    number->setPosition(point);
    // The digits after the first are children, and without this they would stay solid while the
    // first one fades.
    number->setCascadeOpacityEnabled(true);
    number->runAction(EaseIn::create(MoveBy::create(kDamageRiseTime, Vec2(0, kDamageRise)), kDamageEase));
    // Hold and fade take 0.7 + 0.3 seconds, as long as the rise, so the number vanishes as it
    // stops.
    number->runAction(Sequence::create(DelayTime::create(kDamageHold), FadeOut::create(kDamageFade),
                                       RemoveSelf::create()));
}

// Any node is stopped and taken off its parent; an EnemyBase is also dropped from `enemies`. The
// retain and the release must stay paired around those steps, as the node is still used after it
// leaves the list.
void removeFinishedNode(Ref* ref, Vector<EnemyBase*>& enemies) {
    auto* node = dynamic_cast<Node*>(ref);
    if (!node) return;
    // The list may hold the node's last reference.
    node->retain();
    node->stopAllActions();
    if (auto* unit = dynamic_cast<EnemyBase*>(node)) enemies.eraseObject(unit);
    node->removeFromParentAndCleanup(true);
    node->release();
}

// One particle starts at each corner of the tile: 0 and 1 at the bottom, 2 and 3 at the top, with
// odd numbers on the right.
void throwDirtOffTile(Node* batch, Vec2 mapOrigin, int mapHeightTiles, Vec2 tile) {
    if (!batch) return;
    for (int i = 0; i < kDirtParticles; ++i) {
        Sprite* dirt = Sprite::createWithSpriteFrameName(rand() % 2 == 0 ? "dirt1.png" : "dirt0.png");
        if (!dirt) return;
        batch->addChild(dirt, kDirtZ);
        const bool right = i % 2 == 1, top = i >= 2;
        // Tile rows count down from the top while positions count up from the bottom: on a map 20
        // tiles high, row 3 has its lower edge at (20 - 3 - 1) * 50 = 800.
        dirt->setPosition(mapOrigin + Vec2(tile.x * kTile + (right ? kTile : 0),
                                           float((mapHeightTiles - int(tile.y) - 1) * kTile + (top ? kTile : 0))));
        dirt->runAction(MoveBy::create(0.1f, Vec2(0, -2)));
        dirt->runAction(Sequence::create(EaseOut::create(MoveBy::create(1.0f, Vec2(right ? 4.0f : -4.0f, 4)), 6),
                                         RemoveSelf::create()));
        // Fades during the second half of the one second drift, so the particle is invisible when
        // it is removed.
        dirt->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f)));
    }
}

// A cloud whose x has dropped below 0 goes back to the right: one 200 wide in a parent 1000 wide
// is set to x = 1100. Clouds without a parent are skipped, as the parent's width is needed.
void wrapClouds(const Vector<Sprite*>& clouds) {
    for (Sprite* cloud : clouds) {
        if (cloud->getPositionX() >= 0 || !cloud->getParent()) continue;
        cloud->setPositionX(cloud->getParent()->getContentSize().width + cloud->getContentSize().width / 2);
    }
}

// The ride is tagged with its type and also listed in `helpers`, so removing it has to cover both
// the batch and that list.
Movable* placeRide(Node* batch, Vector<Movable*>& helpers, int type, Vec2 position) {
    if (!batch) return nullptr;
    Movable* ride = Movable::createMovable(type, 1, 0, "rideTop.png");
    if (!ride) return nullptr;
    ride->setPosition(position);
    ride->setTag(type);
    batch->addChild(ride);
    helpers.pushBack(ride);
    // The bob uses absolute targets around `position`, so a ride moved elsewhere is pulled back
    // unless this action is stopped. One cycle takes 4 * 0.6 = 2.4 seconds.
    ride->runAction(RepeatForever::create(
        Sequence::create(EaseIn::create(MoveTo::create(kRideStep, position + Vec2(0, kRideLift)), 1),
                         EaseOut::create(MoveTo::create(kRideStep, position), 1),
                         EaseIn::create(MoveTo::create(kRideStep, position + Vec2(0, -kRideLift)), 1),
                         EaseOut::create(MoveTo::create(kRideStep, position), 1))));
    return ride;
}

// Matches exact tile gids only; one that is not listed, 0 included, gives false.
bool isHighWayGid(int gid) {
    static const int kHighWays[] = {21, 37, 53, 135, 136, 137, 151, 152, 153, 168};
    return std::find(std::begin(kHighWays), std::end(kHighWays), gid) != std::end(kHighWays);
}

bool isFregileGid(int gid) {
    static const int kFragile[] = {4, 5, 6, 33, 70};
    return std::find(std::begin(kFragile), std::end(kFragile), gid) != std::end(kFragile);
}

// `world` must not be null. The pointer is added to `world` beside the box, not inside it, so the
// caller has to move and remove both. It may be null even when a box is returned.
engine::ui::ImageView* openTalkBox(Node* world, int z, Sprite*& pointer) {
    pointer = nullptr;
    auto* box = ui::ImageView::create("talkBoxFrame.png", ui::TextureResType::PLIST);
    if (!box) return nullptr;
    // Anchored at the middle of its lower edge, the box grows upwards and evenly to both sides
    // when resized.
    box->setAnchorPoint(Vec2(0.5f, 0));
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("talkBoxFrame.png")) {
        const Size own = frame->getOriginalSize();
        // Keeps a 10 pixel border unstretched: a 60 x 40 frame leaves a stretchable centre of 40 x
        // 20.
        box->setCapInsets(Rect(kTalkBoxCap, kTalkBoxCap, own.width - 2 * kTalkBoxCap, own.height - 2 * kTalkBoxCap));
    }
    box->setScale9Enabled(true);
    box->setContentSize(kTalkBoxFirstSize);
    world->addChild(box, z);
    pointer = Sprite::createWithSpriteFrameName("talkBoxPointer.png");
    if (pointer) world->addChild(pointer, z);
    return box;
}

}  // namespace worldPieces
