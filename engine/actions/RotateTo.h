// RotateTo: turns the target to an angle in degrees (clockwise) the short way round.
#pragma once
#include "actions/Action.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    RotateTo* clone() const override { return create(_duration, _endAngle); }
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _endAngle = 0, _startAngle = 0, _diff = 0;
};

}  // namespace engine
