/*
 * Creates sequences, registers tweens with the shared Manager, and finds them there by target or
 * id to kill or complete them. The by-target and by-id calls collect their matches in a separate
 * list before acting, so callbacks may add or remove tweens during the walk. The list also holds a
 * handle to each tween until the walk ends.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/Manager.h"

#include <algorithm>

namespace Engine::Tween {
namespace {

using Detail::Manager;

// Returns the number found: a tween killed meanwhile by another one's callback still counts,
// though its own Kill does nothing.
int KillEach(const std::vector<TweenPtr>& tweens, bool complete) {
    for (const auto& tween : tweens) tween->Kill(complete);
    return static_cast<int>(tweens.size());
}

int CompleteEach(const std::vector<TweenPtr>& tweens, bool withCallbacks) {
    for (const auto& tween : tweens) tween->Complete(withCallbacks);
    return static_cast<int>(tweens.size());
}

std::vector<TweenPtr> OfTarget(const Target& target) {
    return Manager::Instance().Find([&target](const Tween& t) { return t.Settings().target == target; });
}

std::vector<TweenPtr> OfId(std::string_view id) {
    // Tweens have an empty id until one is set, so an empty search would otherwise reach all the
    // unnamed ones.
    return Manager::Instance().Find([id](const Tween& t) { return !id.empty() && t.Settings().id == id; });
}

} // namespace

void Detail::Register(const TweenPtr& tween) { Manager::Instance().Add(tween); }

SequencePtr NewSequence() {
    auto sequence = std::shared_ptr<Sequence>(new Sequence());
    Detail::Register(sequence);
    return sequence;
}

int Kill(const Target& target, bool complete) { return KillEach(OfTarget(target), complete); }
int KillById(std::string_view id, bool complete) { return KillEach(OfId(id), complete); }
int Complete(const Target& target, bool withCallbacks) { return CompleteEach(OfTarget(target), withCallbacks); }
int CompleteById(std::string_view id, bool withCallbacks) { return CompleteEach(OfId(id), withCallbacks); }

void KillAll(bool complete) {
    KillEach(Manager::Instance().Find([](const Tween&) { return true; }), complete);
}

bool IsTweening(const Target& target) { return !OfTarget(target).empty(); }

std::vector<TweenPtr> PlayingTweens(const Target& target) {
    auto tweens = OfTarget(target);
    std::erase_if(tweens, [](const TweenPtr& t) { return !t->IsPlaying(); });
    return tweens;
}

void SetTweensCapacity(int tweens, int sequences) {
    // Both counts share one reserve. A negative count is taken as 0, so -5 and 10 reserve 10; cast
    // to size_t, a negative sum would become a huge number.
    Manager::Instance().Reserve(static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

} // namespace Engine::Tween
