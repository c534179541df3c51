/*
 * Adds up finished intervals in _elapsed and, while running, adds the time since _startedAt on
 * each read. Clock reads go through Now(), which prefers the stopwatch's own source, then the
 * shared default, then steady_clock.
 */
#include "platform/base/Stopwatch.h"

#include <utility>

namespace Base {

namespace {
Stopwatch::TimeSource& DefaultSource() {
    static Stopwatch::TimeSource source;
    return source;
}
} // namespace

void Stopwatch::SetDefaultSource(TimeSource source) { DefaultSource() = std::move(source); }

std::chrono::nanoseconds Stopwatch::Now() const {
    if (_source) return _source();
    if (const auto& source = DefaultSource()) return source();
    return std::chrono::steady_clock::now().time_since_epoch();
}

void Stopwatch::Start() {
    // A second Start must keep the first _startedAt, or the time already run would be lost.
    if (_running) return;
    _startedAt = Now();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running) return;
    _elapsed += Now() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _elapsed = {};
    _running = false;
}

void Stopwatch::Restart() {
    _elapsed = {};
    _startedAt = Now();
    _running = true;
}

std::chrono::nanoseconds Stopwatch::ElapsedTime() const { return _running ? _elapsed + (Now() - _startedAt) : _elapsed; }

// A tick is 100 ns and the remainder is dropped: 250 ns reads as 2 ticks.
TimeSpan Stopwatch::Elapsed() const { return TimeSpan(ElapsedTime().count() / 100); }

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(ElapsedTime()).count();
}

} // namespace Base
