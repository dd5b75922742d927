/*
 * Stores a function and calls it from update() with the current target.
 */
#include "actions/CallFuncN.h"

#include "base/Log.h"

namespace engine {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    if (!function) log("CallFuncN::create: empty function; the call does nothing");
    auto* action = new CallFuncN();
    action->_function = function;
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    // After stop() the target is null and the function is not called.
    if (_function && _target) _function(_target);
}

}  // namespace engine
