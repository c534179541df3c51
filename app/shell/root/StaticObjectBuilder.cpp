/*
 * Creates a named object, marks it to survive scene loads, and attaches components to the one
 * created last.
 */
#include "app/shell/root/StaticObjectBuilder.h"

#include <stdexcept>

namespace Com::Ombrix::Core {

void StaticObjectBuilder::CreateInstance(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    Engine::Object::DontDestroyOnLoad(go);
    _go = go;
}

void StaticObjectBuilder::AttachComponent(const Config::ComponentType& type) {
    // Nothing is held until CreateInstance has run.
    if (!_go) throw std::logic_error("StaticObjectBuilder::AttachComponent: no object to attach to");
    type.AttachTo(*_go.Get());
}

} // namespace Com::Ombrix::Core
