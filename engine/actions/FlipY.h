// FlipY: an instant action that sets a sprite's vertical flip.
// A target that is not a sprite is left alone.
#pragma once
#include "actions/Action.h"

namespace engine {

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override { return create(_flipped); }
    FlipY* reverse() const override { return create(!_flipped); }
    void update(float t) override;

private:
    FlipY() = default;
    bool _flipped = false;
};

}  // namespace engine
