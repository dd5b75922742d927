/*
 * Wraps one retained interval action and scales the frame time passed to it. The wrapper keeps no
 * clock, so progress and completion are the inner action's own.
 */
#include "actions/Speed.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        log("Speed::create: null action; refused");
        return nullptr;
    }
    auto* wrapper = new Speed();
    action->retain();
    wrapper->_inner = action;
    wrapper->setSpeed(speed);
    wrapper->autorelease();
    return wrapper;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }

Speed* Speed::reverse() const {
    ActionInterval* back = _inner->reverse();
    if (!back) {
        log("Speed::reverse: the inner action has no reverse");
        return nullptr;
    }
    return create(back, _speed);
}

void Speed::setSpeed(float speed) {
    // Written as a negated test so that NaN, which fails every ordered comparison, is caught too.
    if (!(speed >= 0) || std::isinf(speed)) {
        log("Speed: invalid speed %f; using 0", speed);
        speed = 0;
    }
    _speed = speed;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    // The inner action is stopped only while this wrapper has a target, and before the base class
    // stops.
    if (_target) _inner->stop();
    Action::stop();
}

void Speed::step(float dt) { _inner->step(dt * _speed); }

}  // namespace engine
