// FadeTo: tweens the target's opacity to a value; FadeIn and FadeOut go to 255 and 0.
#pragma once
#include <cstdint>

#include "actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override { return create(_duration, _toOpacity); }
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
};

}  // namespace engine
