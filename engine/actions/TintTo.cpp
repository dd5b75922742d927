/*
 * Interpolates from the colour captured at start to the fixed goal, leaving rounding and limits to
 * TintBy::channelAt.
 */
#include "actions/TintTo.h"

#include "actions/TintBy.h"
#include "core/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_to = Color3B(red, green, blue);
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // The byte channels subtract as int, so a delta can be negative: 200 to 50 gives -150, hence
    // 125 at t 0.5.
    _target->setColor(Color3B(TintBy::channelAt(_from.r, _to.r - _from.r, t),
                              TintBy::channelAt(_from.g, _to.g - _from.g, t),
                              TintBy::channelAt(_from.b, _to.b - _from.b, t)));
}

}  // namespace engine
