/*
 * Wraps an interval action: the wrapper keeps the time, bends its progress through the curve and
 * passes the result to the inner action's update(). The inner action's own step() and clock are
 * not used. Start and stop are forwarded so that it has a target while the wrapper runs.
 */
#include "actions/ActionEase.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

ActionEase* ActionEase::create(EaseKind kind, ActionInterval* action, float rate) {
    if (!action) {
        log("ActionEase::create: null action; refused");
        return nullptr;
    }
    if (!(rate > 0) || std::isinf(rate)) {
        log("ActionEase::create: invalid rate %f; using 1", rate);
        rate = 1;
    }
    auto* ease = new ActionEase();
    ease->initWithDuration(action->getDuration());
    // Holds the inner action for the wrapper's lifetime; the destructor gives this reference back.
    action->retain();
    ease->_inner = action;
    ease->_kind = kind;
    ease->_rate = rate;
    ease->autorelease();
    return ease;
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

ActionEase* ActionEase::clone() const { return create(_kind, _inner->clone(), _rate); }

ActionEase* ActionEase::reverse() const {
    ActionInterval* back = _inner->reverse();
    if (!back) {
        log("ActionEase::reverse: the inner action has no reverse");
        return nullptr;
    }
    return create(reverseEase(_kind), back, _rate);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Must come before the base stop(), which clears _target. The test keeps a repeated stop()
    // from reaching the inner action.
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(easeValue(_kind, t, _rate)); }

}  // namespace engine
