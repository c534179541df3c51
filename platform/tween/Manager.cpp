#include "platform/tween/Manager.h"

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <utility>

namespace Engine::Tween::Detail {

Manager& Manager::Instance() {
    static Manager manager;
    return manager;
}

// Before the updates, so the game code of a frame sees its tweens' values of that frame.
Manager::Manager() {
    FrameHooks::Add(FramePhase::BeforeUpdate, [] { Instance().Step(); });
    // Nothing of one run of the engine carries into the next.
    FrameHooks::Add(FramePhase::EngineReset, [] { Instance().Clear(); });
}

void Manager::Clear() {
    const auto tweens = std::exchange(_tweens, {});
    for (const auto& tween : tweens) tween->_active = false;
}

void Manager::Add(TweenPtr tween) { _tweens.push_back(std::move(tween)); }

void Manager::Detach(const Tween& tween) {
    std::erase_if(_tweens, [&tween](const TweenPtr& t) { return t.get() == &tween; });
}

std::vector<TweenPtr> Manager::Find(const std::function<bool(const Tween&)>& match) const {
    std::vector<TweenPtr> found;
    for (const auto& tween : _tweens)
        if (tween->_active && match(*tween)) found.push_back(tween);
    return found;
}

void Manager::Step() {
    // A snapshot: tweens made by a callback wait for the next frame, killed ones are skipped.
    const auto snapshot = _tweens;
    for (const auto& tween : snapshot) {
        if (!tween->_active || tween->_nested) continue;
        if (!tween->_settings.target.IsAlive()) {
            // Its callbacks would reach a destroyed object.
            tween->Remove(false);
            continue;
        }
        if (!tween->_playing) continue;
        const float delta = tween->_settings.timeScaleIndependent ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        tween->Advance(tween->_time + delta, true);
        if (tween->_active && tween->_complete) tween->Remove(true);
    }
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->_active; });
}

} // namespace Engine::Tween::Detail
