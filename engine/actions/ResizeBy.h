// ResizeBy: grows the target's content size by a delta over a duration.
#pragma once
#include "actions/ResizeTo.h"

namespace engine {

class ResizeBy : public ResizeTo {
public:
    static ResizeBy* create(float duration, const Size& delta);
    ResizeBy* clone() const override { return create(_duration, _byDelta); }
    ResizeBy* reverse() const override { return create(_duration, Size(-_byDelta.width, -_byDelta.height)); }
    void startWithTarget(Node* target) override;

private:
    Size _byDelta;
};

}  // namespace engine
