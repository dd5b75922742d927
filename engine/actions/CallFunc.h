// CallFunc: an instant action that calls a function once.
#pragma once
#include <functional>

#include "actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    // An empty function is logged and makes an action that does nothing.
    static CallFunc* create(const std::function<void()>& function);
    CallFunc* clone() const override { return create(_function); }
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> _function;
};

}  // namespace engine
