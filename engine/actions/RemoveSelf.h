// RemoveSelf: an instant action that removes the target from its parent.
// With cleanup (the default) the target's other actions and schedules stop
// at once, including the rest of the sequence that ran this action.
#pragma once
#include "actions/Action.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override { return create(_cleanup); }
    void update(float t) override;

private:
    bool _cleanup = true;
};

}  // namespace engine
