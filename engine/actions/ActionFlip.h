// FlipX and FlipY: instant actions that set a sprite's horizontal or vertical
// flip. A target that is not a sprite is left alone.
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
