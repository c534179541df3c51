#pragma once

#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// Something attached to a game object. The object owns it; it lives until the object dies or it is
// destroyed itself. Get it from GameObject::AddComponent, never construct one alone.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    // The same lookups as on the object; see GameObject.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class Detail::World;
    GameObject* _gameObject = nullptr;
};

} // namespace Engine

// The templates above are defined with GameObject, which Transform.h brings in.
#include "platform/engine/Transform.h"
