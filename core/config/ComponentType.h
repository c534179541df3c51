#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <concepts>

namespace Com::Ombrix::Config {

// A component class chosen by configuration, for code that attaches it to an object it makes.
class ComponentType {
public:
    // Names no class.
    ComponentType() = default;

    template <std::derived_from<Engine::Component> T>
    static ComponentType Of() {
        return ComponentType([](Engine::GameObject& object) -> Engine::Component* { return object.AddComponent<T>(); });
    }

    explicit operator bool() const { return _attach != nullptr; }
    // Null when the type names no class.
    Engine::Component* AttachTo(Engine::GameObject& object) const { return _attach ? _attach(object) : nullptr; }

private:
    using Attach = Engine::Component* (*)(Engine::GameObject&);
    explicit ComponentType(Attach attach) : _attach(attach) {}

    Attach _attach = nullptr;
};

} // namespace Com::Ombrix::Config
