// CallFuncN: an instant action that calls a function with the target node once.
#pragma once
#include <functional>

#include "actions/Action.h"

namespace engine {

class CallFuncN : public ActionInstant {
public:
    // An empty function is logged and makes an action that does nothing.
    static CallFuncN* create(const std::function<void(Node*)>& function);
    CallFuncN* clone() const override { return create(_function); }
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

}  // namespace engine
