/*
 * Blends between two fixed percentages, so the timer's own value at the start does not matter.
 */
#include "actions/ProgressFromTo.h"

#include "actions/ProgressTo.h"
#include "render/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->_from = fromPercent;
    action->_to = toPercent;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Shows the first value at once. The logging lookup is used here only; update casts quietly on
    // each call.
    if (ProgressTimer* timer = ProgressTo::progressTimerOf(target)) timer->setPercentage(_from);
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
