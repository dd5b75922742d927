// RotateBy: turns the target by an angle in degrees (clockwise) over a duration.
#pragma once
#include "actions/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    RotateBy* clone() const override { return create(_duration, _delta); }
    RotateBy* reverse() const override { return create(_duration, -_delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0, _startAngle = 0;
};

}  // namespace engine
