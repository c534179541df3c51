/*
 * Reads and sets the clock held by the World singleton, which advances it in RunFrame. The setters
 * screen their input before it reaches the frame loop.
 */
#include "platform/engine/Time.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace Engine {
namespace {
const Detail::Clock& C() { return Detail::World::Instance().clock; }
}

// With game time 0.05 and fixed steps of 0.02 from zero, the two steps read 0.02 and 0.04, and
// Update reads 0.05.
double Time::SecondsAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::Seconds() { return static_cast<float>(SecondsAsDouble()); }
float Time::UnscaledSeconds() { return static_cast<float>(C().unscaledTime); }
float Time::DeltaTime() { return static_cast<float>(C().inFixedStep ? C().fixedDelta : C().delta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(C().unscaledDelta); }
float Time::SmoothDeltaTime() { return static_cast<float>(C().smoothDelta); }
float Time::FixedDeltaTime() { return static_cast<float>(C().fixedDelta); }
int Time::FrameCount() { return C().frameCount; }
float Time::TimeScale() { return static_cast<float>(C().timeScale); }
double Time::RealtimeSinceStartupAsDouble() { return C().realtime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(C().realtime); }

void Time::SetFixedDeltaTime(float seconds) {
    // Zero or less is ignored: the frame loop adds this length until it catches up with game time,
    // so with zero it would not end.
    if (seconds > 0) Detail::World::Instance().clock.fixedDelta = seconds;
}

float Time::MaximumDeltaTime() { return static_cast<float>(C().maximumDelta); }

void Time::SetMaximumDeltaTime(float seconds) {
    Detail::World::Instance().clock.maximumDelta = std::max(seconds, 0.0f);
}

double Time::DroppedFixedSeconds() { return C().droppedFixedTime; }

void Time::SetTimeScale(float scale) { Detail::World::Instance().clock.timeScale = std::max(scale, 0.0f); }

} // namespace Engine
