/*
 * Whether a system plays is worked out on demand from its start time and the game clock, with no
 * per-frame update.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace Engine {
namespace {
double Now() { return Detail::World::Instance().clock.time; }
}

void ParticleSystem::SetDuration(float seconds) { _duration = std::max(seconds, 0.0f); }

void ParticleSystem::Play() {
    if (IsActiveAndEnabled() && !IsPlaying()) _startedAt = Now();
}

bool ParticleSystem::IsPlaying() const {
    // Started at 10 with duration 5, it ends TimeSlack before 15.
    return _startedAt && (_loop || Now() + Detail::TimeSlack < *_startedAt + _duration);
}

} // namespace Engine
