/*
 * Keeps two lists of weakly held listeners, one for the framework's start and one for its end, and
 * tells each list once. Notifying empties the optional that holds the list, and that empty state
 * is what makes a later add throw and a second notification do nothing. The container feeds the
 * lists as it generates objects.
 */
#include "core/di/ContextNotifier.h"

#include "core/systemutility/Console.h"
#include "core/utils/TypeName.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace Com::Ombrix::Core {

namespace {

template <class T>
void AddListener(std::optional<std::vector<DataStructures::WeakReference<T>>>& listeners,
                 const std::shared_ptr<T>& listener, const char* lateMessage) {
    // The listener must not be null, since typeid reads its runtime type for the message.
    if (!listeners) throw std::logic_error(lateMessage + Utils::TypeName(typeid(*listener)));
    listeners->emplace_back(listener);
}

template <class T, class Notify>
void NotifyAll(std::optional<std::vector<DataStructures::WeakReference<T>>>& listeners, Notify notify) {
    if (!listeners) return;
    // Taken first: a listener may add another, which is then too late.
    const auto toNotify = std::move(*listeners);
    // A moved-from optional still counts as engaged, so only this reset closes the list to late
    // listeners.
    listeners.reset();
    // Added A, B, C, told C, B, A. An object is added after the dependencies made during its
    // injection, so it is told before them.
    for (auto entry = toNotify.rbegin(); entry != toNotify.rend(); ++entry) {
        // The shared pointer keeps the listener alive throughout its call.
        const std::shared_ptr<T> listener = entry->Target();
        if (!listener) continue;
        try {
            notify(*listener);
        } catch (const std::exception& e) {
            SystemUtility::Console::LogException(e);
        }
    }
}

} // namespace

void ContextNotifier::AddFrameworkInitializationListener(const std::shared_ptr<IWaitForFrameworkInitialization>& listener) {
    AddListener(_toInitialize, listener,
                "An object is expected to be initialized after the framework has been initialized. Type: ");
}

void ContextNotifier::AddFrameworkDestructionListener(const std::shared_ptr<IWaitForFrameworkDestruction>& listener) {
    AddListener(_toDeinitialize, listener,
                "An object is expected to be initialized after the framework has been deinitialized. Type: ");
}

void ContextNotifier::NotifyFrameworkInitialized() {
    NotifyAll(_toInitialize, [](IWaitForFrameworkInitialization& listener) { listener.OnFrameworkInitialized(); });
}

void ContextNotifier::NotifyFrameworkDeinitialized() {
    NotifyAll(_toDeinitialize, [](IWaitForFrameworkDestruction& listener) { listener.OnFrameworkDestroyed(); });
}

void ContextContainer::OnInstanceGenerated(const GeneratedInstance& instance) {
    // Once the start has been notified, this throws for a waiting object, which then never reaches
    // the destruction list.
    if (instance.initializationListener) _contextNotifier->AddFrameworkInitializationListener(instance.initializationListener);
    if (instance.destructionListener) _contextNotifier->AddFrameworkDestructionListener(instance.destructionListener);
}

} // namespace Com::Ombrix::Core
