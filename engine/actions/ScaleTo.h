// ScaleTo: tweens the target's x and y scale to given values.
#pragma once
#include "actions/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
    float _deltaX = 0, _deltaY = 0;
};

}  // namespace engine
