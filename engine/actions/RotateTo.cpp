/*
 * Picks the turn when the action starts, then plays it linearly.
 */
#include "actions/RotateTo.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_endAngle = angle;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // fmod keeps the sign and the checks below bring the result within 180 either way: from 350 to
    // 10, -340 becomes 20, and the turn ends at 370.
    _diff = std::fmod(_endAngle - _startAngle, 360.0f);
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_startAngle + _diff * t);
}

}  // namespace engine
