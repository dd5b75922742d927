// Blink: toggles the target's visibility `times` times over a duration, each
// blink hidden for the first half of its slice; the visibility the target had at
// the start comes back when the blink ends or is stopped.
#pragma once
#include "actions/Action.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override { return create(_duration, _times); }
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int _times = 1;
    bool _originalVisible = true;
};

}  // namespace engine
