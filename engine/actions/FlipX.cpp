/*
 * Applies the stored flip in a single update.
 */
#include "actions/FlipX.h"

#include "render/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX();
    action->_flipped = flipped;
    action->autorelease();
    return action;
}

void FlipX::update(float) {
    // The cast also yields null for a null target, so one test covers both cases.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}

}  // namespace engine
