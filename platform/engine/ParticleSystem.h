#pragma once

#include "platform/engine/Behaviour.h"

#include <optional>

namespace Engine {

// A particle emitter. Headless, it only keeps time on the game clock: a looping system plays until
// stopped, another one for its duration. It plays only while active and enabled: disabling it stops it.
class ParticleSystem : public Behaviour {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds);  // negative durations are taken as 0
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Whether a looping system starts as if it had already run a whole pass; headless, only kept.
    bool Prewarm() const { return _prewarm; }
    void SetPrewarm(bool prewarm) { _prewarm = prewarm; }
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }

    void Play();  // a system already playing goes on
    void Stop() { _startedAt.reset(); }
    bool IsPlaying() const;
    bool IsEmitting() const { return _emissionEnabled && IsPlaying(); }

protected:
    void OnDisable() override { Stop(); }

private:
    float _duration = 5;
    bool _loop = true;
    bool _prewarm = false;
    bool _emissionEnabled = true;
    std::optional<double> _startedAt;  // game seconds; none when stopped
};

} // namespace Engine
