/*
 * Forwards what changes or searches the scene graph to the shared World, and keeps here only what
 * the object can answer itself.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace Engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : _name(std::move(name)) {
    // GetTransform casts the first component without a check, so the transform must go in before
    // anything else and must not be null.
    _components.push_back(std::move(transform));
}

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    return Detail::World::Instance().Create(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    return Detail::World::Instance().Find(nameOrPath);
}

void GameObject::SetActive(bool active) { Detail::World::Instance().SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Detail::World::Instance().Attach(*this, std::move(component));
}

std::string GameObject::Path() const {
    std::string path = _name;
    // Walks upward, so each ancestor is put in front.
    for (const Transform* parent = GetTransform()->Parent(); parent; parent = parent->Parent())
        path = parent->GetGameObject()->Name() + "/" + path;
    return path;
}

} // namespace Engine
