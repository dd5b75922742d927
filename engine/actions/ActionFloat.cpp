/*
 * Interpolates linearly between two floats and passes each value to the callback while a target is
 * set.
 */
#include "actions/ActionFloat.h"

#include "base/Log.h"

namespace engine {

ActionFloat* ActionFloat::create(float duration, float from, float to, const Callback& callback) {
    if (!callback) {
        log("ActionFloat::create: empty callback refused");
        return nullptr;
    }
    auto* action = new ActionFloat();
    action->initWithDuration(duration);
    action->_from = from;
    action->_to = to;
    action->_callback = callback;
    action->autorelease();
    return action;
}

void ActionFloat::update(float t) {
    // From 10 to 20, t = 0.25 calls back with 12.5.
    if (_target) _callback(_from + (_to - _from) * t);
}

}  // namespace engine
