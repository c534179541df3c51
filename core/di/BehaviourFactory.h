#pragma once

#include "core/di/Container.h"
#include "platform/engine/Behaviour.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Com::Ombrix::Core {

// Makes engine behaviours through a given constructor function (such as adding the component to
// an object).
class IBehaviourFactory {
public:
    virtual ~IBehaviourFactory() = default;

    template <class T, class Constructor>
        requires std::is_base_of_v<Engine::Behaviour, T>
    T* Build(Constructor constructor) {
        T* behaviour = constructor();
        OnBuilt(behaviour);
        return behaviour;
    }

protected:
    virtual void OnBuilt(Engine::Behaviour* behaviour) {}
};

namespace Factories {
class BehaviourFactory final : public IBehaviourFactory {};
} // namespace Factories

// Injects each behaviour it makes.
class BehaviourFactory final : public IBehaviourFactory {
public:
    explicit BehaviourFactory(std::shared_ptr<IContainer> container) : _container(std::move(container)) {}

protected:
    void OnBuilt(Engine::Behaviour* behaviour) override { _container->Inject(behaviour); }

private:
    std::shared_ptr<IContainer> _container;
};

} // namespace Com::Ombrix::Core
