/*
 * Tweens both axes separately from the scales found at the start to fixed end values.
 */
#include "actions/ScaleTo.h"

#include "core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // Taken afresh at each start, so a rerun begins from the current scale: 1 to 3 gives a delta
    // of 2.
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

}  // namespace engine
