#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// Points in a frame where systems below the game code (web requests, tweens, the real-time
// library) do their per-frame work. The loop runs each phase once per frame, hooks in the order
// they were added. An exception escaping a hook is logged and the others still run.
enum class FramePhase {
    BeforeUpdate,    // after input, before the fixed steps and updates
    AfterLateUpdate, // after the late updates, before the end of the frame
    EngineReset      // when the loop is reset (between tests), before its objects are destroyed
};

class FrameHooks {
public:
    using Id = std::uint64_t;

    static Id Add(FramePhase phase, std::function<void()> hook);
    static void Remove(Id id);  // safe from inside a hook; an unknown id is ignored
    static void Run(FramePhase phase);
};

} // namespace Engine
