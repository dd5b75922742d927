/*
 * Stores a function and calls it from update(), ignoring the progress.
 */
#include "actions/CallFunc.h"

#include "base/Log.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    if (!function) log("CallFunc::create: empty function; the call does nothing");
    auto* action = new CallFunc();
    action->_function = function;
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (_function) _function();
}

}  // namespace engine
