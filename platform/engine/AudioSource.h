#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Engine {

// Plays one clip. Headless: it only keeps time, so IsPlaying holds from the start of playback until
// the clip's length has passed (forever when looping). Audio runs on unscaled time, as sound does
// not slow down with the game. Disabling the source stops it; enabling it plays the clip when
// PlayOnAwake is set.
class AudioSource : public Behaviour {
public:
    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip);  // another clip stops the source
    float Volume() const { return _volume; }
    void SetVolume(float volume);     // clamped to 0..1
    bool Loop() const { return _loop; }
    // Turning looping off lets the current pass of the clip finish.
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    // From the start of the clip, now or after `delay` seconds; a pending delayed start is replaced.
    // A disabled source logs a warning and stays silent.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delay);
    void Stop() { _startsAt.reset(); }
    // False while a delayed start is still waiting.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioClipPtr _clip;
    float _volume = 1;
    bool _loop = false;
    bool _playOnAwake = true;
    std::optional<double> _startsAt;  // unscaled seconds; none when stopped
};

} // namespace Engine
