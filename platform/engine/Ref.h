#pragma once

#include "platform/engine/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

// A weak handle to an engine object or component: reads as null once the engine has destroyed it.
// T may be any class of the object, an interface included.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: as a pointer
    Ref(T* object) : _object(object) {  // NOLINT: as a pointer
        if (!object) return;
        if constexpr (std::is_base_of_v<Object, T>) _life = object->LifeToken();
        else if (auto* o = dynamic_cast<const Object*>(object)) _life = o->LifeToken();
        else _object = nullptr;  // not an engine object: nothing could say when it dies
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _object(other._object), _life(other._life) {}  // NOLINT: as a pointer

    T* Get() const { return _life.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class> friend class Ref;
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace Engine
