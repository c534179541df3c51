/*
 * Stores clips with their events in time order and steps the enabled animated behaviours. OnEnable
 * puts a behaviour in a shared list that RunPass walks each frame, calling Advance. FireEvents
 * works out which events a step has passed and hands each to Dispatch, which calls the receivers;
 * a false result travels back up to end the step.
 */
#include "platform/engine/AnimationClip.h"

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float length, Engine::WrapMode wrapMode,
                             std::vector<AnimationEvent> events)
    : _name(std::move(name)), _length(std::max(length, 0.0f)), _wrapMode(wrapMode), _events(std::move(events)) {
    // _length is already raised to at least 0, as std::clamp needs bounds in order.
    for (auto& e : _events) e.time = std::clamp(e.time, 0.0f, _length);
    // Stable, so events at the same time fire in the order they were given.
    std::stable_sort(_events.begin(), _events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

namespace Detail {
namespace {

std::vector<Ref<AnimatedBehaviour>>& Stepped() {
    static std::vector<Ref<AnimatedBehaviour>> stepped;
    return stepped;
}

} // namespace

void AnimatedBehaviour::OnEnable() {
    // A local static, so the hook is added once, at the first enable.
    [[maybe_unused]] static const FrameHooks::Id hook =
        FrameHooks::Add(FramePhase::AfterLateUpdate, &AnimatedBehaviour::RunPass);
    Stepped().emplace_back(this);
}

void AnimatedBehaviour::OnDisable() {
    std::erase(Stepped(), Ref<AnimatedBehaviour>(this));
}

void AnimatedBehaviour::RunPass() {
    const float deltaTime = Time::DeltaTime();
    const auto snapshot = Stepped();  // handlers may enable, disable or destroy others
    // Each reference is checked at its turn, since an earlier Advance may have destroyed or
    // disabled it. A behaviour first enabled during the pass waits for the next one.
    for (const auto& ref : snapshot)
        if (AnimatedBehaviour* animated = ref.Get(); animated && animated->IsActiveAndEnabled())
            World::Guarded([animated, deltaTime] { animated->Advance(deltaTime); });
}

bool AnimatedBehaviour::FireEvents(const AnimationClip& clip, double from, double to, bool fromIncluded,
                                   bool loops) {
    if (clip.Events().empty()) return true;
    const double length = clip.Length();
    const bool repeats = loops && length > 0;
    // Playback time keeps growing across passes. With length 2, a step from 1.5 to 2.25 covers
    // passes 0 and 1, so an event at 0.1 is due at 2.1 and fires.
    const double lastPass = repeats ? std::floor((to + TimeSlack) / length) : 0;
    for (double pass = repeats ? std::floor(from / length) : 0; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : clip.Events()) {
            const double at = pass * length + e.time;
            const bool reached = at <= to + TimeSlack;
            // The same slack closes one step and opens the next: an event just past `to` fires now
            // and counts as fired next time, so rounding neither repeats nor drops it.
            const bool firedBefore = fromIncluded ? at + TimeSlack < from : at <= from + TimeSlack;
            if (!reached || firedBefore) continue;
            if (!Dispatch(clip, e)) return false;
        }
    }
    return true;
}

bool AnimatedBehaviour::Dispatch(const AnimationClip& clip, const AnimationEvent& animationEvent) {
    const Ref<AnimatedBehaviour> self(this);
    std::vector<Ref<IAnimationEventReceiver>> receivers;
    for (auto* r : GetGameObject()->GetComponents<IAnimationEventReceiver>()) receivers.emplace_back(r);
    bool handled = false;
    for (const auto& receiver : receivers) {
        // The call stands left of ||, so later receivers still get the event after one has handled
        // it.
        if (receiver) handled = receiver->OnAnimationEvent(animationEvent) || handled;
        // self is tested first, because a handler may have destroyed this component.
        if (!self || !IsActiveAndEnabled()) return false;
    }
    if (!handled)
        Debug::LogError("AnimationEvent '" + animationEvent.functionName + "' of clip '" + clip.Name() + "' on '" +
                        Name() + "' has no receiver");
    return true;
}

} // namespace Detail
} // namespace Engine
