/*
 * Adds a share of the angle to the rotation read at the start.
 */
#include "actions/RotateBy.h"

#include "core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_delta = deltaAngle;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped, so a delta of 720 makes two full turns; 30 plus 90 at t = 0.5
    // gives 75.
    if (_target) _target->setRotation(_startAngle + _delta * t);
}

}  // namespace engine
