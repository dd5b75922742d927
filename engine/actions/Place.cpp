/*
 * Writes the stored position to the target in one update, and does nothing without a target.
 */
#include "actions/Place.h"

#include "core/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    action->autorelease();
    return action;
}

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
