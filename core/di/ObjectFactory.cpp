/*
 * Clones prefabs, given directly or looked up by a registered name, and passes each clone to the
 * virtual OnCloned, which the outer ObjectFactory overrides to inject its behaviours. The named
 * Build goes through the other one, so injection is done before the clone gets its parent.
 */
#include "core/di/ObjectFactory.h"

#include "platform/engine/Behaviour.h"

#include <stdexcept>

namespace Com::Ombrix::Core {

namespace Factories {

void ObjectFactory::RegisterTemplate(const Engine::Prefab& prefab, const std::string& name, Engine::GameObject* parent) {
    // try_emplace leaves the first template untouched when the name is taken.
    if (!_templates.try_emplace(name, Template{prefab, parent}).second)
        throw std::invalid_argument("ObjectFactory: a template is already registered as " + name);
}

Engine::GameObject* ObjectFactory::Build(const Engine::Prefab& prefab) {
    Engine::GameObject* clone = Engine::Object::Instantiate(prefab);
    OnCloned(*clone);
    return clone;
}

Engine::GameObject* ObjectFactory::Build(const std::string& name) {
    const auto found = _templates.find(name);
    if (found == _templates.end()) throw std::out_of_range("ObjectFactory: no template is registered as " + name);
    Engine::GameObject* clone = Build(found->second.prefab);
    // When the Ref yields null, the clone stays a root.
    if (Engine::GameObject* parent = found->second.parent.Get()) {
        parent->SetActive(true);
        clone->GetTransform()->SetParent(parent->GetTransform(), false);
    }
    return clone;
}

} // namespace Factories

void ObjectFactory::OnCloned(Engine::GameObject& clone) {
    for (Engine::Behaviour* behaviour : clone.GetComponentsInChildren<Engine::Behaviour>()) _container->Inject(behaviour);
}

} // namespace Com::Ombrix::Core
