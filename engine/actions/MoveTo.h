// MoveTo: moves the target to a position; the delta is fixed when it starts, so
// moves that run beside it shift the end point by their own deltas.
#pragma once
#include "actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override { return create(_duration, _endPosition); }
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 _endPosition;
};

}  // namespace engine
