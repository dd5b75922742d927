// Show: an instant action that shows the target.
#pragma once
#include "actions/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
