/*
 * Checks the easing curves against values computed independently of Evaluate. A table gives one or
 * more points for each of the plain curves, a separate formula covers the elastic ones with their
 * amplitude and period, and a last test checks both ends of every curve. Times are passed together
 * with a duration, so the division by the duration is tested along with the shape.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Engine::Tween {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct EaseCase {
    Ease ease;
    float t;  // progress, of a duration of 2 s
    float expected;
};

// Expected values worked out from the curve formulas by hand, at a duration of 2 s, so the time
// is normalised on the way.
class TweenEaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseValues, MatchTheFormula) {
    const auto& c = GetParam();
    // For t = 0.3 this passes 0.6 s of 2 s, which must give the value at 0.3 again. A curve that
    // used the raw time would miss it.
    EXPECT_NEAR(Evaluate(c.ease, c.t * 2, 2), c.expected, 1e-5f) << "t = " << c.t;
}

// At 0.5 the bounce is in its second arc, from 1 / 2.75 (0.364) to 2 / 2.75 (0.727), with its low
// point at 1.5 / 2.75 (0.545). That gives 7.5625 x 0.002066 + 0.75 = 0.765625.
const float OutBounceAt0_5 = 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f;

INSTANTIATE_TEST_SUITE_P(
    Penner, TweenEaseValues,
    testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::OutQuad, 0.2f, 0.36f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.25f, 0.015625f}, EaseCase{Ease::InSine, 0.5f, 1 - std::cos(Pi / 4)},
        EaseCase{Ease::OutSine, 0.5f, std::sin(Pi / 4)}, EaseCase{Ease::InOutSine, 0.25f, 0.5f * (1 - std::cos(Pi / 4))},
        EaseCase{Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)}, EaseCase{Ease::InExpo, 0, 0},
        EaseCase{Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)}, EaseCase{Ease::OutExpo, 1, 1},
        EaseCase{Ease::InOutExpo, 0.25f, 0.5f * std::pow(2.0f, -5.0f)},
        EaseCase{Ease::InOutExpo, 0.75f, 1 - 0.5f * std::pow(2.0f, -5.0f)},
        EaseCase{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)}, EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        EaseCase{Ease::InOutCirc, 0.25f, 0.5f * (1 - std::sqrt(0.75f))},
        // Back overshoots: s = 1.70158.
        EaseCase{Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        EaseCase{Ease::OutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
        EaseCase{Ease::OutBack, 0.8f, 0.04f * (2.70158f * -0.2f + 1.70158f) + 1},
        EaseCase{Ease::InOutBack, 0.25f, 0.5f * 0.25f * ((1.70158f * 1.525f + 1) * 0.5f - 1.70158f * 1.525f)},
        EaseCase{Ease::OutBounce, 0.2f, 7.5625f * 0.04f}, EaseCase{Ease::OutBounce, 0.5f, OutBounceAt0_5},
        EaseCase{Ease::InBounce, 0.5f, 1 - OutBounceAt0_5}, EaseCase{Ease::InOutBounce, 0.5f, 0.5f},
        EaseCase{Ease::InOutBounce, 0.75f, 0.5f + 0.5f * OutBounceAt0_5}));

// Elastic with amplitude a >= 1 and period p: shift s = p / 2pi * asin(1 / a).
float OutElastic(float t, float a, float p) {
    // The shift makes the curve start at 0: at t = 0 the sine is -1 / a, times a gives -1, plus 1
    // gives 0. asin needs 1 / a to be at most 1, hence the lower limit on a.
    const float s = p / (2 * Pi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * Pi / p) + 1;
}

TEST(TweenEase, ElasticAmplitudeAndPeriodShapeTheCurve) {
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 1, 2, 0.4f), OutElastic(0.25f, 2, 0.4f), 1e-5f);
    // Period 0 takes 0.3 of the duration; the default amplitude is the overshoot constant.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.5f, 2), OutElastic(0.25f, DefaultOvershoot, 0.3f), 1e-5f);
    // An amplitude below 1 is raised to 1, the shift then a quarter period.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.1f, 1, 0.5f, 0.4f),
                std::pow(2.0f, -1.0f) * std::sin((0.1f - 0.1f) * 2 * Pi / 0.4f) + 1, 1e-5f);
    // The shift for amplitude 2, where asin(1 / 2) is a twelfth of a turn: 0.4 / 12 = 0.0333. The
    // in curve counts back from the end, so time 0.75 enters as -0.25 and the power as 2^-2.5.
    const float s = 0.4f / (2 * Pi) * std::asin(0.5f);
    EXPECT_NEAR(Evaluate(Ease::InElastic, 0.75f, 1, 2, 0.4f),
                -(2 * std::pow(2.0f, -2.5f) * std::sin((-0.25f - s) * 2 * Pi / 0.4f)), 1e-5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutElastic, 1, 1), 1);
}

TEST(TweenEase, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so it covers a new curve only if that curve lies between these two
    // values.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        // A duration other than 1 shows that the end is reached at the duration, not at time 1.
        EXPECT_NEAR(Evaluate(ease, 0, 0.7f), 0, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(ease, 0.7f, 0.7f), 1, 1e-5f) << e;
    }
    EXPECT_EQ(Evaluate(Ease::InQuad, 0, 0), 1);  // no duration: at the end
}

} // namespace
} // namespace Engine::Tween
