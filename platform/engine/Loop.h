#pragma once

#include <atomic>
#include <functional>
#include <optional>

namespace Engine {

// The frame loop. One frame runs, in order: input, FrameHooks BeforeUpdate, pending Starts, the
// fixed steps due (as many as game time needs to catch up), Update, routines, LateUpdate,
// FrameHooks AfterLateUpdate, WaitForEndOfFrame routines, the destroys due, scene loads. Its clock
// is injected: a driver calls RunFrame with the real seconds since the last frame.
class Loop {
public:
    static void RunFrame(double realSeconds);
    static bool InFrame();
    // Destroys every object (their OnDisable and OnDestroy run), and resets the clock, routines,
    // pending scene loads, input and the recorded application state. The scene and prefab
    // registries, the data folder and the log hook are kept.
    static void Reset();
};

// The stepped driver for tests: starts from a reset engine and resets it again when it goes.
class SteppedLoop {
public:
    explicit SteppedLoop(double frameSeconds = 1.0 / 60);
    ~SteppedLoop();
    SteppedLoop(const SteppedLoop&) = delete;
    SteppedLoop& operator=(const SteppedLoop&) = delete;

    void Step(double seconds);  // one frame of that length
    void RunFrames(int frames);
    // Runs frames until `done` holds (checked before each frame); false when `maxFrames` ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

private:
    double _frameSeconds;
};

// The wall-clock driver for the app: frames at Application::TargetFrameRate (60 when it is not
// positive), until a limit is reached, Application::Quit is called or RequestStop. It caps the
// fixed steps of one frame at a third of a second of game time (Time::SetMaximumDeltaTime).
class WallClockLoop {
public:
    struct Limits {
        std::optional<long> frames;
        std::optional<double> seconds;
    };
    // Returns the number of frames run.
    static long Run(const Limits& limits);
    // Safe from a signal handler.
    static void RequestStop() { _stop.store(true, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> _stop{false};
};

} // namespace Engine
