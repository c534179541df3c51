#pragma once

namespace Com::Ombrix::Core {

class SceneContext;

// The contract of an application root, driven by the scene context component that makes it.
class ICompositionRoot {
public:
    virtual ~ICompositionRoot() = default;
    // While the context component is being created.
    virtual void OnContextCreated(SceneContext& contextHolder) = 0;
    // At the end of the context's first frame.
    virtual void OnContextInitialized() = 0;
    virtual void OnContextDestroyed() = 0;
};

} // namespace Com::Ombrix::Core
