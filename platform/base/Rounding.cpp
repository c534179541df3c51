/*
 * Rounds floating-point values with ties going to the even neighbour; the overloads taking digits
 * scale by a power of ten, round, and scale back.
 */
#include "platform/base/Rounding.h"

#include <cmath>
#include <stdexcept>

namespace Base {

namespace {

template <class F>
F RoundHalfEven(F value) {
    const F rounded = std::round(value);  // half away from zero
    // A tie: halving, rounding and doubling lands on the even neighbour, so 3.5 gives 2 *
    // round(1.75) = 4.
    if (std::abs(rounded - value) == F(0.5)) return F(2) * std::round(value / F(2));
    return rounded;
}

template <class F>
F RoundHalfEven(F value, int digits, int maxDigits, F limit) {
    if (digits < 0 || digits > maxDigits) throw std::out_of_range("rounding digits out of range");
    // Written as a negation so that NaN also returns here unchanged.
    if (!(std::abs(value) < limit)) return value;
    F power = 1;
    for (int i = 0; i < digits; ++i) power *= F(10);
    return RoundHalfEven(value * power) / power;
}

} // namespace

double RoundToEven(double value) { return RoundHalfEven(value); }
float RoundToEven(float value) { return RoundHalfEven(value); }
double RoundToEven(double value, int digits) { return RoundHalfEven(value, digits, 15, 1e16); }
float RoundToEven(float value, int digits) { return RoundHalfEven(value, digits, 6, 1e8f); }

} // namespace Base
