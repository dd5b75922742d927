/*
 * Computes each curve straight from its arguments and keeps no state, so calls may come in any
 * order. easeValue picks the formula by kind and leans on the back and bounce helpers, while
 * reverseEase only swaps kinds.
 */
#include "actions/Easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// The in-out form squeezes each half into half the range and halves its height, so it takes a
// larger overshoot factor, about 2.595.
constexpr float kBackInOut = kBack * 1.525f;

// Dips below 0 before rising: with s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088.
float backIn(float t, float s) { return t * t * ((s + 1) * t - s); }
float backOut(float t, float s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
// Falls in and bounces three times, each bounce lower, ending at rest on 1.
float bounceOut(float t) {
    // 7.5625 is 2.75 squared, so this first parabola reaches exactly 1 at t = 1 / 2.75. The later
    // branches shift t to the middle of their bounce and add its lowest value, and they too meet
    // at 1.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float easeValue(EaseKind kind, float t, float rate) {
    switch (kind) {
        case EaseKind::In:
            return std::pow(t, rate);
        case EaseKind::Out:
            return std::pow(t, 1 / rate);
        case EaseKind::InOut:
            // Doubling t lets each half run a full power curve at half height: with rate 2, t =
            // 0.25 gives 0.125 and t = 0.75 gives 0.875.
            t *= 2;
            return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
        case EaseKind::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseKind::SineOut:
            return std::sin(t * kPi / 2);
        case EaseKind::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseKind::BackIn:
            return backIn(t, kBack);
        case EaseKind::BackOut:
            return backOut(t, kBack);
        case EaseKind::BackInOut:
            return t < 0.5f ? 0.5f * backIn(2 * t, kBackInOut) : 0.5f + 0.5f * backOut(2 * t - 1, kBackInOut);
        case EaseKind::ExponentialIn:
            // The power never reaches 0 (at t = 0 it is 2^-10, about 0.001), so the end is pinned
            // by hand.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case EaseKind::ExponentialOut:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EaseKind::ExponentialInOut:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        case EaseKind::BounceIn:
            return 1 - bounceOut(1 - t);
        case EaseKind::BounceOut:
            return bounceOut(t);
    }
    // Reached only for a value outside the enumerators; progress then stays linear.
    return t;
}

EaseKind reverseEase(EaseKind kind) {
    switch (kind) {
        case EaseKind::In: return EaseKind::Out;
        case EaseKind::Out: return EaseKind::In;
        case EaseKind::SineIn: return EaseKind::SineOut;
        case EaseKind::SineOut: return EaseKind::SineIn;
        case EaseKind::BackIn: return EaseKind::BackOut;
        case EaseKind::BackOut: return EaseKind::BackIn;
        case EaseKind::ExponentialIn: return EaseKind::ExponentialOut;
        case EaseKind::ExponentialOut: return EaseKind::ExponentialIn;
        case EaseKind::BounceIn: return EaseKind::BounceOut;
        case EaseKind::BounceOut: return EaseKind::BounceIn;
        default: return kind;  // the in-out curves are symmetric
    }
}

}  // namespace engine
