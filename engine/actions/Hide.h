// Hide: an instant action that hides the target.
#pragma once
#include "actions/Action.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
