/*
 * Drives the engine's World one frame at a time, from a fixed step or from the wall clock. Both
 * drivers end up in Loop::RunFrame, which hands World the elapsed seconds and brackets the frame
 * for the recorder. The state behind them is shared by the whole process, so a SteppedLoop resets
 * it when made and again when destroyed, and two alive at once would disturb each other.
 */
#include "platform/engine/Loop.h"

#include "platform/engine/Application.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <chrono>
#include <thread>

namespace Engine {

void Loop::RunFrame(double realSeconds) {
    // Decided once, so a user added or removed inside the frame leaves its bracket whole.
    const bool measured = FrameRecorder::Measuring();
    if (measured) FrameRecorder::Main().BeginFrame();
    Detail::World::Instance().RunFrame(realSeconds);
    if (measured) FrameRecorder::Main().EndFrame(Time::RealtimeSinceStartupAsDouble());
}

bool Loop::InFrame() { return Detail::World::Instance().inFrame; }

void Loop::Reset() {
    // Platform systems drop what they hold first, while the objects their work points at still exist.
    FrameHooks::Run(FramePhase::EngineReset);
    Detail::World::Instance().Reset();
}

SteppedLoop::SteppedLoop(double frameSeconds) : _frameSeconds(frameSeconds) { Loop::Reset(); }

SteppedLoop::~SteppedLoop() { Loop::Reset(); }

void SteppedLoop::Step(double seconds) { Loop::RunFrame(seconds); }

void SteppedLoop::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Loop::RunFrame(_frameSeconds);
}

bool SteppedLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Loop::RunFrame(_frameSeconds);
    }
    // Checked once more, so a condition met by the very last frame still counts.
    return done();
}

long WallClockLoop::Run(const Limits& limits) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point next = start;
    long frames = 0;
    // Clears the stop left by an earlier run, which would end this one before its first frame.
    _stop.store(false);
    Time::SetMaximumDeltaTime(1.0f / 3);
    while (!_stop.load(std::memory_order_relaxed) && !Application::QuitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *limits.seconds) break;
        const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        // Steps from the previous deadline, not from now, so late wake-ups do not add up.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const Clock::time_point now = Clock::now();
        // At 60 a second, after a first frame of 50 ms, next would be 33.3 ms; it becomes 50, and
        // the following deadline is 66.7.
        if (next < now) next = now;  // behind: do not rush to catch up
        // Measured from start to start, so it includes the sleep; the first frame gets nearly 0.
        Loop::RunFrame(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        std::this_thread::sleep_until(next);
    }
    return frames;
}

} // namespace Engine
