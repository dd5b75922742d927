// BezierBy: moves the target along a cubic Bézier curve whose points are
// relative to the start position. BezierConfig holds the curve.
#pragma once
#include "actions/AdditiveMove.h"

namespace engine {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

class BezierBy : public AdditiveMove {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override { return create(_duration, _config); }
    BezierBy* reverse() const override;
    void update(float t) override;

    // The point at t of the cubic curve from `a` through controls `b`, `c` to `d`.
    static float bezierAt(float a, float b, float c, float d, float t);

protected:
    BezierConfig _config;
};

}  // namespace engine
