/*
 * Turns elapsed time into eased progress, with a closed formula for each curve. Evaluate settles a
 * duration of zero or less first, then picks the formula; the bounce and elastic curves share the
 * helpers above it. Nothing is kept between calls. Time is not clamped, so it has to lie within 0
 * and the duration: beyond that the circular curves would take the root of a negative number.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine::Tween {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2 * Pi;

// Four parabolas of one steepness, 7.5625 being 2.75 squared, so they meet at exactly 1. The
// second spans 1/2.75 to 2/2.75 and dips to 0.75 halfway.
float OutBounce(float t, float d) {
    t /= d;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same curve turned round in both time and value.
float InBounce(float t, float d) { return 1 - OutBounce(d - t, d); }

// The phase shift that makes an elastic curve of amplitude `a` start from 0; an amplitude below 1
// cannot, so it is raised to 1.
float ElasticShift(float& a, float p) {
    // The quarter period is what the formula below gives for an amplitude of 1. The raised
    // amplitude goes back through the reference, as the caller multiplies by it.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / TwoPi * std::asin(1 / a);
}

} // namespace

float Evaluate(Ease ease, float t, float d, float s, float p) {
    // Also keeps the divisions below from dividing by zero.
    if (d <= 0) return 1;
    switch (ease) {
    case Ease::Linear: return t / d;
    case Ease::InSine: return 1 - std::cos(t / d * (Pi / 2));
    case Ease::OutSine: return std::sin(t / d * (Pi / 2));
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t / d) - 1);
    case Ease::InQuad: t /= d; return t * t;
    case Ease::OutQuad: t /= d; return -t * (t - 2);
    case Ease::InOutQuad:
        // Over half the duration t runs from 0 to 2, one unit for each half of the curve. At three
        // quarters of the time t is 1.5, then 0.5, which gives 0.875.
        t /= d * 0.5f;
        if (t < 1) return 0.5f * t * t;
        t -= 1;
        return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic: t /= d; return t * t * t;
    case Ease::OutCubic: t = t / d - 1; return t * t * t + 1;
    case Ease::InOutCubic:
        t /= d * 0.5f;
        if (t < 1) return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);
    case Ease::InQuart: t /= d; return t * t * t * t;
    case Ease::OutQuart: t = t / d - 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t /= d * 0.5f;
        if (t < 1) return 0.5f * t * t * t * t;
        t -= 2;
        return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint: t /= d; return t * t * t * t * t;
    case Ease::OutQuint: t = t / d - 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t /= d * 0.5f;
        if (t < 1) return 0.5f * t * t * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t * t * t + 2);
    // The power never reaches 0: without the test the curve would start at 2^-10, about 0.001.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t / d - 1));
    case Ease::OutExpo: return t == d ? 1 : 1 - std::pow(2.0f, -10 * t / d);
    case Ease::InOutExpo:
        if (t == 0) return 0;
        if (t == d) return 1;
        t /= d * 0.5f;
        if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case Ease::InCirc: t /= d; return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: t = t / d - 1; return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
        t /= d * 0.5f;
        if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
        t -= 2;
        return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic: {
        if (t == 0) return 0;
        t /= d;
        if (t == 1) return 1;
        if (p == 0) p = d * 0.3f;
        const float shift = ElasticShift(s, p);
        t -= 1;
        // The period is in the units of the duration, so t is scaled back by d inside the sine.
        return -(s * std::pow(2.0f, 10 * t) * std::sin((t * d - shift) * TwoPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0) return 0;
        t /= d;
        if (t == 1) return 1;
        if (p == 0) p = d * 0.3f;
        const float shift = ElasticShift(s, p);
        return s * std::pow(2.0f, -10 * t) * std::sin((t * d - shift) * TwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
        if (t == 0) return 0;
        t /= d * 0.5f;
        // The end is 2 here, since t was divided by half the duration.
        if (t == 2) return 1;
        if (p == 0) p = d * (0.3f * 1.5f);
        const float shift = ElasticShift(s, p);
        t -= 1;
        if (t < 0) return -0.5f * (s * std::pow(2.0f, 10 * t) * std::sin((t * d - shift) * TwoPi / p));
        return s * std::pow(2.0f, -10 * t) * std::sin((t * d - shift) * TwoPi / p) * 0.5f + 1;
    }
    case Ease::InBack: t /= d; return t * t * ((s + 1) * t - s);
    case Ease::OutBack: t = t / d - 1; return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack:
        // Each half is drawn at half height, which would halve the overshoot too. Raising 1.70158
        // to about 2.595 keeps it near a tenth.
        s *= 1.525f;
        t /= d * 0.5f;
        if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    case Ease::InBounce: return InBounce(t, d);
    case Ease::OutBounce: return OutBounce(t, d);
    case Ease::InOutBounce:
        if (t < d * 0.5f) return InBounce(t * 2, d) * 0.5f;
        return OutBounce(t * 2 - d, d) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t / d;
}

} // namespace Engine::Tween
