/*
 * Turns an end position into the delta that MoveBy plays.
 */
#include "actions/MoveTo.h"

#include "core/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->_endPosition = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Recomputed at each start: from (30, 0) to (100, 0) the delta is (70, 0).
    _delta = _endPosition - target->getPosition();
}

}  // namespace engine
