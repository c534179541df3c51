#pragma once

#include "core/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Com::Ombrix::Core {

// Clones object templates, by template or by a registered name.
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;
    // Keeps a template, with the object its clones go under (none: they stay roots). A name is
    // registered once.
    virtual void RegisterTemplate(const Engine::Prefab& prefab, const std::string& name, Engine::GameObject* parent) = 0;
    virtual Engine::GameObject* Build(const Engine::Prefab& prefab) = 0;
    // The named template's clone, under its parent (which is activated) with its own local placement.
    virtual Engine::GameObject* Build(const std::string& name) = 0;
};

namespace Factories {

class ObjectFactory : public IObjectFactory {
public:
    void RegisterTemplate(const Engine::Prefab& prefab, const std::string& name, Engine::GameObject* parent) override;
    Engine::GameObject* Build(const Engine::Prefab& prefab) override;
    Engine::GameObject* Build(const std::string& name) override;

protected:
    virtual void OnCloned(Engine::GameObject& clone) {}

private:
    struct Template {
        Engine::Prefab prefab;
        Engine::Ref<Engine::GameObject> parent;
    };
    std::unordered_map<std::string, Template> _templates;
};

} // namespace Factories

// Injects every behaviour of each clone and of its active descendants.
class ObjectFactory final : public Factories::ObjectFactory {
public:
    explicit ObjectFactory(std::shared_ptr<IContainer> container) : _container(std::move(container)) {}

protected:
    void OnCloned(Engine::GameObject& clone) override;

private:
    std::shared_ptr<IContainer> _container;
};

} // namespace Com::Ombrix::Core
