/*
 * Takes the starting percentage from the timer when the action starts, then blends towards the end
 * value: 20 to 80 at t = 0.5 gives 50.
 */
#include "actions/ProgressTo.h"

#include "base/Log.h"
#include "render/ProgressTimer.h"

namespace engine {

ProgressTimer* ProgressTo::progressTimerOf(Node* target) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // A null target returns null without using up the single log line.
    if (!timer && target) logOnce("progress-target", "ProgressTo: the target is not a progress timer; left alone");
    return timer;
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->_to = percent;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (ProgressTimer* timer = progressTimerOf(target)) _from = timer->getPercentage();
}

void ProgressTo::update(float t) {
    // Casts directly, since startWithTarget has already reported a wrong target.
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
