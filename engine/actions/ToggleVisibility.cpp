/*
 * Inverts the visibility found at update time, so a second update flips it back; without a target
 * nothing happens.
 */
#include "actions/ToggleVisibility.h"

#include "core/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}

}  // namespace engine
