#include "platform/base/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace Base {

namespace {

// Read from any thread (the network threads stamp what they receive); set by tests.
constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> g_fixedUtcTicks{Unset};
std::atomic<std::int64_t> g_fixedOffsetTicks{Unset};

std::int64_t SystemUtcTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

std::time_t ToTimeT(std::int64_t ticks) {
    return static_cast<std::time_t>((ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
}

// The machine zone's offset at a UTC instant; zero where the C library cannot say.
std::int64_t SystemOffsetTicks(std::int64_t utcTicks) {
    const std::time_t t = ToTimeT(utcTicks);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

std::int64_t SystemLocalToUtcTicks(std::int64_t localTicks) {
    // Take the offset at the reading as if it were UTC, then correct it once for a zone change in between.
    const std::int64_t guess = localTicks - SystemOffsetTicks(localTicks);
    return localTicks - SystemOffsetTicks(guess);
}

// Conversions near the ends of the calendar stop at its ends rather than fail.
DateTime ClampedDateTime(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

} // namespace

DateTime Clock::UtcNow() {
    const std::int64_t fixed = g_fixedUtcTicks.load();
    return DateTime(fixed == Unset ? SystemUtcTicks() : fixed, DateTimeKind::Utc);
}

DateTime Clock::Now() { return UtcToLocal(UtcNow()); }

TimeSpan Clock::LocalOffset(DateTime utc) {
    const std::int64_t fixed = g_fixedOffsetTicks.load();
    return TimeSpan(fixed == Unset ? SystemOffsetTicks(utc.Ticks()) : fixed);
}

DateTime Clock::UtcToLocal(DateTime utc) {
    return ClampedDateTime(utc.Ticks() + LocalOffset(utc).Ticks(), DateTimeKind::Local);
}

DateTime Clock::LocalToUtc(DateTime local) {
    const std::int64_t fixed = g_fixedOffsetTicks.load();
    const std::int64_t ticks = fixed == Unset ? SystemLocalToUtcTicks(local.Ticks()) : local.Ticks() - fixed;
    return ClampedDateTime(ticks, DateTimeKind::Utc);
}

void Clock::SetUtcNow(DateTime utc) { g_fixedUtcTicks = utc.Ticks(); }

void Clock::Advance(TimeSpan span) { SetUtcNow(UtcNow() + span); }

void Clock::SetLocalOffset(TimeSpan offset) { g_fixedOffsetTicks = offset.Ticks(); }

void Clock::Reset() {
    g_fixedUtcTicks = Unset;
    g_fixedOffsetTicks = Unset;
}

} // namespace Base
