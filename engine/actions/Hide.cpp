/*
 * Turns the target's visibility off in its update, skipping a null target; the reverse is a Show
 * action.
 */
#include "actions/Hide.h"

#include "actions/Show.h"
#include "core/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

}  // namespace engine
