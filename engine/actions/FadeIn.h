// FadeIn: fades the target's opacity to 255 over a duration.
#pragma once
#include "actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;
};

}  // namespace engine
