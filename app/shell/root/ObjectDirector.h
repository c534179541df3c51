/*
 * Makes an engine object with one component by driving a builder passed in at each call, and
 * returns either the object or, through the template, its typed component.
 */
#pragma once

#include "app/shell/root/IBuilder.h"

#include <concepts>

#include <string>

namespace Com::Ombrix::Core {

// Has a builder make an engine object carrying one component.
class IDirector {
public:
    virtual ~IDirector() = default;
    virtual Engine::GameObject* BuildObject(IBuilder& builder, const Config::ComponentType& type,
                                            const std::string& name) = 0;

    // The new object's T.
    template <std::derived_from<Engine::Component> T>
    T* BuildObject(IBuilder& builder, const std::string& name) {
        // The builder must deliver an object, since the component is looked up on it directly.
        return BuildObject(builder, Config::ComponentType::Of<T>(), name)->template GetComponent<T>();
    }
};

// Without the using declaration, the override below would hide the inherited template of the same
// name.
class ObjectDirector final : public IDirector {
public:
    using IDirector::BuildObject;
    Engine::GameObject* BuildObject(IBuilder& builder, const Config::ComponentType& type,
                                    const std::string& name) override;
};

} // namespace Com::Ombrix::Core
