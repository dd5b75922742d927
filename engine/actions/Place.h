// Place: an instant action that sets the target's position.
#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(_position); }
    Place* reverse() const override { return clone(); }
    void update(float t) override;

private:
    Vec2 _position;
};

}  // namespace engine
