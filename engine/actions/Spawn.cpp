/*
 * Runs its children side by side on one clock. Creation checks the whole list before it retains
 * anything, starting marks each child as running, and updateTime feeds the running ones the same
 * time until they finish. The _running flags, one per child, keep a finished child from being
 * advanced or stopped again in the same run.
 */
#include "actions/Spawn.h"

#include <algorithm>

#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "actions/RepeatForever.h"
#include "base/Log.h"

namespace engine {

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Spawn::create: no actions; refused");
        return nullptr;
    }
    for (FiniteTimeAction* action : actions)
        if (!action) {
            log("Spawn::create: null action; refused");
            return nullptr;
        } else if (RepeatForever::isEndless(action)) {
            log("Spawn::create: an endless action cannot be a part; refused");
            return nullptr;
        }
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        spawn->_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->_running.assign(actions.size(), false);
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : _actions) action->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            log("Spawn::reverse: a child has no reverse");
            return nullptr;
        }
        float lag = _duration - action->getDuration();
        // With children of 3 and 1 seconds, the reversed short one first waits 2 seconds and so
        // ends at 3, mirroring a forward run in which both began at 0.
        if (lag > 0) back = Sequence::create(DelayTime::create(lag), back);
        reversed.push_back(back);
    }
    return createWithList(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->startWithTarget(target);
        _running[i] = true;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (_running[i]) {
            // Cleared before the call, so a nested stop() coming from the child skips it.
            _running[i] = false;
            _actions[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::updateTime(double time) {
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (!_running[i]) continue;
        FiniteTimeAction* child = _actions[i];
        const double duration = child->getDuration();
        // At time 1.5 a child of 1 second gets exactly 1 and is stopped, while one of 3 seconds
        // gets 1.5. A zero-length child finishes on the first update.
        if (time + TIME_EPSILON < duration) {
            advanceChild(child, std::max(0.0, time));
            continue;
        }
        advanceChild(child, duration);
        // The child may have stopped this spawn, in which case stop() has already dealt with the
        // running children.
        if (!_target) return;
        _running[i] = false;
        child->stop();
    }
}

}  // namespace engine
