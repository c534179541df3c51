#pragma once

#include <cstdint>
#include <random>

namespace Base {

// A seedable source of random numbers; the same seed gives the same sequence on every machine.
class Random {
public:
    // Seeded from the system's entropy.
    Random();
    explicit Random(std::uint64_t seed) : _engine(seed) {}

    // The process-wide source game code draws from; tests reseed it.
    static Random& Default();
    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // A double in [0, 1).
    double NextDouble();

private:
    std::mt19937_64 _engine;
};

} // namespace Base
