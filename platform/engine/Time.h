#pragma once

namespace Engine {

namespace Detail { class World; }

// The engine clock, advanced once a frame by the loop. Game time is real time scaled by TimeScale;
// fixed steps follow game time. Inside FixedUpdate, Seconds and DeltaTime give the fixed step's
// time and length. Before the first frame everything reads zero.
class Time {
public:
    static float Seconds();
    static double SecondsAsDouble();
    static float UnscaledSeconds();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The frame delta, smoothed over recent frames (an exponential average).
    static float SmoothDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative scales are taken as zero
    // Real seconds since start-up: the wall clock in the app, the stepped clock in tests.
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();

private:
    friend class Detail::World;
};

} // namespace Engine
