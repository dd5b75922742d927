// ScaleBy: multiplies the target's scale by given factors over a duration.
#pragma once
#include "actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override { return create(_duration, _endX, _endY); }
    // Undefined (and refused) for a zero factor.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace engine
