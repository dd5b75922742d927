#include "actions/Sequence.h"

#include <algorithm>

#include "actions/RepeatForever.h"
#include "base/Log.h"

namespace engine {

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Sequence::create: no actions; refused");
        return nullptr;
    }
    for (FiniteTimeAction* action : actions)
        if (!action) {
            log("Sequence::create: null action; refused");
            return nullptr;
        } else if (RepeatForever::isEndless(action)) {
            log("Sequence::create: an endless action cannot be a part; refused");
            return nullptr;
        }
    auto* sequence = new Sequence();
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        sequence->_actions.push_back(action);
        sequence->_starts.push_back(total);
        total += action->getDuration();
    }
    sequence->initWithDuration(static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return createWithList(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            log("Sequence::reverse: a child has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return createWithList(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _next = 0;
    // The first child starts with the sequence, so a sequence that opens with a
    // move to a point aims from where the target stands when it is run, as the
    // move alone would, even if another action moves the target first this frame.
    _actions[0]->startWithTarget(target);
    _started = true;
}

void Sequence::stop() {
    if (_next < _actions.size() && _started) _actions[_next]->stop();
    _started = false;
    _next = _actions.size();
    ActionInterval::stop();
}

void Sequence::updateTime(double time) {
    while (_target && _next < _actions.size()) {
        FiniteTimeAction* child = _actions[_next];
        const double start = _starts[_next];
        const double duration = child->getDuration();
        if (time + TIME_EPSILON < start) break;
        if (!_started) {
            child->startWithTarget(_target);
            _started = true;
        }
        if (time + TIME_EPSILON < start + duration) {
            advanceChild(child, std::max(0.0, time - start));
            break;
        }
        advanceChild(child, duration);
        // A child may stop this sequence (remove-self, stop by tag from a call).
        if (!_target) return;
        child->stop();
        _started = false;
        ++_next;
    }
}

}  // namespace engine
