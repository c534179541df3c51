#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/Target.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Tween {

namespace Detail { class Manager; }
class Sequence;

using Callback = std::function<void()>;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop plays backwards, the ease mirrored in time
    Incremental  // each loop goes on from where the last ended, by the same change
};

// The settings of a tween, apart from what it animates and for how long. One object can be applied
// to several tweens (Tween::SetAs).
struct TweenParams {
    float delay = 0;  // before the first loop only
    Ease ease = Ease::OutQuad;
    float overshootOrAmplitude = DefaultOvershoot;
    float period = 0;
    int loops = 1;  // -1 (any negative) loops for ever; 0 counts as 1
    LoopType loopType = LoopType::Restart;
    bool relative = false;              // the end value is a change from the start value
    bool timeScaleIndependent = false;  // advances on unscaled time
    Target target{};
    std::string id{};
    Callback onStart{};         // once, when the tween starts after its delay
    Callback onUpdate{};        // after every step that moved it
    Callback onStepComplete{};  // at the end of every loop
    Callback onComplete{};      // when the last loop ends
    Callback onKill{};          // when the tween goes, killed or finished
};

// A running animation, owned by the library. Handles stay valid after the tween has gone: it then
// reads as inactive and ignores every call. A tween made during a frame starts moving in the next
// one; a duration of 0 or less applies the end value at its first step and still runs the start
// and complete callbacks. A finished tween is removed at once, running its kill callback.
//
// A tween inside a sequence is driven by it: its own Play, Pause, Kill, Complete and Goto are ignored.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshootOrAmplitude = DefaultOvershoot, float period = 0);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);
    Tween& SetTimeScaleIndependent(bool independent = true);
    Tween& SetTarget(Target target);
    Tween& SetId(std::string id);
    Tween& SetOnStart(Callback callback);
    Tween& SetOnUpdate(Callback callback);
    Tween& SetOnStepComplete(Callback callback);
    Tween& SetOnComplete(Callback callback);
    Tween& SetOnKill(Callback callback);
    // Takes every setting of `params`; a tween keeps its own target when `params` names none.
    Tween& SetAs(const TweenParams& params);
    const TweenParams& Settings() const { return _settings; }

    void Play();
    void Pause();
    // With `complete`, finishes first (running start and complete callbacks as due). The kill
    // callback runs either way.
    void Kill(bool complete = false);
    // Jumps to the end and removes the tween. Without callbacks none runs, the kill callback
    // included. An endless tween has no end: nothing happens.
    void Complete(bool withCallbacks = true);
    // Jumps to `seconds` after the delay (across loops) and plays on or stays paused.
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && _playing; }
    bool IsComplete() const { return _complete; }
    float Duration() const { return _duration; }  // of one loop
    // Seconds played after the delay, across loops.
    float Elapsed() const;
    int CompletedLoops() const { return _completedLoops; }

protected:
    explicit Tween(float duration) : _duration(duration) {}

    // Once, when the tween starts after its delay, before the start callback.
    virtual void Startup() {}
    // Shows the tween at `position` seconds into loop `loop`.
    virtual void Render(int loop, double position, bool callbacks) = 0;
    // The tween goes.
    virtual void OnRemoved(bool callbacks) {}

    // The eased progress at a position of a loop: yoyo loops run backwards.
    float EasedAt(int loop, double position) const;
    // Delay plus every loop; endless tweens never end.
    double TotalTime() const;
    // Back to the start of the current loop, shown at the next step.
    void RewindLoop();

    float _duration;

private:
    friend class Detail::Manager;
    friend class Sequence;

    // Moves to `time` on the tween's own clock, its delay included.
    void Advance(double time, bool callbacks);
    void Remove(bool callbacks);
    bool Controllable() const { return _active && !_nested; }

    TweenParams _settings;
    double _time = 0;
    int _completedLoops = 0;
    bool _started = false;
    bool _complete = false;
    bool _playing = true;
    bool _active = true;
    bool _nested = false;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace Engine::Tween
