// ActionFloat: tweens a float from one value to another and hands each value
// to a callback; for animating anything that is not a node property.
#pragma once
#include <functional>

#include "actions/Action.h"

namespace engine {

class ActionFloat : public ActionInterval {
public:
    using Callback = std::function<void(float value)>;
    // An empty callback is refused: null with a log line.
    static ActionFloat* create(float duration, float from, float to, const Callback& callback);
    ActionFloat* clone() const override { return create(_duration, _from, _to, _callback); }
    ActionFloat* reverse() const override { return create(_duration, _to, _from, _callback); }
    void update(float t) override;

private:
    float _from = 0, _to = 0;
    Callback _callback;
};

}  // namespace engine
