/*
 * Turns touches on a sprite into presses and releases of GameManager's virtual keys. The listener
 * made by addListener filters each touch by the state of the battle and the sprite's bounds, then
 * passes it to the onTouch handlers, which change the keys and the sprite's look. Both
 * onTouchEnded and enableButton let go through releaseKeys, so a key that went down has one common
 * way up. The handlers check enabled themselves, because the listener stays registered while the
 * button is disabled.
 */
#include "legacy/BrinholtButton.h"

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "render/Texture2D.h"

using namespace engine;

namespace {

// Touches wait while a battle is still being set up.
bool stageUnfinished() {
    // With no world at all this is false: only a battle that exists and is not yet set up holds
    // touches back.
    HelloWorld* world = GameManager::getInstance()->getWorld();
    return world && !world->isSetStageDone;
}

}  // namespace

BrinholtButton::BrinholtButton() : size(Director::getInstance()->getWinSize()) {}

// The listener's handlers capture this button, so they have to leave the dispatcher before it is
// gone. The release pairs with the retain in buttonWithTexture.
BrinholtButton::~BrinholtButton() {
    removeUsedAssets();
    if (normalTexture) normalTexture->release();
}

BrinholtButton* BrinholtButton::buttonWithTexture(Texture2D* texture, int buttonType) {
    auto* button = new BrinholtButton();
    button->enabled = true;
    button->setButtonType(buttonType);
    button->initWithTexture(texture);
    // This is the button's own reference, besides whatever the sprite holds, so the texture can
    // still be put back after a touch.
    if (texture) texture->retain();
    button->normalTexture = texture;
    log("originalScale set!");
    // A release returns the sprite to this scale, so a scale set after creation lasts only until
    // the next touch ends unless originalScale is changed too.
    button->originalScale = button->getScale();
    log("originalScale set complete!");
    return button;
}

bool BrinholtButton::initWithTexture(Texture2D* texture) {
    // A null texture gives an empty area instead of being dereferenced.
    const Rect whole(Vec2::ZERO, texture ? texture->getContentSize() : Size::ZERO);
    if (Sprite::initWithTexture(texture, whole)) m_state = kButtonStateUngrabbed;
    return true;
}

void BrinholtButton::addListener() {
    // A second registration would handle every touch twice and lose the pointer needed to remove
    // the first.
    if (listener) return;
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        // During setup the touch is claimed wherever it lands, but no key is pressed.
        if (stageUnfinished()) return true;
        // The bounding box is in the parent's space, so the touch is converted to that space
        // first. A touch outside is turned down, and its moves and end do not come here.
        if (!getBoundingBox().containsPoint(getParent() ? getParent()->convertToNodeSpace(touch->getLocation())
                                                        : touch->getLocation()))
            return false;
        onTouchBegan(touch, event);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) {
        if (GameManager::getInstance()->getWorld() && !stageUnfinished()) onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](Touch* touch, Event* event) {
        if (GameManager::getInstance()->getWorld() && !stageUnfinished()) onTouchEnded(touch, event);
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, kListenerPriority);
}

void BrinholtButton::removeUsedAssets() {
    if (!listener) return;
    getEventDispatcher()->removeEventListener(listener);
    listener = nullptr;
}

// An image of 100 by 80 at scale 1 gives a rectangle from (-65, -52), 130 wide and 104 high.
Rect BrinholtButton::rect() const {
    const Size image = normalTexture ? normalTexture->getContentSize() : getContentSize();
    const float w = image.width * getScaleX(), h = image.height * getScaleY();
    return Rect(-0.65f * w, -0.65f * h, 1.3f * w, 1.3f * h);
}

// This tests the enlarged rect; the listener tests the plain bounding box.
bool BrinholtButton::containsTouchLocation(Touch* touch) const {
    return rect().containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

bool BrinholtButton::onTouchBegan(Touch* touch, Event*) {
    if (!enabled) return false;
    GameManager* gm = GameManager::getInstance();
    m_state = kButtonStateGrabbed;
    // The rocker tilts toward the pressed half and keeps its size, while the other types grow and
    // stay level.
    if (btnType == kRocker) {
        const bool left = touch->getLocation().x < getPositionX();
        gm->buttonDown(left ? kLeft : kRight);
        setSkewY(left ? -kRockerSkew : kRockerSkew);
    } else {
        gm->buttonDown(btnType);
        setScale(originalScale * kPressedGrowth);
    }
    if (HelloWorld* world = gm->getWorld()) world->isTouchStarted = false;
    return true;
}

// For a rocker 100 wide at x 200, 150 up to 200 presses left and 200 up to 250 presses right.
// Beyond either end nothing changes, so the last direction stays pressed until the touch ends.
void BrinholtButton::onTouchMoved(Touch* touch, Event*) {
    if (!enabled || btnType != kRocker) return;
    GameManager* gm = GameManager::getInstance();
    const float x = touch->getLocation().x, mid = getPositionX(), halfWidth = getContentSize().width / 2;
    // Only x steers: a finger above or below the button still rocks it.
    if (x >= mid - halfWidth && x < mid) {
        setSkewY(-kRockerSkew);
        gm->buttonDown(kLeft);
        gm->buttonUp(kRight);
    }
    if (x >= mid && x < mid + halfWidth) {
        setSkewY(kRockerSkew);
        gm->buttonDown(kRight);
        gm->buttonUp(kLeft);
    }
}

void BrinholtButton::releaseKeys() {
    GameManager* gm = GameManager::getInstance();
    m_state = kButtonStateUngrabbed;
    // Which side is down is not recorded, so both are let go.
    if (btnType == kRocker) {
        gm->buttonUp(kLeft);
        gm->buttonUp(kRight);
    } else {
        gm->buttonUp(btnType);
    }
}

void BrinholtButton::onTouchEnded(Touch*, Event*) {
    if (!enabled) return;
    releaseKeys();
    setSkewY(0);
    setScale(originalScale);
    if (normalTexture) setTexture(normalTexture);
}

// The keys are let go here because onTouchEnded returns early once enabled is false, so the end of
// a touch still in progress would not do it.
void BrinholtButton::enableButton(bool enable) {
    releaseKeys();
    if (normalTexture) setTexture(normalTexture);
    enabled = enable;
}
