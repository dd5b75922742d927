// Easing curves: maps progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1;
// the back curves overshoot in between). Used by the ease actions and by
// widgets that animate on their own (scroll views).
#pragma once

namespace engine {

enum class EaseKind {
    In,  // t^rate
    Out,  // t^(1/rate)
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BounceIn,
    BounceOut,
};

// `rate` is used by In, Out and InOut only.
float easeValue(EaseKind kind, float t, float rate = 2);
// The curve that plays this one backwards in time.
EaseKind reverseEase(EaseKind kind);

}  // namespace engine
