/*
 * Evaluates a cubic curve for x and y separately, starting at 0, and gives the point to
 * applyOffset() as the displacement.
 */
#include "actions/BezierBy.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->_config = config;
    action->autorelease();
    return action;
}

float BezierBy::bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8, 1/8.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::reverse() const {
    // The same path walked backwards, relative to where this one ends.
    const Vec2 end = _config.endPosition;
    // The controls swap places: end (10, 0) with controls (2, 5), (8, 5) becomes end (-10, 0) with
    // controls (-2, 5), (-8, 5).
    BezierConfig back{-end, _config.controlPoint_2 - end, _config.controlPoint_1 - end};
    return create(_duration, back);
}

void BezierBy::update(float t) {
    const BezierConfig& c = _config;
    applyOffset(Vec2(bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                     bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t)));
}

}  // namespace engine
