// ProgressTo: moves a ProgressTimer's percentage linearly from its value at
// the start to `percent` over the duration. A target that is not a progress
// timer is left alone (logged once).
#pragma once
#include "actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The target as a progress timer, or null (logged once).
    static ProgressTimer* progressTimerOf(Node* target);

private:
    ProgressTo() = default;
    float _from = 0;
    float _to = 0;
};

}  // namespace engine
