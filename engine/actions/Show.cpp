/*
 * Sets the target visible on update; without a target the update does nothing. Its reverse is a
 * Hide.
 */
#include "actions/Show.h"

#include "actions/Hide.h"
#include "core/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

}  // namespace engine
