#pragma once

namespace Base {

// Round half to even ("banker's rounding"): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundToEven(double value);
float RoundToEven(float value);

// To `digits` decimals (0..15 for double, 0..6 for float), scaling and rounding in the value's own
// precision, so 1 / 3f to 2 decimals is 0.33f. Values too large to carry such decimals come back as they are.
double RoundToEven(double value, int digits);
float RoundToEven(float value, int digits);

} // namespace Base
