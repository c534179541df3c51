#include "platform/base/Random.h"

namespace Base {

Random::Random() : _engine(std::random_device{}()) {}

Random& Random::Default() {
    static Random source;
    return source;
}

// Drawn from the engine's raw bits rather than std's distributions, whose results differ between
// standard libraries.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the uneven top to stay uniform
    std::uint64_t draw;
    do draw = _engine();
    while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float maxInclusive) {
    const double unit = static_cast<double>(_engine() >> 40) / static_cast<double>((1u << 24) - 1);  // [0, 1]
    return min + static_cast<float>(unit * (static_cast<double>(maxInclusive) - min));
}

double Random::NextDouble() { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

} // namespace Base
