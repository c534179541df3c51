#pragma once

#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// How a clip goes on past its end. Default: as the clip says; a clip saying Default plays once.
enum class WrapMode { Default, Once, Loop };

// A call by name at a time of a clip's playback.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

// An animation as an asset: a name, a length in seconds, a wrap mode and timed events. Headless, it
// moves nothing; animators and animations keep its time and fire its events.
class AnimationClip {
public:
    // Event times are clamped into the clip and sorted.
    AnimationClip(std::string name, float length, Engine::WrapMode wrapMode = Engine::WrapMode::Default,
                  std::vector<AnimationEvent> events = {});

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    Engine::WrapMode WrapMode() const { return _wrapMode; }
    bool IsLooping() const { return _wrapMode == Engine::WrapMode::Loop; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

private:
    std::string _name;
    float _length;
    Engine::WrapMode _wrapMode;
    std::vector<AnimationEvent> _events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Implemented by the components that handle clip events: each event goes to every receiver on the
// object of the animator or animation that plays the clip, as a call by the event's function name.
class IAnimationEventReceiver {
public:
    // True when this receiver has a handler of that name.
    virtual bool OnAnimationEvent(const AnimationEvent& animationEvent) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

namespace Detail {

// Animators and clip animations advance together once a frame, after the late updates, in the
// order they were enabled: what game code sets during a frame shows from the next frame on,
// whatever order the objects were made in.
class AnimatedBehaviour : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Advance(float deltaTime) = 0;

    // Fires the clip's events timed in (from, to] of its playback, or [from, to] when
    // `fromIncluded`; when `loops`, they repeat every pass of the clip. An event no receiver handles
    // is logged. False when a handler destroyed or disabled this component: the rest of the step is off.
    bool FireEvents(const AnimationClip& clip, double from, double to, bool fromIncluded, bool loops);

private:
    static void RunPass();
    bool Dispatch(const AnimationClip& clip, const AnimationEvent& animationEvent);
};

} // namespace Detail

} // namespace Engine
