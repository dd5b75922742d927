/*
 * Plays one retained inner action over and over, restarting it for each loop. updateTime turns
 * total elapsed time into finished loops plus time within the current one, and finishLoop handles
 * each boundary. While the action runs, the inner one is active only as long as _loopsDone is
 * below _times.
 */
#include "actions/Repeat.h"

#include <algorithm>

#include "actions/RepeatForever.h"
#include "base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: null action; refused");
        return nullptr;
    }
    if (RepeatForever::isEndless(action)) {
        log("Repeat::create: an endless action cannot be repeated; refused");
        return nullptr;
    }
    auto* repeat = new Repeat();
    // Multiplied in double, so a large count is not rounded before the product is narrowed to
    // float.
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    action->retain();
    repeat->_inner = action;
    repeat->_times = times;
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    if (!back) {
        log("Repeat::reverse: the repeated action has no reverse");
        return nullptr;
    }
    return create(back, _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _loopsDone = 0;
    // With zero times the inner action is never started, and stop then leaves it alone too.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_loopsDone < _times) {
        // Set before the inner stop, so a nested call to stop cannot end the inner action twice.
        _loopsDone = _times;
        _inner->stop();
    }
    ActionInterval::stop();
}

bool Repeat::finishLoop() {
    // Brings the loop to its exact end first. That last update may stop this action, so the target
    // is checked before anything restarts.
    advanceChild(_inner, _inner->getDuration());
    if (!_target) return false;
    _inner->stop();
    ++_loopsDone;
    if (_loopsDone < _times) _inner->startWithTarget(_target);
    return true;
}

void Repeat::updateTime(double time) {
    const double loop = _inner->getDuration();
    if (loop <= 0) {
        // Loops of no length all run in the step that reaches them.
        while (_loopsDone < _times)
            if (!finishLoop()) return;
        return;
    }
    // With loops of 0.5 and a time of 1.2, two loops finish here and the third receives 0.2. The
    // epsilon lets a time that rounding left just short of a boundary still finish its loop.
    while (_loopsDone < _times && time + TIME_EPSILON >= loop * (_loopsDone + 1))
        if (!finishLoop()) return;
    // A boundary passed through the epsilon can leave a slightly negative remainder, hence the
    // floor at 0.
    if (_loopsDone < _times) advanceChild(_inner, std::max(0.0, time - loop * _loopsDone));
}

}  // namespace engine
