/*
 * Drives one retained inner action directly from step, restarting it whenever its duration is used
 * up. The duration of 0 given to the base does not end it, because isDone is always false.
 */
#include "actions/RepeatForever.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create: null action; refused");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->initWithDuration(0);
    action->retain();
    repeat->_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = _inner->reverse();
    if (!back) {
        log("RepeatForever::reverse: the repeated action has no reverse");
        return nullptr;
    }
    return create(back);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _loopTime = 0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The target is tested before the base stop runs, so the inner action is stopped only if one
    // is set.
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    // Negative, NaN and infinite steps count as 0; an infinite one would never leave the loop
    // below.
    if (!(dt >= 0) || std::isinf(dt)) dt = 0;
    const double loop = _inner->getDuration();
    _loopTime += dt;
    // A loop of no length runs once per step instead of spinning.
    bool once = loop <= 0;
    // With a loop of 1, a time of 0.9 and a step of 0.3, one loop ends and 0.2 carries over. A
    // long step may finish several loops.
    while (_target && (once || _loopTime + TIME_EPSILON >= loop)) {
        _inner->updateTime(loop);
        // The final update may have stopped this action, and restarting would then use a null
        // target.
        if (!_target) return;
        _inner->stop();
        _inner->startWithTarget(_target);
        _loopTime = once ? 0 : _loopTime - loop;
        if (once) return;
    }
    if (_target) _inner->updateTime(std::max(0.0, _loopTime));
}

}  // namespace engine
