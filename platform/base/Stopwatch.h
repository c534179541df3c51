#pragma once

#include "platform/base/TimeSpan.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace Base {

// Measures real elapsed time on a monotonic source.
//
// The source is std::chrono::steady_clock unless a test sets another: per stopwatch through the
// constructor, or for every stopwatch built without one through SetDefaultSource (read at each use,
// so stopwatches buried in game code follow it too).
class Stopwatch {
public:
    using TimeSource = std::function<std::chrono::nanoseconds()>;

    Stopwatch() = default;
    explicit Stopwatch(TimeSource source) : _source(std::move(source)) {}

    static Stopwatch StartNew() {
        Stopwatch stopwatch;
        stopwatch.Start();
        return stopwatch;
    }

    // An empty source restores the steady clock.
    static void SetDefaultSource(TimeSource source);

    void Start();
    void Stop();
    void Reset();
    void Restart();

    bool IsRunning() const { return _running; }
    TimeSpan Elapsed() const;
    std::int64_t ElapsedMilliseconds() const;
    std::int64_t ElapsedTicks() const { return Elapsed().Ticks(); }

private:
    std::chrono::nanoseconds Now() const;
    std::chrono::nanoseconds ElapsedTime() const;

    TimeSource _source;
    std::chrono::nanoseconds _elapsed{0};
    std::chrono::nanoseconds _startedAt{0};
    bool _running = false;
};

} // namespace Base
