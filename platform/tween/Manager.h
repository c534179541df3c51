#pragma once

#include "platform/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Engine::Tween::Detail {

// The tweens that run on their own (not inside a sequence), stepped once a frame before the updates.
class Manager {
public:
    static Manager& Instance();

    void Add(TweenPtr tween);
    // A tween taken into a sequence: the sequence steps it from now on.
    void Detach(const Tween& tween);
    void Reserve(std::size_t tweens) { _tweens.reserve(tweens); }

    // The live top-level tweens that `match`, in the order they were made.
    std::vector<TweenPtr> Find(const std::function<bool(const Tween&)>& match) const;

private:
    Manager();
    void Step();
    // Forgets every tween without running its callbacks.
    void Clear();

    std::vector<TweenPtr> _tweens;
};

} // namespace Engine::Tween::Detail
