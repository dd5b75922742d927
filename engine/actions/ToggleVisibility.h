// ToggleVisibility: an instant action that flips the target's visibility.
#pragma once
#include "actions/Action.h"

namespace engine {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
    void update(float t) override;
};

}  // namespace engine
