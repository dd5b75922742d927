// FlipX: an instant action that sets a sprite's horizontal flip.
// A target that is not a sprite is left alone.
#pragma once
#include "actions/Action.h"

namespace engine {

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override { return create(_flipped); }
    FlipX* reverse() const override { return create(!_flipped); }
    void update(float t) override;

private:
    FlipX() = default;
    bool _flipped = false;
};

}  // namespace engine
