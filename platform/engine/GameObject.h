#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace Detail {

// Whether a component's concrete type is a T, found by a dynamic cast once per pair of types and
// kept in one table per thread: a failed cast across the interfaces components implement is the
// slow kind, and screens ask for components by type thousands of times as they are built and
// drawn. Two pairs that meet in a slot cost a cast each time, nothing more.
struct KnownCast {
    const std::type_info* type = nullptr;
    const std::type_info* target = nullptr;
    bool is = false;
};
inline thread_local std::array<KnownCast, 1024> knownCasts{};

template <class T> bool ComponentIsA(Component& component) {
    const std::type_info* type = &typeid(component);
    const std::type_info* target = &typeid(T);
    const std::uintptr_t hash =
        (reinterpret_cast<std::uintptr_t>(type) >> 4) * 31 + (reinterpret_cast<std::uintptr_t>(target) >> 4);
    KnownCast& slot = knownCasts[hash % knownCasts.size()];
    if (slot.type != type || slot.target != target) slot = {type, target, dynamic_cast<T*>(&component) != nullptr};
    return slot.is;
}

// The component as a T, or null: what dynamic_cast<T*> gives, for null too.
template <class T> T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component || !ComponentIsA<T>(*component)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(component);
        else return dynamic_cast<T*>(component);  // an interface: a cross cast that succeeds
    }
}

} // namespace Detail

// A named node of the scene graph: its transform (always the first component), its other
// components in the order they were added, and an active flag of its own. It is active in the
// hierarchy when it and all its ancestors are active; only then do its behaviours run.
class GameObject final : public Object {
public:
    // A new object under `parent`, or a root of the active scene. While a scene or prefab builder
    // runs, the hooks of what it adds wait until the builder returns, so a builder can wire the fields
    // a view reads in Awake.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
        return Create<Transform>(std::move(name), parent);
    }
    // The same with a derived transform (the GUI's rect transform).
    template <class TTransform>
        requires std::is_base_of_v<Transform, TTransform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, std::make_unique<TTransform>());
    }

    // The first object active in the hierarchy with that name, roots first, depth-first; a name
    // holding "/" is a path from a root ("/Canvas/Panel" or "Canvas/Panel").
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The names from the root down to this object, '/' between: "Canvas/Panel/Button".
    std::string Path() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform* GetTransform() const { return static_cast<Transform*>(_components.front().get()); }

    // Awake (and OnEnable) run before this returns when the object is active in the hierarchy.
    template <class T>
        requires(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>)
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* result = component.get();
        Attach(std::move(component));
        return result;
    }
    template <class T> T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return AddComponent<T>();
    }

    // T may be a component class or an interface a component implements.
    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = Detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // The components of type T in order, without collecting them: for walks that run per object
    // of a screen. `visit` returns false to stop; the result is false when it stopped.
    template <class T, class F> bool VisitComponents(F&& visit) const {
        for (const auto& c : _components)
            if (auto* t = Detail::ComponentAs<T>(c.get()))
                if (!visit(*t)) return false;
        return true;
    }
    // This object and its descendants, depth-first in sibling order; objects inactive in the
    // hierarchy are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&found](const GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&found](const GameObject& o) { o.AppendComponents(found); return false; });
        return found;
    }
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = GetTransform(); t; t = t->Parent()) {
            const GameObject& o = *t->GetGameObject();
            if (!includeInactive && !o._activeInHierarchy) continue;
            if (T* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class Detail::World;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);

    template <class T> void AppendComponents(std::vector<T*>& found) const {
        for (const auto& c : _components)
            if (auto* t = Detail::ComponentAs<T>(c.get())) found.push_back(t);
    }
    // Pre-order; `visit` returns true to stop the walk.
    template <class F> bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return false;
        if (visit(*this)) return true;
        for (const Transform* child : GetTransform()->Children())
            if (child->GetGameObject()->VisitSubtree(includeInactive, visit)) return true;
        return false;
    }

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;  // DestroyImmediate has begun
    int _scene = 0;           // for a root: the scene it belongs to
    std::size_t _slot = 0;    // in the world's list of objects
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
