#pragma once

#include "platform/base/WeakReference.h"

#include <memory>

namespace Com::Ombrix::Core::DataStructures {

// The typed weak reference the container and the weak listeners hold.
template <class T>
class WeakReference : public Base::WeakReference<T> {
public:
    using Base::WeakReference<T>::WeakReference;

    bool IsValid() const { return this->IsAlive(); }
};

class WeakReferenceUtility {
public:
    // True when a reference is given and its target is alive.
    template <class T>
    static bool IsValid(const WeakReference<T>* reference) {
        return reference != nullptr && reference->IsValid();
    }
};

} // namespace Com::Ombrix::Core::DataStructures
