/*
 * Tracks playback as a start time on the unscaled clock: IsPlaying compares that time and the
 * clip's length with now, so nothing has to be updated each frame.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
double Now() { return Detail::World::Instance().clock.unscaledTime; }
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip != _clip) Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetLoop(bool loop) {
    // IsPlaying ensures a clip, a start time and a length above zero for the division. Moving the
    // start to the current pass keeps its end: a 2 second clip started at 10 and unlooped at 15
    // now starts at 14 and ends at 16.
    if (_loop && !loop && IsPlaying()) {
        const double length = _clip->Length();
        *_startsAt += std::floor((Now() - *_startsAt) / length) * length;
    }
    _loop = loop;
}

void AudioSource::PlayDelayed(float delay) {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source ('" + Name() + "')");
        return;
    }
    if (!_clip) return;
    _startsAt = Now() + std::max(delay, 0.0f);
}

bool AudioSource::IsPlaying() const {
    if (!_startsAt || !_clip || _clip->Length() <= 0) return false;
    const double now = Now();
    if (now + Detail::TimeSlack < *_startsAt) return false;
    return _loop || now + Detail::TimeSlack < *_startsAt + _clip->Length();
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
