#pragma once

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Tween {

namespace Detail { void Register(const TweenPtr& tween); }

// A tween of any value through a getter and a setter, from the value read when it starts to `end`.
// Bind it to the object it animates (SetTarget) so that the by-target calls find it and it dies
// with that object.
template <class T>
TweenerPtr<T> To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T end, float duration) {
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    Detail::Register(tween);
    return tween;
}

SequencePtr NewSequence();

// The by-target and by-id calls reach the tweens and sequences that run on their own; each returns
// how many it reached.
int Kill(const Target& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int Complete(const Target& target, bool withCallbacks);
int CompleteById(std::string_view id, bool withCallbacks);
void KillAll(bool complete = false);
// Whether the target has a tween, playing or paused.
bool IsTweening(const Target& target);
std::vector<TweenPtr> PlayingTweens(const Target& target);

// Room for that many tweens and sequences, so a burst of them does not reallocate.
void SetTweensCapacity(int tweens, int sequences);

} // namespace Engine::Tween
