// AdditiveMove: base of the position tweens (move, jump, Bézier). Each step it
// takes in whatever other actions moved the target since its previous step, so
// several moves running on one node add up instead of overwriting each other.
#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

class AdditiveMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    // Places the target at its start (shifted by the others' moves) plus `offset`.
    void applyOffset(const Vec2& offset);

    Vec2 _startPosition;
    Vec2 _previousPosition;
};

}  // namespace engine
