/*
 * Moves one tween along its own clock, which counts from the start of the delay. Advance clamps
 * the time, starts the tween once the delay has passed, splits the time into a loop and a
 * position, has the subclass render them and then fires the callbacks. Goto and Complete jump by
 * calling Advance and pass a finished tween to Remove. User code may kill the tween at several of
 * these stages, so _active is read again after them.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine::Tween {
namespace {

// Runs a copy, so the callback may replace or drop itself (by killing its tween) while it runs.
void Fire(const Callback& callback) {
    if (!callback) return;
    Callback call = callback;
    call();
}

// Negative counts pass through unchanged, so callers rule out endless tweens first or clamp the
// result.
int LoopCount(const TweenParams& settings) { return settings.loops == 0 ? 1 : settings.loops; }

} // namespace

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) { _settings.delay = std::max(0.0f, seconds); return *this; }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    _settings.ease = ease;
    _settings.overshootOrAmplitude = overshootOrAmplitude;
    _settings.period = period;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _settings.loops = loops;
    _settings.loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) { _settings.relative = relative; return *this; }
Tween& Tween::SetTimeScaleIndependent(bool independent) { _settings.timeScaleIndependent = independent; return *this; }
Tween& Tween::SetTarget(Target target) { _settings.target = target; return *this; }
Tween& Tween::SetId(std::string id) { _settings.id = std::move(id); return *this; }
Tween& Tween::SetOnStart(Callback callback) { _settings.onStart = std::move(callback); return *this; }
Tween& Tween::SetOnUpdate(Callback callback) { _settings.onUpdate = std::move(callback); return *this; }
Tween& Tween::SetOnStepComplete(Callback callback) { _settings.onStepComplete = std::move(callback); return *this; }
Tween& Tween::SetOnComplete(Callback callback) { _settings.onComplete = std::move(callback); return *this; }
Tween& Tween::SetOnKill(Callback callback) { _settings.onKill = std::move(callback); return *this; }

Tween& Tween::SetAs(const TweenParams& params) {
    // Saved first, because the assignment replaces the whole struct, callbacks and id included.
    const Target own = _settings.target;
    _settings = params;
    // The same lower bound as in SetDelay, since the fields of TweenParams can be filled in
    // directly.
    _settings.delay = std::max(0.0f, params.delay);
    if (!params.target.IsSet()) _settings.target = own;
    return *this;
}

void Tween::Play() { if (Controllable()) _playing = true; }
void Tween::Pause() { if (Controllable()) _playing = false; }

void Tween::Kill(bool complete) {
    if (!Controllable()) return;
    // A callback may drop the last outside handle; this one keeps the object alive until the call
    // returns.
    const auto self = shared_from_this();
    if (complete) Complete(true);
    // Complete has already removed a finished tween, while an endless one comes through it
    // untouched. The test removes the second without running the kill callback twice for the
    // first.
    if (_active) Remove(true);
}

void Tween::Complete(bool withCallbacks) {
    if (!Controllable() || std::isinf(TotalTime())) return;
    const auto self = shared_from_this();
    Advance(TotalTime(), withCallbacks);
    if (_active && _complete) Remove(withCallbacks);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!Controllable()) return;
    const auto self = shared_from_this();
    Advance(_settings.delay + std::max(0.0, static_cast<double>(seconds)), true);
    // Set after Advance, so it overrides a Play or Pause made by a callback.
    _playing = andPlay;
    if (_active && _complete) Remove(true);
}

float Tween::Elapsed() const { return static_cast<float>(std::max(0.0, _time - _settings.delay)); }

float Tween::EasedAt(int loop, double position) const {
    // Loops count from 0, so the odd ones run backwards: with a duration of 2, position 0.5 of
    // loop 1 is eased as time 1.5.
    const bool backwards = _settings.loopType == LoopType::Yoyo && loop % 2 == 1;
    const double time = backwards ? _duration - position : position;
    return Evaluate(_settings.ease, static_cast<float>(time), _duration, _settings.overshootOrAmplitude,
                    _settings.period);
}

double Tween::TotalTime() const {
    // Tested before the loop count, so a tween without length ends with its delay even when loops
    // is negative.
    if (_duration <= 0) return _settings.delay;
    if (_settings.loops < 0) return std::numeric_limits<double>::infinity();
    return _settings.delay + static_cast<double>(_duration) * LoopCount(_settings);
}

// With a delay of 1, a duration of 2 and 3 completed loops the clock goes to 7. Nothing is
// rendered here.
void Tween::RewindLoop() { _time = _settings.delay + static_cast<double>(_completedLoops) * _duration; }

void Tween::Advance(double time, bool callbacks) {
    time = std::clamp(time, 0.0, TotalTime());
    _time = time;
    if (!_started) {
        if (time < _settings.delay) return;
        // Set before Startup and the start callback, so a Goto made from that callback does not
        // start the tween a second time.
        _started = true;
        Startup();
        if (callbacks) Fire(_settings.onStart);
        if (!_active) return;
        time = _time;  // the start callback may have restarted the tween
    }
    const double elapsed = std::max(0.0, time - _settings.delay);
    const int loopsBefore = _completedLoops;
    const bool ended = time >= TotalTime();
    int loop = 0;
    double position = _duration;
    if (ended) {
        // A tween without length may still have a negative loop count; it counts as one loop here.
        _completedLoops = std::max(1, LoopCount(_settings));
        // The end is shown as the last loop at its full duration. With 3 loops of 2 seconds, time
        // 6 gives loop 2 at position 2; dividing would give loop 3 at position 0, a start value.
        loop = _completedLoops - 1;
    } else {
        // With a duration of 2, an elapsed time of 5 gives loop 2 at position 1.
        loop = static_cast<int>(std::floor(elapsed / _duration));
        position = elapsed - static_cast<double>(loop) * _duration;
        _completedLoops = loop;
    }
    Render(loop, position, callbacks);
    if (!_active) return;
    if (callbacks) Fire(_settings.onUpdate);
    // One long step fires once for each loop it finished, and a jump backwards fires none. A
    // callback that kills the tween stops the rest.
    for (int i = loopsBefore; callbacks && _active && i < _completedLoops; ++i) Fire(_settings.onStepComplete);
    if (!_active) return;
    if (ended && !_complete) {
        _complete = true;
        if (callbacks) Fire(_settings.onComplete);
    } else if (!ended) {
        // Moving back from the end lets the complete callback run again the next time the end is
        // reached.
        _complete = false;
    }
}

void Tween::Remove(bool callbacks) {
    // Cleared first, so calls the kill callback makes on this tween are ignored.
    _active = false;
    _playing = false;
    OnRemoved(callbacks);
    // Dropping the callbacks frees what they hold, the tween's own handle included.
    Callback onKill = std::exchange(_settings.onKill, nullptr);
    _settings.onStart = _settings.onUpdate = _settings.onStepComplete = _settings.onComplete = nullptr;
    if (callbacks && onKill) onKill();
}

} // namespace Engine::Tween
