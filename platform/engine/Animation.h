#pragma once

#include "platform/engine/AnimationClip.h"

#include <string_view>
#include <vector>

namespace Engine {

// Plays one of its clips at a time by name, on game time, stepped after the late updates with the
// animators. A clip that plays once stops at its end, after the events timed there; a looping one
// plays until stopped.
class Animation : public Detail::AnimatedBehaviour {
public:
    // Adds a clip under its name, replacing one of that name; the first clip added is the default.
    void AddClip(AnimationClipPtr clip);
    AnimationClipPtr GetClip(std::string_view name) const;  // null when absent
    const AnimationClipPtr& Clip() const { return _defaultClip; }
    void SetClip(AnimationClipPtr clip);  // the default clip; added when new

    // Default leaves it to each clip.
    Engine::WrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(Engine::WrapMode mode) { _wrapMode = mode; }

    // From the start; false (logged, and nothing changes) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop() { _playing = nullptr; }
    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return _playing && _playing->Name() == name; }

protected:
    void Advance(float deltaTime) override;

private:
    bool Loops() const;

    std::vector<AnimationClipPtr> _clips;
    AnimationClipPtr _defaultClip;
    AnimationClipPtr _playing;
    Engine::WrapMode _wrapMode = Engine::WrapMode::Default;
    double _time = 0;
    bool _started = false;  // stepped since Play: events at time 0 are done
};

} // namespace Engine
