/*
 * Lets ResizeTo do the tween and only supplies a relative delta.
 */
#include "actions/ResizeBy.h"

#include "core/Node.h"

namespace engine {

ResizeBy* ResizeBy::create(float duration, const Size& delta) {
    auto* action = new ResizeBy();
    action->initWithDuration(duration);
    action->_byDelta = delta;
    action->autorelease();
    return action;
}

void ResizeBy::startWithTarget(Node* target) {
    // Calls the ActionInterval start directly, because the one in ResizeTo would derive the delta
    // from _endSize.
    ActionInterval::startWithTarget(target);
    _startSize = target->getContentSize();
    _delta = _byDelta;
    _endSize = _startSize + _byDelta;
}

}  // namespace engine
