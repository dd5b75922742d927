// DelayTime: an interval that does nothing; the pause inside sequences.
#pragma once
#include "actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return clone(); }
    void update(float) override {}
};

}  // namespace engine
