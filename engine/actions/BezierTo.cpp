/*
 * Derives the relative curve that BezierBy plays from stored absolute points at each start.
 */
#include "actions/BezierTo.h"

#include "core/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->_absolute = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // _absolute stays unchanged, so a restart elsewhere still ends at the same point.
    _config = {_absolute.endPosition - start, _absolute.controlPoint_1 - start, _absolute.controlPoint_2 - start};
}

}  // namespace engine
