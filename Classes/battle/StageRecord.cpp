// The border arrows and the stage-end bookkeeping both worlds share.
#include "battle/StageRecord.h"

#include <climits>
#include <cmath>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "units/Movable.h"

using namespace engine;

namespace stageRecord {

namespace {

constexpr int kStagesPerTheme = 24;
constexpr int kMasteryStars = 3;
constexpr float kArrowScale = 0.5f;
constexpr float kPictureX = -50;
// The turn of an arrow: degrees from radians with the rounded pi the arrows were drawn for.
constexpr float kRoundedPi = 3.14f;
constexpr float kSandglassTurnSeconds = 1, kSandglassTurn = 360;

// An arrow is tied to its object by the tag alone, so objects that share a tag also share an
// arrow.
Sprite* arrowWithTag(const Vector<Sprite*>& arrows, int tag) {
    for (Sprite* arrow : arrows)
        if (arrow->getTag() == tag) return arrow;
    return nullptr;
}

// A new arrow for `object`: its tag, and a picture of the object (the object itself stays in the world).
Sprite* newArrow(Node* world, Movable* object, Vector<Sprite*>& arrows) {
    Sprite* arrow = Sprite::create("blueArrow.png");
    if (!arrow) {
        log("stageRecord: the border arrow's picture is missing; no arrow");
        return nullptr;
    }
    arrow->setTag(object->getTag());
    Sprite* picture = nullptr;
    if (SpriteFrame* frame = object->getSpriteFrame()) picture = Sprite::createWithSpriteFrame(frame);
    if (picture) {
        picture->setTag(kPictureTag);
        // This runs before the arrow is scaled, so getScale() is still 1 and the picture sits at
        // half the arrow's full height, as child coordinates need.
        picture->setPosition(Vec2(kPictureX, arrow->getContentSize().height * arrow->getScale() / 2));
        arrow->addChild(picture);
    }
    arrow->setScale(kArrowScale);
    // The arrow goes to the world's parent, so it keeps its place on the screen while the world is
    // moved or scaled.
    if (Node* parent = world->getParent()) parent->addChild(arrow);
    GameManager::getInstance()->makeItSiluk(arrow);
    arrows.pushBack(arrow);
    return arrow;
}

}  // namespace

int addWithin(int a, int b) {
    // Added in 64 bits, so the sum is exact before it is held to the int range: INT_MAX plus 5
    // gives INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

Vec2 borderPoint(float dx, float dy, const Size& screen) {
    const float halfWidth = screen.width / 2, halfHeight = screen.height / 2;
    const float angle = std::atan2(dy, dx);
    const float c = std::cos(angle), s = std::sin(angle);
    const float y = dy < 0 ? -halfHeight + kArrowMargin : halfHeight - kArrowMargin;
    // The direction meets the top or bottom line at x = y * c / s; when that lies beyond a side, the side.
    if (s == 0 || std::fabs(y * c) > halfWidth * std::fabs(s)) {
        // c cannot be 0 here: either s is 0 and c is 1 or -1, or |y * c| was greater than a value
        // that is not negative. A zero direction has angle 0 and ends on the right side.
        const float x = c > 0 ? halfWidth - kArrowMargin : -halfWidth + kArrowMargin;
        return Vec2(x, x * s / c);
    }
    return Vec2(y * c / s, y);
}

void updateBorderArrows(Node* world, const Size& screen, Vector<Sprite*>& arrows, const Vector<Movable*>& objects) {
    if (!world) return;
    // A second walk follows a rebuild; it makes every arrow afresh, so it never rebuilds again.
    for (int walk = 0; walk < 2; ++walk) {
        const float scale = world->getScale();
        const Vec2 at = world->getPosition();
        // `centre` is in scaled pixels from the world's origin, `view` in unscaled world units. On
        // an 800 by 600 screen with the world at (-200, -100) and scale 0.5, centre is (600, 400)
        // and view starts at (400, 200), 1600 by 1200 in size. An object at (2400, 800) is out of
        // view; scaled to (1200, 400) it lies (600, 0) from the centre, so its arrow goes to the
        // right border.
        const Vec2 centre(screen.width * 0.5f - at.x, screen.height / 2 - at.y);
        const Rect view(-at.x / scale, -at.y / scale, screen.width / scale, screen.height / scale);
        size_t shown = 0;
        for (Movable* object : objects) {
            if (!object || view.containsPoint(object->getPosition())) continue;
            const Vec2 target = object->getPosition() * scale;
            const Vec2 point = borderPoint(target.x - centre.x, target.y - centre.y, screen);
            // With distinct tags, as many shown objects as arrows means that every arrow is taken,
            // so the search is skipped.
            Sprite* arrow = shown < arrows.size() ? arrowWithTag(arrows, object->getTag()) : nullptr;
            if (!arrow) arrow = newArrow(world, object, arrows);
            if (!arrow) continue;
            // The negative divisor flips the sign: a point straight up gives about -90. The
            // picture gets the opposite turn below, which keeps it upright.
            const float degrees = std::atan2(point.y, point.x) * 180 / -kRoundedPi;
            arrow->setRotation(degrees);
            arrow->setPosition(Vec2(screen.width * 0.5f + point.x, screen.height * 0.5f + point.y));
            if (Node* picture = arrow->getChildByTag(kPictureTag)) picture->setRotation(-degrees);
            ++shown;
        }
        // Fewer shown objects than arrows means that some arrow has lost its object. With three
        // arrows and two objects out of view, all three are removed and the second walk makes two.
        if (shown >= arrows.size()) return;
        for (Sprite* arrow : arrows) arrow->removeFromParentAndCleanup(true);
        arrows.clear();
    }
}

void bankSuccess(int collectedCoins, int stars) {
    GameManager* gm = GameManager::getInstance();
    if (collectedCoins < kCoinCap) gm->addCoin(collectedCoins);
    const int theme = gm->theme, stage = gm->currentStageIndex;
    const int best = storeKey::get(storeKey::kStageStars, theme, stage);
    // Only the gain over the stage's best goes into the total: after a best of 1, a result of 3
    // adds 2, and a later 2 changes nothing.
    if (best < stars) {
        storeKey::set(storeKey::kStageStars, stars, theme, stage);
        storeKey::set(storeKey::kTotalStars, addWithin(storeKey::get(storeKey::kTotalStars), stars - best));
    }
    gm->getTotalStarCount();
    // Themes take 24 numbers each, so theme 2, stage 5 is mastery 53.
    if (stars >= kMasteryStars) gm->addMastery(addWithin(theme * kStagesPerTheme, stage));
}

void bankCoins(int collectedCoins, int kills) {
    GameManager* gm = GameManager::getInstance();
    if (collectedCoins < kCoinCap) gm->addCoin(collectedCoins);
    gm->saveCoin();
    storeKey::set(storeKey::kTotalKills, addWithin(storeKey::get(storeKey::kTotalKills), kills));
}

Sprite* makeActivityIndicator(const Size& screen) {
    Sprite* indicator = Sprite::create("sandglass.png");
    if (!indicator) {
        log("stageRecord: the sandglass picture is missing; no activity indicator");
        return nullptr;
    }
    indicator->setPosition(Vec2(screen.width * 0.5f, screen.height * 0.5f));
    indicator->runAction(RepeatForever::create(RotateBy::create(kSandglassTurnSeconds, kSandglassTurn)));
    return indicator;
}

void closeActivityIndicator(WeakPtr<Sprite>& indicator) {
    // The pointer is weak, so the sprite may already be gone; then only the pointer is reset, and
    // closing twice does no harm.
    if (Sprite* sprite = indicator.get()) {
        sprite->setVisible(false);
        sprite->stopAllActions();
        sprite->removeFromParentAndCleanup(true);
    }
    indicator.reset();
}

void removeMovedNode(Ref* node) {
    auto* moved = dynamic_cast<Node*>(node);
    // A null reference and an object that is not a Node both end here, since the cast gives null
    // for each.
    if (!moved) return;
    moved->stopAllActions();
    moved->removeFromParentAndCleanup(true);
}

}  // namespace stageRecord
