/*
 * Reuses the hops of JumpBy, with a delta worked out at each start.
 */
#include "actions/JumpTo.h"

#include "core/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    // The zero delta is a placeholder until startWithTarget replaces it.
    action->initJump(duration, Vec2::ZERO, height, jumps);
    action->_endPosition = position;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

}  // namespace engine
