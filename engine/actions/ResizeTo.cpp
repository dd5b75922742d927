/*
 * Measures the size difference once at the start, then scales it by progress.
 */
#include "actions/ResizeTo.h"

#include "core/Node.h"

namespace engine {

ResizeTo* ResizeTo::create(float duration, const Size& size) {
    auto* action = new ResizeTo();
    action->initWithDuration(duration);
    action->_endSize = size;
    action->autorelease();
    return action;
}

void ResizeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startSize = target->getContentSize();
    _delta = _endSize - _startSize;
}

void ResizeTo::update(float t) {
    // Works from the starting size, so rounding does not build up: width 100 to 160 at t = 0.25
    // gives 115.
    if (_target) _target->setContentSize(_startSize + _delta * t);
}

}  // namespace engine
