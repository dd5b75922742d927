/*
 * Builds autoreleased animations out of frames and keeps the sum of their delay units in step with
 * the list. The creation functions and clone add their frames through addFrame, the one place that
 * updates the sum, and getDuration relies on it.
 */
#include "render/Animation.h"

#include <cmath>

#include "base/Log.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    // The caller gets no reference of its own and must retain the animation to keep it.
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    // The frame objects are shared with the caller's list, not cloned.
    for (AnimationFrame* frame : frames) animation->addFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addFrame(AnimationFrame* frame) {
    // AnimationFrame::create returns null for input it refuses; dropping it here keeps null out of
    // the list.
    if (!frame) return;
    _frames.pushBack(frame);
    // Frames of 1, 2 and 1 units sum to 4; with a delay of 0.1 per unit and 2 loops, getDuration
    // gives 0.8.
    _totalDelayUnits += frame->getDelayUnits();
}

void Animation::addSpriteFrame(SpriteFrame* frame) { addFrame(AnimationFrame::create(frame, 1)); }

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

void Animation::setDelayPerUnit(float delay) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(delay) || delay < 0) {
        log("Animation: delay per unit %g refused; using 0", delay);
        delay = 0;
    }
    _delayPerUnit = delay;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // addFrame rebuilds the total, which is why it is not copied below. The frames are new
    // objects, but they refer to the same sprite frames.
    for (AnimationFrame* frame : _frames) copy->addFrame(frame->clone());
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace engine
