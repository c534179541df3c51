#pragma once

#include "platform/engine/Object.h"

#include <memory>
#include <type_traits>

namespace Engine::Tween {

// What a tween animates, as far as kill, complete and the queries by target go: any object by its
// address. An engine object is also watched: its tweens go with it, without callbacks, since those
// would reach the destroyed object.
class Target {
public:
    Target() = default;
    template <class T>
        requires std::is_class_v<T>
    Target(const T* object) {  // NOLINT: as a pointer
        const Object* engineObject = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) engineObject = object;
        else if constexpr (std::is_polymorphic_v<T>) engineObject = dynamic_cast<const Object*>(object);
        if (engineObject) {
            _identity = engineObject;
            _life = engineObject->LifeToken();
            _watched = true;
        } else {
            _identity = object;
        }
    }

    bool IsSet() const { return _identity != nullptr; }
    // False once a watched engine object has been destroyed.
    bool IsAlive() const { return !_watched || !_life.expired(); }

    // The same live object; a destroyed one matches nothing, so a new object at its address does not
    // reach its tweens.
    friend bool operator==(const Target& a, const Target& b) {
        return a._identity == b._identity && a.IsSet() && a.IsAlive() && b.IsAlive();
    }

private:
    const void* _identity = nullptr;
    std::weak_ptr<const void> _life;
    bool _watched = false;
};

} // namespace Engine::Tween
