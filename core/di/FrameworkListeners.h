#pragma once

namespace Com::Ombrix::Core {

// Objects that wait to be told the framework is up, or is going down (see ContextNotifier).
class IWaitForFrameworkInitialization {
public:
    virtual ~IWaitForFrameworkInitialization() = default;
    virtual void OnFrameworkInitialized() = 0;
};

class IWaitForFrameworkDestruction {
public:
    virtual ~IWaitForFrameworkDestruction() = default;
    virtual void OnFrameworkDestroyed() = 0;
};

} // namespace Com::Ombrix::Core
