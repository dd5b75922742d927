/*
 * Turns touches into a stick position and velocity and, for the four-direction pad, into virtual
 * keys and HUD presses. The listener's callbacks convert each touch to the stick's own space and
 * pass it to updateVelocity, which either releases everything in the dead zone or works out the
 * angle and lets pressSector choose a key. The skinned layer holds a background, a thumb and a
 * stick, and copies the stick's position to the thumb on every update. Its sprites should be set
 * before the stick, because setJoystick takes the radii from their widths.
 */
#include "legacy/ThumbJoystick.h"

#include <cmath>

#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;

// The desktop host reports no touch force, so no touch is ever a force touch here.
float forceOf(const Touch*) { return 0; }

// The virtual keys of the pad's directions.
constexpr int kLeftKey = 0, kRightKey = 1, kUpKey = 2, kDownKey = 3;

}  // namespace

// ---------------------------------------------------------------- the stick

ThumbJoystick* ThumbJoystick::create() { return createNode<ThumbJoystick>(); }

// The listener's callbacks hold a plain pointer to this stick, so they must be unregistered before
// it goes.
ThumbJoystick::~ThumbJoystick() { removeListener(); }

bool ThumbJoystick::init() {
    if (!Node::init()) return false;
    addListener();
    setPosition(Vec2::ZERO);
    size = Director::getInstance()->getWinSize();
    return true;
}

// The square is stored along with the radius so that distances can be compared without a square
// root; change the radius only through this setter.
void ThumbJoystick::setJoystickRadius(float r) {
    joystickRadius = r;
    joystickRadiusSq = r * r;
}

void ThumbJoystick::setThumbRadius(float r) {
    thumbRadius = r;
    thumbRadiusSq = r * r;
}

void ThumbJoystick::setDeadRadius(float r) {
    deadRadius = r;
    deadRadiusSq = r * r;
}

// Switching the d-pad on replaces the dead radius; switching it off leaves the dead zone as it is.
void ThumbJoystick::setIsDPad(bool on) {
    isDPad = on;
    if (!on) return;
    hasDeadzone = true;
    setDeadRadius(kDPadDeadRadius);
}

void ThumbJoystick::addListener() {
    // Keeps the stick to one listener however often this is called.
    if (touchListener) return;
    touchListener = EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts is not passed on to listeners behind the stick.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    // Held here too: the node's cleanup drops the dispatcher's reference before the stick is destroyed.
    touchListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void ThumbJoystick::removeListener() {
    if (!touchListener) return;
    getEventDispatcher()->removeEventListener(touchListener);
    touchListener->release();
    // Null marks the stick as not listening, which lets addListener register again.
    touchListener = nullptr;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float ThumbJoystick::round(float r) { return r > 0 ? std::floor(r + 0.5f) : std::ceil(r - 0.5f); }

Vec2 ThumbJoystick::stickSpace(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool ThumbJoystick::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible()) return false;
    const Vec2 point = stickSpace(touch);
    const float r = joystickRadius;
    // A cheap test against the square around the stick, with its centre at 0, 0; the circle is
    // tested next.
    if (point.x < -r || point.x > r || point.y < -r || point.y > r) return false;
    if (point.x * point.x + point.y * point.y < joystickRadiusSq) {
        updateVelocity(point);
        return true;
    }
    // In a corner of the square, outside the circle.
    isForceTouched = forceOf(touch) > kForceTouch;
    return false;
}

// There is no range test: a touch accepted inside the circle goes on steering when it slides out,
// and updateVelocity holds the thumb at the rim.
void ThumbJoystick::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible()) return;
    updateVelocity(stickSpace(touch));
    isForceTouched = forceOf(touch) > kForceTouch;
}

void ThumbJoystick::onTouchEnded(Touch* touch, Event*) {
    if (!isVisible()) return;
    // The zero point lands in the dead zone, so centring also releases the keys. Without
    // autoCenter the stick keeps the last point touched.
    updateVelocity(autoCenter ? Vec2::ZERO : stickSpace(touch));
    isForceTouched = forceOf(touch) > kForceTouch;
}

void ThumbJoystick::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ThumbJoystick::updateVelocity(Vec2 point) {
    float x = point.x, y = point.y;
    const float d = x * x + y * y;
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    // The comparison includes equality, so the exact centre counts as released even with a dead
    // radius of 0.
    if (d <= deadRadiusSq) {
        velocity = Vec2::ZERO;
        degrees = 0;
        stickPosition = point;
        if (stickType == kFourDirectionPad) {
            releaseKeys({kLeftKey, kRightKey});
            if (sptBack) sptBack->setRotation(0);
        }
        releaseKeys({kLeftKey, kRightKey, kUpKey, kDownKey});
        // In RolePages a release is what allows the next cursor step, so passing through the
        // centre is enough to step again without lifting the thumb.
        if (hud) {
            hud->onLeftRelease();
            hud->onRightRelease();
            hud->onUpRelease();
            hud->onDownRelease();
        }
        showPad(kPadImage);
        return;
    }
    float a = std::atan2(y, x);
    // atan2 gives -180 to 180 degrees; the shift makes it 0 to 360, so straight down is 270 and
    // not -90.
    if (a < 0) a += kTwoPi;
    if (isDPad && numberOfDirections > 0) {
        // Snaps to the nearest direction. With four directions the step is 90 degrees: 50 becomes
        // 90, and 350 becomes 360, which pressSector still takes as right.
        const float step = (360.0f / numberOfDirections) * kPi / 180;
        a = round(a / step) * step;
    }
    angleRad = a;
    // Held past the rim the thumb stays on it; a d-pad always sits there.
    if (d > joystickRadiusSq || isDPad) {
        x = std::cos(a) * joystickRadius;
        y = std::sin(a) * joystickRadius;
    }
    // Each component lies between -1 and 1, as points beyond the rim were pulled back to it; a
    // radius of 0 would divide by zero.
    velocity = joystickRadius > 0 ? Vec2(x / joystickRadius, y / joystickRadius) : Vec2::ZERO;
    degrees = a * 180 / kPi;
    stickPosition = Vec2(x, y);
    // Runs last because it reads the degrees and stick position set just above.
    if (stickType == kFourDirectionPad) pressSector();
}

void ThumbJoystick::pressSector() {
    const float x = stickPosition.x, y = stickPosition.y;
    // Both offsets must be small to count as neutral; one past the threshold is enough to press a
    // key.
    if (std::fabs(x) < kKeyThreshold && std::fabs(y) < kKeyThreshold) {
        releaseKeys({kLeftKey, kRightKey, kUpKey, kDownKey});
        showPad(kPadImage);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    // Each sector includes its lower edge: 45 is up, 135 left, 225 down and 315 right. Exactly one
    // key is held, so a diagonal never presses two.
    if (degrees < 45 || degrees >= 315) {
        gm->buttonDown(kRightKey);
        releaseKeys({kLeftKey, kUpKey, kDownKey});
        if (hud) hud->onRightPress();
        showPad(kPadRightImage);
    } else if (degrees >= 135 && degrees < 225) {
        gm->buttonDown(kLeftKey);
        releaseKeys({kRightKey, kUpKey, kDownKey});
        if (hud) hud->onLeftPress();
        showPad(kPadLeftImage);
    } else if (degrees >= 45 && degrees < 135) {
        gm->buttonDown(kUpKey);
        releaseKeys({kLeftKey, kRightKey, kDownKey});
        if (hud) hud->onUpPress();
        showPad(kPadUpImage);
    } else {
        gm->buttonDown(kDownKey);
        releaseKeys({kLeftKey, kRightKey, kUpKey});
        if (hud) hud->onDownPress();
        showPad(kPadDownImage);
    }
}

void ThumbJoystick::releaseKeys(std::initializer_list<int> keys) {
    GameManager* gm = GameManager::getInstance();
    for (int key : keys) gm->buttonUp(key);
}

void ThumbJoystick::showPad(const char* image) {
    if (sptBack) sptBack->loadTexture(image);
}

// ---------------------------------------------------------------- the skinned layer

ThumbJoystickSkinnedBase* ThumbJoystickSkinnedBase::create() { return createNode<ThumbJoystickSkinnedBase>(); }

// Gives back the references that replacePiece took for the three pieces.
ThumbJoystickSkinnedBase::~ThumbJoystickSkinnedBase() {
    if (backgroundSprite) backgroundSprite->release();
    if (thumbSprite) thumbSprite->release();
    if (joystick) joystick->release();
}

bool ThumbJoystickSkinnedBase::init() {
    if (!Layer::init()) return false;
    backgroundSprite = nullptr;
    thumbSprite = nullptr;
    joystick = nullptr;
    schedule([this](float dt) { updatePositions(dt); }, "updatePositions");
    return true;
}

void ThumbJoystickSkinnedBase::updatePositions(float) {
    // The position is copied without conversion, so the stick's origin must match the layer's.
    if (joystick && thumbSprite) thumbSprite->setPosition(joystick->getStickPosition());
}

void ThumbJoystickSkinnedBase::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    if (backgroundSprite) backgroundSprite->setContentSize(size);
}

namespace {

// Replaces `held` by `next` as the layer's child at `z`, moving the layer's one reference.
template <class T>
void replacePiece(Layer* layer, T*& held, T* next, int z) {
    if (held) {
        if (held->getParent()) held->removeFromParentAndCleanup(true);
        held->release();
    }
    // The layer's own reference, besides the one its child list holds, keeps the piece valid while
    // the member points to it.
    if (next) next->retain();
    held = next;
    if (next) layer->addChild(next, z);
}

}  // namespace

void ThumbJoystickSkinnedBase::setBackgroundSprite(ui::ImageView* sprite) {
    replacePiece(this, backgroundSprite, sprite, 0);
    // Sizes the layer to its new background; the override then sets the same size on the
    // background again.
    if (sprite) setContentSize(sprite->getContentSize());
}

void ThumbJoystickSkinnedBase::setThumbSprite(Sprite* sprite) { replacePiece(this, thumbSprite, sprite, 1); }

void ThumbJoystickSkinnedBase::setJoystick(ThumbJoystick* stick) {
    replacePiece(this, joystick, stick, 2);
    if (!stick) return;
    // Half the width is the radius: a background 160 wide gives 80. Without a background the stick
    // keeps the radius it had.
    stick->setThumbRadius(thumbSprite ? thumbSprite->getContentSize().width / 2 : 0);
    if (backgroundSprite) stick->setJoystickRadius(backgroundSprite->getContentSize().width / 2);
}

// The listener's presence is the enabled state, so repeating a call changes nothing.
void ThumbJoystickSkinnedBase::setEnabled(bool enable) {
    if (!joystick) return;
    if (enable && !joystick->touchListener)
        joystick->addListener();
    else if (!enable && joystick->touchListener)
        joystick->removeListener();
}
