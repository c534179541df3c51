#pragma once

#include "platform/engine/Ref.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/Tweens.h"

#include <memory>
#include <utility>

namespace Engine::Tween::Detail {

// A tween of an engine object's property through its getter and setter, bound to the object as its
// target. It holds the object weakly: once destroyed, it reads a default value and takes nothing.
template <class T, class O>
TweenerPtr<T> Bind(O* object, T (O::*get)() const, void (O::*set)(T), T end, float duration,
                   typename Tweener<T>::Shape shape = {}) {
    const Ref<O> ref = object;
    auto tween = std::make_shared<Tweener<T>>(
        [ref, get] { return ref ? (ref.Get()->*get)() : T{}; },
        [ref, set](T value) { if (ref) (ref.Get()->*set)(value); }, end, duration, std::move(shape));
    tween->SetTarget(object);
    Register(tween);
    return tween;
}

} // namespace Engine::Tween::Detail
