// TintTo: tweens the target's colour to a value.
#pragma once
#include "actions/Action.h"
#include "base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }
    TintTo* clone() const override { return create(_duration, _to); }
    // There is no reverse because the starting colour is unknown until a run captures it; a
    // Sequence or Spawn holding this action cannot be reversed either.
    TintTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // _to is fixed at creation; _from is read again at each start.
    Color3B _to, _from;
};

}  // namespace engine
