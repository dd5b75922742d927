/*
 * Creates frames that hold a counted reference to their sprite frame, after checking the input so
 * that a frame in use has a sprite frame and a finite, non-negative delay.
 */
#include "render/AnimationFrame.h"

#include <cmath>

#include "base/Log.h"
#include "render/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    if (!spriteFrame) {
        log("AnimationFrame: no sprite frame; refused");
        return nullptr;
    }
    if (!std::isfinite(delayUnits) || delayUnits < 0) {
        log("AnimationFrame: delay units %g refused", delayUnits);
        return nullptr;
    }
    auto* frame = new AnimationFrame();
    // Paired with the release in the destructor; it keeps the sprite frame alive even if its cache
    // drops it.
    spriteFrame->retain();
    frame->_spriteFrame = spriteFrame;
    frame->_delayUnits = delayUnits;
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame() {
    if (_spriteFrame) _spriteFrame->release();
}

// The copy is a new autoreleased object that shares the sprite frame and takes its own reference
// through create.
AnimationFrame* AnimationFrame::clone() const { return create(_spriteFrame, _delayUnits); }

}  // namespace engine
