/*
 * Sets up a map object and keeps its companions in step: the skeleton and target grid follow its
 * position, the energy bar its visibility. For free flight, updatePosition only proposes
 * desiredPosition, and the collision and collect boxes are built around that proposal rather than
 * the current place. The damage box and gravity point use the current position instead.
 */
#include "units/Movable.h"

#include <algorithm>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/TargetGrid.h"
#include "common/GameManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "units/UnitType.h"

using namespace engine;

Movable::Movable() {
    routePositionArray = PointArray::create(kRouteCapacity);
    // Retained in the constructor, so the destructor's release balances it even when init fails.
    routePositionArray->retain();
}

Movable::~Movable() {
    if (routePositionArray) routePositionArray->release();
    if (spine) spine->release();
}

Movable* Movable::createMovable(int unitType, int energy, float speed, const char* frameName) {
    auto* object = new Movable();
    if (object->init(unitType, energy, speed, frameName)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

bool Movable::init(int unitType, int energy, float speed, const char* frameName) {
    const std::string frame = frameName ? frameName : "";
    // Raises this type's bar from the default -1 to 49.
    if (unitType == UnitType::kHeroBatMonster) energyBarY += 50;

    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    bool shown = false;
    if (!gm->getSpineFileName(unitType).empty()) {
        // A skeletal hero: the figure is drawn beside the sprite, which only shows the shadow.
        spine = gm->getHeroSpine(unitType);
        if (spine) {
            // Taken before any detaching below, so that losing its parent cannot destroy the
            // skeleton; the destructor releases it.
            spine->retain();
            spine->setAnimation(0, "idle", true);
            spine->setScale(0.5f);
            if (world && world->batch) {
                // The skeleton is a child of the world's batch, not of this sprite, which is why
                // setPosition must move it too.
                world->batch->addChild(spine, 1);
            } else if (spine->getParent()) {
                spine->removeFromParentAndCleanup(false);
            }
        }
        shown = initWithSpriteFrameName("shadow.png");
    } else {
        shown = initWithSpriteFrameName(frame);
    }
    if (!shown) return false;

    const float height = getBoundingBox().size.height;
    const float scale = world ? world->imageScale : 0.5f;
    // Puts the anchor 14 * scale points above the lower edge: a height of 56 at scale 0.5 gives
    // 0.125, or 7 points. A zero height takes 0 instead of dividing.
    setAnchorPoint(Vec2(0.5f, height > 0 ? 14.0f / height * scale : 0.0f));

    sptName = frame;
    this->energy = energy;
    maxEnergy = energy;
    setTag(unitType);
    // The fraction is dropped: 12.7 becomes 12.
    extraSpeed = static_cast<int>(speed);
    this->unitType = unitType;
    return true;
}

void Movable::setPosition(const Vec2& position) {
    Sprite::setPosition(position);
    if (spine) spine->setPosition(position);
    // Zero marks mean the unit is filed in no target grid, so there is nothing to update.
    if (targetGridMarks) TargetGrid::unitMoved(targetGridMarks);
}

void Movable::setVisible(bool visible) {
    Sprite::setVisible(visible);
    if (energyBar) {
        energyBar->setVisible(visible);
        if (energyBarContent) energyBarContent->setVisible(visible);
        if (energyBarBack) energyBarBack->setVisible(visible);
    }
}

void Movable::onLanded() {
    onGround = true;
    jumped = false;
    isDropping = false;
    // Stopped before the rotation is reset, so that action cannot change the angle afterwards.
    stopActionByTag(1);
    setRotation(0);
}

// ---- free flight (the world's collision step decides where the object really goes)

void Movable::updatePosition(float dt) {
    if (onGround) {
        exitingVehicle = false;
        jumped = false;
    }
    if (wantsToGoLeft && !isTowardLeft) setFlippedX(false);
    if (wantsToGoRight && isTowardLeft) setFlippedX(true);

    Vec2 v;
    if (freezed) {
        v.x *= inWater ? 0.9f : 0.95f;
    } else {
        const float a = inWater ? waterAccelX : float(extraSpeed) * 100.0f;
        // Left wins when both left and right are wanted, as down wins over up below.
        const float stepX = wantsToGoLeft ? -a : (wantsToGoRight ? a : 0.0f);
        const float stepY = wantsToGoDown ? -a : (wantsToGoUp ? a : 0.0f);
        // Out of water, extraSpeed 10 and a dt of 0.1 give 1000 * 0.1 = 100 points per second, a
        // move of 10 points in this step.
        v = v + Vec2(stepX, stepY) * dt;
    }
    const float maxX = inWater ? waterMaxX : 280.0f;
    const float maxY = 280.0f + float(extraJump);
    const float minY = inWater ? -waterMinY : -maxY;
    v.x = std::clamp(v.x, -maxX, maxX);
    // std::clamp needs minY <= maxY, so out of water extraJump must not go below -280.
    v.y = std::clamp(v.y, minY, maxY);
    desiredPosition = getPosition() + v * dt;
    velocity = v;
}

Rect Movable::collisionBoundingBox() {
    float w = getContentSize().width * 0.5f;
    if (w <= 25) w = 25;
    float k = getContentSize().height * getScaleY();
    if (k <= 0) k = 25;
    // The box is always 25 high and sits at the feet: an unscaled 80 x 60 sprite wanting (100,
    // 100) gets (80, 70) with size 40 x 25.
    return Rect(desiredPosition.x - w / 2, desiredPosition.y - k / 2, w, 25);
}

Rect Movable::damageBoundingBox() { return RectInset(getBoundingBox(), 3, 3); }

Rect Movable::collectBoundingBox() {
    return Rect(desiredPosition.x - 25, desiredPosition.y - getContentSize().height * 0.5f, 50, 100);
}

Vec2 Movable::getGravityPosition() {
    // A point 25 above the lower edge of a centred sprite: height 60 at y 100 gives 95.
    return Vec2(getPositionX(), getPositionY() - getContentSize().height * 0.5f + 25);
}

Rect Movable::RectInset(Rect r, float dx, float dy) {
    // Each side moves in, so the size loses twice the inset: width 40 with dx 3 becomes 34. A
    // rectangle narrower than 2 * dx ends with a negative width.
    return Rect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}
