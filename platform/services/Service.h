#pragma once

#include <memory>
#include <utility>

namespace Platform {

// The process-wide slot of one outside service. Game code calls Instance() each time it needs the
// service (never keeping the reference); tests and settings put another implementation in with
// SetInstance. An empty slot fills itself on first use with the service's in-memory implementation
// (MakeDefault, specialised next to that implementation).
template <class Interface>
class Service {
public:
    static Interface& Instance() {
        auto& slot = Slot();
        if (!slot) slot = MakeDefault();
        return *slot;
    }

    // Null empties the slot, so the next Instance() starts from a fresh default.
    static void SetInstance(std::shared_ptr<Interface> instance) { Slot() = std::move(instance); }

protected:
    Service() = default;
    ~Service() = default;

private:
    static std::shared_ptr<Interface> MakeDefault();

    // Never destroyed: a service may still hold frame hooks when static destructors run at exit.
    static std::shared_ptr<Interface>& Slot() {
        static auto* slot = new std::shared_ptr<Interface>();
        return *slot;
    }
};

} // namespace Platform
