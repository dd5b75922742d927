/*
 * Computes each colour from the one captured at start, not from the previous frame, so rounding
 * errors do not add up across updates.
 */
#include "actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->_deltaR = deltaRed;
    action->_deltaG = deltaGreen;
    action->_deltaB = deltaBlue;
    action->autorelease();
    return action;
}

uint8_t TintBy::channelAt(int from, int delta, float t) {
    long value = std::lround(static_cast<float>(from) + static_cast<float>(delta) * t);
    // Clamped before narrowing: 200 with a delta of 100 gives 250 at t 0.5 and 300 at t 1, which
    // becomes 255 instead of wrapping to 44.
    return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor(
        Color3B(channelAt(_from.r, _deltaR, t), channelAt(_from.g, _deltaG, t), channelAt(_from.b, _deltaB, t)));
}

}  // namespace engine
