/*
 * Reads the starting opacity when the action starts, then blends from it to the end value.
 */
#include "actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->_toOpacity = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    float value = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
    // An overshooting t can leave the byte range: 0 to 255 at t = 1.1 rounds to 281, which would
    // wrap to 25 without the clamp.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

}  // namespace engine
