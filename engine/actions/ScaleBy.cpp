/*
 * Feeds the update of ScaleTo with deltas made from factors; here _endX and _endY hold those
 * factors, not final scales.
 */
#include "actions/ScaleBy.h"

#include "base/Log.h"
#include "core/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::reverse() const {
    if (_endX == 0 || _endY == 0) {
        log("ScaleBy::reverse: a zero factor has no reverse");
        return nullptr;
    }
    // The inverse factors undo the scaling: 2 becomes 0.5.
    return create(_duration, 1 / _endX, 1 / _endY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // A starting scale of 2 with a factor of 1.5 gives a delta of 1, ending at 3.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

}  // namespace engine
