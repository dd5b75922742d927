/*
 * Adds a parabolic hop to a straight move and hands the sum to applyOffset as the whole offset
 * since the start, not a per-frame step.
 */
#include "actions/JumpBy.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initJump(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

bool JumpBy::initJump(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    if (jumps < 1) {
        log("JumpBy: %d jumps; using 1", jumps);
        jumps = 1;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return true;
}

void JumpBy::update(float t) {
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    if (t >= 1.0f) frac = 0;  // land exactly
    // Peaks at the full height when frac is 0.5: with 2 jumps of height 40, t = 0.25 gives 40 and
    // t = 0.5 gives 0.
    float hop = _height * 4 * frac * (1 - frac);
    applyOffset(Vec2(_delta.x * t, hop + _delta.y * t));
}

}  // namespace engine
