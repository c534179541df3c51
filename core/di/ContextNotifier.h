#pragma once

#include "core/datastructures/WeakReference.h"
#include "core/di/Container.h"
#include "core/di/FrameworkListeners.h"

#include <memory>
#include <optional>
#include <vector>

namespace Com::Ombrix::Core {

class IContextNotifer {
public:
    virtual ~IContextNotifer() = default;
    virtual void AddFrameworkInitializationListener(const std::shared_ptr<IWaitForFrameworkInitialization>& listener) = 0;
    virtual void AddFrameworkDestructionListener(const std::shared_ptr<IWaitForFrameworkDestruction>& listener) = 0;
    virtual void NotifyFrameworkInitialized() = 0;
    virtual void NotifyFrameworkDeinitialized() = 0;
};

// Tells the listeners that still live, the most recently added first, that the framework is up or
// going down; each notification is given once, and a listener added after it is an error.
class ContextNotifier final : public IContextNotifer {
public:
    void AddFrameworkInitializationListener(const std::shared_ptr<IWaitForFrameworkInitialization>& listener) override;
    void AddFrameworkDestructionListener(const std::shared_ptr<IWaitForFrameworkDestruction>& listener) override;
    void NotifyFrameworkInitialized() override;
    void NotifyFrameworkDeinitialized() override;

private:
    template <class T> using Listeners = std::optional<std::vector<DataStructures::WeakReference<T>>>;

    Listeners<IWaitForFrameworkInitialization> _toInitialize{std::in_place};
    Listeners<IWaitForFrameworkDestruction> _toDeinitialize{std::in_place};
};

// A container that hands every object it makes to the notifier, when the object waits for the
// framework's initialisation or destruction.
class ContextContainer final : public Container {
public:
    explicit ContextContainer(std::shared_ptr<IContextNotifer> contextNotifier) : _contextNotifier(std::move(contextNotifier)) {}

protected:
    void OnInstanceGenerated(const GeneratedInstance& instance) override;

private:
    std::shared_ptr<IContextNotifer> _contextNotifier;
};

} // namespace Com::Ombrix::Core
