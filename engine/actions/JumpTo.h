// JumpTo: jumps the target to a position; the delta is fixed when it starts.
#pragma once
#include "actions/JumpBy.h"

namespace engine {

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override { return create(_duration, _endPosition, _height, _jumps); }
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 _endPosition;
};

}  // namespace engine
