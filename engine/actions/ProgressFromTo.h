// ProgressFromTo: moves a ProgressTimer's percentage linearly from one given
// value to another over the duration. A target that is not a progress timer
// is left alone (logged once).
#pragma once
#include "actions/Action.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override { return create(_duration, _from, _to); }
    ProgressFromTo* reverse() const override { return create(_duration, _to, _from); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressFromTo() = default;
    float _from = 0;
    float _to = 0;
};

}  // namespace engine
