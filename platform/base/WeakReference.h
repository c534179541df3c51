#pragma once

#include <memory>

namespace Base {

// A typed weak reference: it does not keep its target alive and reads empty once the target is gone.
template <class T>
class WeakReference {
public:
    WeakReference() = default;
    WeakReference(const std::shared_ptr<T>& target) : _target(target) {}

    bool IsAlive() const { return !_target.expired(); }
    // The target while it lives, else null; hold the result only as long as it is needed.
    std::shared_ptr<T> Target() const { return _target.lock(); }
    void SetTarget(const std::shared_ptr<T>& target) { _target = target; }

private:
    std::weak_ptr<T> _target;
};

} // namespace Base
