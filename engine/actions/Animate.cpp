/*
 * Plays an animation by mapping time to a loop number and a frame index, and touches the sprite
 * when either changes. initWithAnimation() works out where each frame starts within a loop. step()
 * reaches showFrameAt() through updateTime(), while a wrapper such as ActionEase reaches it
 * through update(). The animation stays retained for the action's lifetime, a saved original frame
 * until the next start or destruction.
 */
#include "actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Animation.h"
#include "render/AnimationFrame.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    if (!action->initWithAnimation(animation)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: no animation; refused");
        return false;
    }
    animation->retain();
    _animation = animation;
    initWithDuration(animation->getDuration());

    _splitTimes.clear();
    double total = animation->getTotalDelayUnits();
    double accumulated = 0;
    // Delay units 1, 2, 1 total 4 and give split times 0, 0.25 and 0.75.
    for (AnimationFrame* frame : animation->getFrames()) {
        _splitTimes.push_back(total > 0 ? accumulated / total : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_originalFrame) _originalFrame->release();
}

// Animations are not changed once built, so copies share theirs.
Animate* Animate::clone() const { return create(_animation); }

Animate* Animate::reverse() const {
    Animation* reversed = _animation->clone();
    // Reverses a copy of the list, so the animation shared with this action's clones keeps its
    // order.
    Vector<AnimationFrame*> frames = reversed->getFrames();
    std::reverse(frames.begin(), frames.end());
    Animation* backwards = Animation::create(frames, reversed->getDelayPerUnit(), reversed->getLoops());
    backwards->setRestoreOriginalFrame(reversed->getRestoreOriginalFrame());
    return create(backwards);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index equals -1, so the first showFrameAt() sets a frame even when that is frame 0.
    _currentFrame = -1;
    _currentLoop = 0;
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        logOnce("animate-target", "Animate: the target is not a sprite; nothing is animated");
        return;
    }
    if (_animation->getRestoreOriginalFrame()) {
        _originalFrame = sprite->getSpriteFrame();
        if (_originalFrame) _originalFrame->retain();
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    // Restores before the base stop() clears _target, through which the sprite is found.
    if (sprite && _originalFrame && _animation->getRestoreOriginalFrame()) sprite->setSpriteFrame(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) { showFrameAt(t >= 1 ? double(_duration) : double(t) * _duration); }

void Animate::updateTime(double time) { showFrameAt(time); }

void Animate::showFrameAt(double time) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const Vector<AnimationFrame*>& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;

    const unsigned loops = std::max(1u, _animation->getLoops());
    const double loopTime = double(_animation->getTotalDelayUnits()) * _animation->getDelayPerUnit();
    int index;
    unsigned loop;
    // The first test also avoids dividing by a zero loop time below. At the end, loop becomes
    // loops, a number no playing loop has (they run from 0 to loops - 1), so the last frame is set
    // once more.
    if (loopTime <= 0 || time + TIME_EPSILON >= loopTime * loops) {
        index = static_cast<int>(frames.size()) - 1;
        loop = loops;
    } else {
        // The epsilon makes a time just short of a frame boundary count as having reached it.
        double position = std::max(0.0, time + TIME_EPSILON) / loopTime;
        loop = static_cast<unsigned>(position);
        double within = position - loop;
        // Finds the first frame that starts after this point and steps back one. With splits 0,
        // 0.25, 0.75 and within = 0.5, that is entry 2, so frame 1 is shown.
        auto it = std::upper_bound(_splitTimes.begin(), _splitTimes.end(), within);
        index = std::max(0, static_cast<int>(it - _splitTimes.begin()) - 1);
    }
    if (index == _currentFrame && loop == _currentLoop) return;
    _currentFrame = index;
    _currentLoop = loop;
    if (SpriteFrame* frame = frames.at(static_cast<size_t>(index))->getSpriteFrame()) sprite->setSpriteFrame(frame);
}

}  // namespace engine
