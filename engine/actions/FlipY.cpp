/*
 * Applies the stored flip in a single update.
 */
#include "actions/FlipY.h"

#include "render/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flipped) {
    auto* action = new FlipY();
    action->_flipped = flipped;
    action->autorelease();
    return action;
}

// A null target and one that is not a sprite both fail the cast and are skipped.
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipped);
}

}  // namespace engine
