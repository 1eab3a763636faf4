/*
 * Checks the easing curves as plain functions: a table of wrapped actions is built and ease(t) is
 * called directly, so no action is ever run over time. Each table row holds a maker, the expected
 * value at one half, two shape flags and, where one exists, the maker of the mirrored curve. The
 * first test takes every row through its ends, middle, shape and mirror, and the second checks
 * steady rise on the rows that promise it. The last two tests stand apart from the table and check
 * the bounce formula and the values passed through from the inner action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/actions/Actions.h"

namespace mz {
namespace {

using Maker = std::function<RefPtr<ActionEase>()>;

RefPtr<ActionInterval> unit() {
    return DelayTime::create(1);
}

// One row of expectations. The maker is a function rather than a finished action, so each test
// builds its own fresh curve.
struct EaseCase {
    const char* name;
    Maker make;
    float atHalf;
    // Shape: the curve dips below 0 / rises above 1 somewhere inside (0, 1).
    bool undershoots;
    bool overshoots;
    Maker mirror;  // the curve with ease(t) = 1 - mirror(1 - t), or empty
};

std::vector<EaseCase> table() {
    // The overshoot constant of the back curves. At one half the in curve gives 0.25 * (2.70158 *
    // 0.5 - 1.70158) = -0.0877, already below 0, and the out curve mirrors it to 1.0877.
    const float s = 1.70158f;
    return {
        {"EaseIn 2", [] { return EaseIn::create(unit(), 2); }, 0.25f, false, false, {}},
        {"EaseIn 3", [] { return EaseIn::create(unit(), 3); }, 0.125f, false, false, {}},
        {"EaseOut 2", [] { return EaseOut::create(unit(), 2); }, std::sqrt(0.5f), false, false, {}},
        {"EaseInOut 3", [] { return EaseInOut::create(unit(), 3); }, 0.5f, false, false,
         [] { return EaseInOut::create(unit(), 3); }},
        {"EaseSineIn", [] { return EaseSineIn::create(unit()); }, 1 - std::cos(kPi / 4), false, false,
         [] { return EaseSineOut::create(unit()); }},
        {"EaseSineOut", [] { return EaseSineOut::create(unit()); }, std::sin(kPi / 4), false, false,
         [] { return EaseSineIn::create(unit()); }},
        {"EaseSineInOut", [] { return EaseSineInOut::create(unit()); }, 0.5f, false, false,
         [] { return EaseSineInOut::create(unit()); }},
        {"EaseBackIn", [] { return EaseBackIn::create(unit()); }, 0.25f * ((s + 1) * 0.5f - s), true, false,
         [] { return EaseBackOut::create(unit()); }},
        {"EaseBackOut", [] { return EaseBackOut::create(unit()); }, 1 - 0.25f * ((s + 1) * 0.5f - s), false,
         true, [] { return EaseBackIn::create(unit()); }},
        {"EaseBackInOut", [] { return EaseBackInOut::create(unit()); }, 0.5f, true, true,
         [] { return EaseBackInOut::create(unit()); }},
        // Bounce out at one half: the second arc, 7.5625 (0.5 - 1.5/2.75)^2 + 0.75.
        {"EaseBounceOut", [] { return EaseBounceOut::create(unit()); }, 0.765625f, false, false,
         [] { return EaseBounceIn::create(unit()); }},
        {"EaseBounceIn", [] { return EaseBounceIn::create(unit()); }, 1 - 0.765625f, false, false,
         [] { return EaseBounceOut::create(unit()); }},
        {"EaseBounceInOut", [] { return EaseBounceInOut::create(unit()); }, 0.5f, false, false,
         [] { return EaseBounceInOut::create(unit()); }},
        {"EaseElasticOut", [] { return EaseElasticOut::create(unit()); },
         1 + std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 2 * kPi / 0.3f), false, true,
         [] { return EaseElasticIn::create(unit()); }},
        {"EaseElasticIn", [] { return EaseElasticIn::create(unit()); },
         -std::pow(2.f, -5.f) * std::sin((-0.5f - 0.075f) * 2 * kPi / 0.3f), true, false,
         [] { return EaseElasticOut::create(unit()); }},
        {"EaseElasticInOut", [] { return EaseElasticInOut::create(unit()); }, 0.5f, true, true,
         [] { return EaseElasticInOut::create(unit()); }},
    };
}

TEST(EaseCurveTest, EndsHalfAndShape) {
    for (const auto& c : table()) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->ease(0), 0, 1e-4f);
        EXPECT_NEAR(e->ease(1), 1, 1e-4f);
        EXPECT_NEAR(e->ease(0.5f), c.atHalf, 1e-4f);
        // Starting from the end values keeps a curve that stays inside at exactly 0 and 1.
        float lo = 0, hi = 1;
        for (int i = 1; i < 1000; ++i) {
            float v = e->ease(static_cast<float>(i) / 1000);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Compared with the flag both ways: a missing dip fails as well as an unexpected one. The
        // 1e-3 margin keeps rounding from counting as a dip.
        EXPECT_EQ(lo < -1e-3f, c.undershoots) << "lowest " << lo;
        EXPECT_EQ(hi > 1 + 1e-3f, c.overshoots) << "highest " << hi;
        // The EaseIn and EaseOut rows have no mirror: for rate 2, mirroring t^2 gives 0.75 at one
        // half, while EaseOut gives 0.7071.
        if (c.mirror) {
            auto m = c.mirror();
            for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f})
                EXPECT_NEAR(e->ease(t), 1 - m->ease(1 - t), 1e-4f) << t;
        }
    }
}

TEST(EaseCurveTest, RateCurvesRiseSteadily) {
    for (const auto& c : table()) {
        // Bounce curves stay within 0 and 1 but fall back between arcs, so the flags alone would
        // not leave them out.
        if (c.undershoots || c.overshoots || std::string(c.name).find("Bounce") != std::string::npos)
            continue;
        SCOPED_TRACE(c.name);
        auto e = c.make();
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = e->ease(static_cast<float>(i) / 100);
            EXPECT_GE(v, last - 1e-6f) << i;
            last = v;
        }
    }
}

TEST(EaseCurveTest, BounceTouchesTheEndAtEachBounce) {
    for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) EXPECT_NEAR(ease::bounceOut(t), 1, 1e-4f) << t;
    // The lowest point of the second arc, where its square term is zero and only 0.75 remains.
    EXPECT_NEAR(ease::bounceOut(1.5f / 2.75f), 0.75f, 1e-5f);
}

TEST(EaseCurveTest, EasedActionLastsAsLongAsItsInnerAction) {
    // A period of 0.4 differs from the 0.3 behind the table's elastic values, so a default cannot
    // pass for it.
    auto e = EaseElasticOut::create(DelayTime::create(0.8f), 0.4f);
    EXPECT_FLOAT_EQ(e->getDuration(), 0.8f);
    EXPECT_FLOAT_EQ(e->getPeriod(), 0.4f);
    EXPECT_FLOAT_EQ(EaseInOut::create(DelayTime::create(1), 3)->getRate(), 3);
}

}  // namespace
}  // namespace mz
