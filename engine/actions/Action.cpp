/*
 * Keeps the clock of actions: step() adds the frame's dt to the elapsed time, and updateTime()
 * turns that time into a progress value for update(). Instant actions have no clock and get
 * update(1) on each step. Starting an action again resets its clock or done flag.
 */
#include "actions/Action.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = ActionInterval::TIME_EPSILON;
}

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void FiniteTimeAction::setDuration(float duration) {
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(duration >= 0) || std::isinf(duration)) {
        log("action: invalid duration %f; using 0", duration);
        duration = 0;
    }
    _duration = duration;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    // Set before update(), so code run from there already sees isDone() as true.
    _done = true;
    update(1);
}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    _elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    if (!(dt >= 0)) dt = 0;
    _elapsed += dt;
    // The last step passes the exact duration instead of an overshoot. With a duration of 1, an
    // elapsed 0.9999995 already counts as the end.
    updateTime(_elapsed + kTimeEpsilon >= _duration ? static_cast<double>(_duration) : _elapsed);
}

void ActionInterval::updateTime(double time) {
    float t = _duration <= 0 ? 1.0f : static_cast<float>(std::clamp(time / _duration, 0.0, 1.0));
    if (time + kTimeEpsilon >= _duration) t = 1.0f;
    update(t);
}

void ActionInterval::advanceChild(FiniteTimeAction* child, double time) {
    // An instant child gets update(1) directly, not through step(), so its _done flag is not
    // touched.
    if (auto* interval = dynamic_cast<ActionInterval*>(child))
        interval->updateTime(time);
    else
        child->update(1);
}

}  // namespace engine
