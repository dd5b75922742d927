// FadeOut: fades the target's opacity to 0 over a duration.
#pragma once
#include "actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;
};

}  // namespace engine
