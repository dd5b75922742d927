/*
 * Stores the full delta, which update scales by progress into an offset from the start.
 */
#include "actions/MoveBy.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    action->autorelease();
    return action;
}

}  // namespace engine
