/*
 * Sets up a pause whose only setting is its duration.
 */
#include "actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
