#include "core/timer/Backoff.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::Helper {

double Backoff::Wait() const {
    if (_failures == 0) return 0;
    // Past the cap the exponent no longer matters; bounding it keeps the power finite.
    const int doublings = std::min(_failures - 1, 16);
    return std::min(LongestWait, FirstWait * std::ldexp(1.0, doublings));
}

double Backoff::Remaining() const {
    return std::max(0.0, _failedAt + Wait() - Engine::Time::RealtimeSinceStartupAsDouble());
}

void Backoff::Fail() {
    ++_failures;
    _failedAt = Engine::Time::RealtimeSinceStartupAsDouble();
}

} // namespace Com::Ombrix::Helper
