#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace Testing {

// Long enough that a loaded machine running the sanitizer build cannot miss it; a test that passes
// waits only as long as its sockets take.
inline constexpr std::chrono::milliseconds LoopbackDeadline{std::chrono::seconds(30)};

// Runs `step` until `done` holds, letting the loopback sockets and worker threads move between
// steps, for at most `limit` of wall-clock time. False when the time ran out first.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds limit = LoopbackDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Testing
