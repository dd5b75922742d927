// TintBy: shifts the target's colour channels by signed deltas over a duration.
#pragma once
#include <cstdint>

#include "actions/Action.h"
#include "base/Color.h"

namespace engine {

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override { return create(_duration, _deltaR, _deltaG, _deltaB); }
    TintBy* reverse() const override { return create(_duration, -_deltaR, -_deltaG, -_deltaB); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // from + delta * t, rounded and kept within 0..255.
    static uint8_t channelAt(int from, int delta, float t);

private:
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from;
};

}  // namespace engine
