#pragma once

#include "app/shell/root/ICompositionRoot.h"
#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"

#include <concepts>
#include <memory>

namespace Com::Ombrix::Core {

// The scene component that owns an application root: the root composes while the component is
// created, hears the end of the first frame, and goes with the component.
class SceneContext : public Engine::Behaviour {
protected:
    // Null until the creation hook has made it, and for good when making it threw.
    virtual ICompositionRoot* ApplicationRoot() = 0;

    void Start() override;
    void OnDestroy() override;

private:
    Base::Enumerator WaitForEngineInitialization();
};

// A scene context over the root type T, made with T's parameterless constructor.
template <class T>
    requires std::derived_from<T, ICompositionRoot> && std::default_initializable<T>
class SceneContextT : public SceneContext {
protected:
    ICompositionRoot* ApplicationRoot() override { return _applicationRoot.get(); }

    void Awake() override {
        _applicationRoot = std::make_unique<T>();
        _applicationRoot->OnContextCreated(*this);
    }

private:
    std::unique_ptr<T> _applicationRoot;
};

} // namespace Com::Ombrix::Core
