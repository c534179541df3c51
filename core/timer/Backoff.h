#pragma once

namespace Com::Ombrix::Helper {

// How long to wait before trying again what keeps failing: nothing before the first failure, then
// 1, 2, 4 ... seconds after each failure in a row, never more than a minute, so that no client
// storms a server that refuses it. Counted on the engine's real-time clock, which tests step.
class Backoff {
public:
    static constexpr double FirstWait = 1;
    static constexpr double LongestWait = 60;

    // Failures in a row since the last success.
    int Failures() const { return _failures; }
    // Seconds from the last failure to the next try; 0 before any failure.
    double Wait() const;
    // Seconds from now until the next try may go; 0 when it may go at once.
    double Remaining() const;

    void Fail();
    void Succeed() { _failures = 0; }

private:
    int _failures = 0;
    double _failedAt = 0;
};

} // namespace Com::Ombrix::Helper
