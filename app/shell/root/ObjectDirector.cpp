/*
 * Runs a builder's three steps in the order they depend on: create the object, attach its
 * component, hand it back.
 */
#include "app/shell/root/ObjectDirector.h"

namespace Com::Ombrix::Core {

Engine::GameObject* ObjectDirector::BuildObject(IBuilder& builder, const Config::ComponentType& type,
                                                const std::string& name) {
    builder.CreateInstance(name);
    builder.AttachComponent(type);
    return builder.GetResult();
}

} // namespace Com::Ombrix::Core
