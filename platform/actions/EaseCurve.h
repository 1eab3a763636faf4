#pragma once
// The easing curves, one table: each curve's function of linear progress t in [0, 1] (0 at 0, 1 at
// 1; some overshoot in between), the curve that plays it backwards, and its parameter's default
// (the power of the rate curves, the period of the elastic ones; unused by the rest).

#include <cstddef>
#include <iterator>

namespace mz {

enum class EaseCurve {
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

struct EaseCurveInfo {
    const char* name;
    float (*ease)(float t, float parameter);
    // ease(t) = 1 - mirrored's ease(1 - t): reversing an eased action plays this curve.
    EaseCurve mirrored;
    float defaultParameter;
};

namespace ease {
float power(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
float sineIn(float t, float);
float sineOut(float t, float);
float sineInOut(float t, float);
float backIn(float t, float);
float backOut(float t, float);
float backInOut(float t, float);
// A ball dropped on the end value, bouncing three times: 0 at 0, 1 at 1, touching 1 at each bounce.
float bounceOut(float t, float = 0);
float bounceIn(float t, float);
float bounceInOut(float t, float);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace ease

// In the order of EaseCurve.
inline constexpr EaseCurveInfo kEaseCurves[] = {
    {"EaseIn", ease::power, EaseCurve::Out, 2},
    {"EaseOut", ease::powerOut, EaseCurve::In, 2},
    {"EaseInOut", ease::powerInOut, EaseCurve::InOut, 2},
    {"EaseSineIn", ease::sineIn, EaseCurve::SineOut, 0},
    {"EaseSineOut", ease::sineOut, EaseCurve::SineIn, 0},
    {"EaseSineInOut", ease::sineInOut, EaseCurve::SineInOut, 0},
    {"EaseBackIn", ease::backIn, EaseCurve::BackOut, 0},
    {"EaseBackOut", ease::backOut, EaseCurve::BackIn, 0},
    {"EaseBackInOut", ease::backInOut, EaseCurve::BackInOut, 0},
    {"EaseBounceIn", ease::bounceIn, EaseCurve::BounceOut, 0},
    {"EaseBounceOut", ease::bounceOut, EaseCurve::BounceIn, 0},
    {"EaseBounceInOut", ease::bounceInOut, EaseCurve::BounceInOut, 0},
    {"EaseElasticIn", ease::elasticIn, EaseCurve::ElasticOut, 0.3f},
    {"EaseElasticOut", ease::elasticOut, EaseCurve::ElasticIn, 0.3f},
    {"EaseElasticInOut", ease::elasticInOut, EaseCurve::ElasticInOut, 0.45f},
};

constexpr const EaseCurveInfo& easeCurveInfo(EaseCurve c) {
    return kEaseCurves[static_cast<int>(c)];
}

static_assert(std::size(kEaseCurves) == static_cast<std::size_t>(EaseCurve::ElasticInOut) + 1,
              "one row per curve");
// Reversing twice gives the curve back.
static_assert([] {
    for (const EaseCurveInfo& c : kEaseCurves)
        if (&easeCurveInfo(easeCurveInfo(c.mirrored).mirrored) != &c) return false;
    return true;
}());

}  // namespace mz
