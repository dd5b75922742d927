// MoveBy: moves the target by a delta over a duration (adds up with other moves).
#pragma once
#include "actions/AdditiveMove.h"

namespace engine {

class MoveBy : public AdditiveMove {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override { return create(_duration, _delta); }
    MoveBy* reverse() const override { return create(_duration, -_delta); }
    void update(float t) override { applyOffset(_delta * t); }

protected:
    Vec2 _delta;
};

}  // namespace engine
