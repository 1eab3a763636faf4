/*
 * Each function maps linear progress t to eased progress, and the rows of kEaseCurves point at
 * them. They keep no state and share one signature, so curves that need no parameter leave it
 * unnamed. The other two bounce curves are built from bounceOut, so changing it changes all three.
 */
#include "platform/actions/EaseCurve.h"

#include <cmath>

#include "platform/base/Geometry.h"

namespace mz::ease {

namespace {
// Sets the overshoot: backIn dips to about -0.1 before rising.
constexpr float kBack = 1.70158f;
}  // namespace

float power(float t, float rate) {
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

float powerInOut(float t, float rate) {
    // Each half spans one unit: t = 0.75 becomes 1.5, giving 0.875 at rate 2.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t, float) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t, float) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t, float) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float backIn(float t, float) {
    return t * t * ((kBack + 1) * t - kBack);
}

float backOut(float t, float) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}

float backInOut(float t, float) {
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float bounceOut(float t, float) {
    // 7.5625 is 2.75 squared, so this arc reaches 1 exactly at t = 1 / 2.75. Later arcs are
    // centred on their own low points and lifted to meet 1 again.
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

float bounceIn(float t, float) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t, float) {
    if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

// The elastic waves do not quite pass through the ends; they are pinned there.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period / 4;
    // Now -1 to 1; the quarter-period shift makes the sine -1 at 0, so both halves meet at 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

}  // namespace mz::ease
