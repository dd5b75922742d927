// JumpBy: moves the target by a delta in `jumps` parabolic hops of a height.
#pragma once
#include "actions/AdditiveMove.h"

namespace engine {

class JumpBy : public AdditiveMove {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override { return create(_duration, _delta, _height, _jumps); }
    JumpBy* reverse() const override { return create(_duration, -_delta, _height, _jumps); }
    void update(float t) override;

protected:
    bool initJump(float duration, const Vec2& delta, float height, int jumps);
    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
};

}  // namespace engine
