// ResizeTo: tweens the target's content size to a value.
#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

class ResizeTo : public ActionInterval {
public:
    static ResizeTo* create(float duration, const Size& size);
    ResizeTo* clone() const override { return create(_duration, _endSize); }
    ResizeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Size _endSize, _startSize, _delta;
};

}  // namespace engine
