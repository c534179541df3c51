/*
 * Keeps clips under distinct names and plays one at a time. Play picks the clip and rewinds the
 * time; each Advance adds the frame's time, fires the events it passed and clears _playing once a
 * clip that does not loop reaches its end.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine {

void Animation::AddClip(AnimationClipPtr clip) {
    if (!clip) return;
    auto same =
        std::find_if(_clips.begin(), _clips.end(), [&clip](const auto& c) { return c->Name() == clip->Name(); });
    if (same != _clips.end()) {
        // Keeps Clip() from returning the clip just replaced.
        if (_defaultClip == *same) _defaultClip = clip;
        *same = std::move(clip);
        return;
    }
    if (!_defaultClip) _defaultClip = clip;
    _clips.push_back(std::move(clip));
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    auto it = std::find_if(_clips.begin(), _clips.end(), [name](const auto& c) { return c->Name() == name; });
    return it == _clips.end() ? nullptr : *it;
}

void Animation::SetClip(AnimationClipPtr clip) {
    // AddClip ignores null, so a null clip only clears the default.
    AddClip(clip);
    _defaultClip = std::move(clip);
}

bool Animation::Play() { return _defaultClip && Play(_defaultClip->Name()); }

bool Animation::Play(std::string_view name) {
    AnimationClipPtr clip = GetClip(name);
    if (!clip) {
        Debug::LogWarning("Animation on '" + Name() + "': no clip '" + std::string(name) + "' to play");
        return false;
    }
    _playing = std::move(clip);
    _time = 0;
    _started = false;
    return true;
}

bool Animation::Loops() const {
    return _wrapMode == Engine::WrapMode::Default ? _playing->IsLooping() : _wrapMode == Engine::WrapMode::Loop;
}

void Animation::Advance(float deltaTime) {
    if (!_playing || deltaTime <= 0) return;
    const AnimationClipPtr clip = _playing;  // a handler may play another clip
    const double from = _time;
    _time += deltaTime;
    // Read before any handler runs: Loops dereferences _playing, which a handler may clear with
    // Stop.
    const bool loops = Loops();
    const double to = loops ? _time : std::min(_time, static_cast<double>(clip->Length()));
    // The flag is set before the handlers run. A handler calling Play resets it, and setting it
    // afterwards would lose the new clip's events at time 0.
    if (!FireEvents(*clip, from, to, !std::exchange(_started, true), loops)) return;
    if (!loops && _playing == clip && _time + Detail::TimeSlack >= clip->Length()) _playing = nullptr;
}

} // namespace Engine
