/*
 * Hides and shows a node by where progress falls within equal slices, one per blink.
 */
#include "actions/Blink.h"

#include <cmath>

#include "base/Log.h"
#include "core/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    if (times < 0) {
        log("Blink: %d blinks; using 0", times);
        times = 0;
    }
    action->_times = times;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    // Runs before the base stop() clears _target.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!_target) return;
    // Zero blinks must leave here, before the division by _times.
    if (t >= 1 || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    float slice = 1.0f / static_cast<float>(_times);
    // Two blinks make slices of 0.5: hidden at t = 0.1, shown at 0.3, hidden at 0.6.
    _target->setVisible(std::fmod(t, slice) >= slice / 2);
}

}  // namespace engine
