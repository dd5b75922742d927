/*
 * Places a node at a start point plus an offset, moving that start by outside changes.
 */
#include "actions/AdditiveMove.h"

#include "core/Node.h"

namespace engine {

void AdditiveMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
}

void AdditiveMove::applyOffset(const Vec2& offset) {
    if (!_target) return;
    // If something else moved the node by (5, 0), the start shifts by (5, 0).
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 position = _startPosition + offset;
    _target->setPosition(position);
    _previousPosition = position;
}

}  // namespace engine
