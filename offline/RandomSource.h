#pragma once

#include "platform/base/Random.h"

#include <cstdint>

namespace Com::Ombrix::ServerOffline::Quintrel {

// Where the offline game's shuffles and random bot picks draw from, so a seed replays a game and a
// test can stack the deck.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // Uniform in [min, maxExclusive).
    virtual int Range(int min, int maxExclusive) = 0;
};

// Draws from the process-wide source.
class DefaultRandomSource : public IRandomSource {
public:
    int Range(int min, int maxExclusive) override { return Base::Random::Default().Range(min, maxExclusive); }
};

class SeededRandomSource : public IRandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : _random(seed) {}
    int Range(int min, int maxExclusive) override { return _random.Range(min, maxExclusive); }

private:
    Base::Random _random;
};

} // namespace Com::Ombrix::ServerOffline::Quintrel
