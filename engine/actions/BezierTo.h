// BezierTo: a Bézier move whose points are absolute; they are made relative to
// the target's position when the action starts.
#pragma once
#include "actions/BezierBy.h"

namespace engine {

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override { return create(_duration, _absolute); }
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierConfig _absolute;
};

}  // namespace engine
