/*
 * Removes the target from its parent in one update, passing on the stored cleanup flag; a null
 * target is skipped.
 */
#include "actions/RemoveSelf.h"

#include "core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
