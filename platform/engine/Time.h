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
    // The most game time one frame's fixed steps may cover, as engines cap it: after a long stall the
    // steps beyond it are skipped rather than run in one frame. 0 (the default here) runs them all;
    // the app's wall-clock loop sets a third of a second.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);  // negative is taken as 0
    // The game time whose fixed steps the cap skipped, since the clock started.
    static double DroppedFixedSeconds();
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
