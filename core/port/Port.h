#pragma once

#include <functional>
#include <utility>

namespace Com::Ombrix::Core {

// A call a lower layer makes upward, declared here and answered by the layer above, which hands
// over how to find its one implementation when that comes to life. Null until then, and whenever
// the finder answers null (the implementation is gone).
template <class Interface>
class Port {
public:
    using Finder = std::function<Interface*()>;

    static Interface* Instance() {
        const Finder& finder = Slot();
        return finder ? finder() : nullptr;
    }
    static void Provide(Finder finder) { Slot() = std::move(finder); }

private:
    static Finder& Slot() {
        static Finder finder;
        return finder;
    }
};

} // namespace Com::Ombrix::Core
