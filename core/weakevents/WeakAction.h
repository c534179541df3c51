#pragma once

#include "core/datastructures/WeakReference.h"
#include "core/systemutility/Console.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

// Listener wrappers that hold a member function and only a weak reference to the object it runs
// on, so that an event source holding them does not keep its listeners alive. They take an object
// and a member function, never a callable: a closure has no object whose death could be seen.

namespace Com::Ombrix::Core::Detail {

// A member function taking Args, called on an object given as void*; equal when the functions are.
template <class... Args>
class WeakMethod {
public:
    // T is the object's class, U the one that declares the method.
    template <class T, class U>
    static WeakMethod Make(void (U::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(_bytes));
        WeakMethod made;
        made._type = &typeid(method);
        made._call = &Call<T, U>;
        std::memcpy(made._bytes, &method, sizeof(method));
        return made;
    }

    void operator()(void* object, Args... args) const { _call(object, _bytes, args...); }

    bool operator==(const WeakMethod& other) const {
        return *_type == *other._type && std::memcmp(_bytes, other._bytes, sizeof(_bytes)) == 0;
    }

private:
    WeakMethod() = default;

    template <class T, class U>
    static void Call(void* object, const unsigned char* bytes, Args... args) {
        void (U::*method)(Args...);
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<T*>(object)->*method)(args...);
    }

    const std::type_info* _type = nullptr;
    unsigned char _bytes[2 * sizeof(void*)] = {};
    void (*_call)(void*, const unsigned char*, Args...) = nullptr;
};

} // namespace Com::Ombrix::Core::Detail

class WeakActionBase {
public:
    bool IsValid() const { return ObjectRef.IsValid(); }

protected:
    template <class T>
    explicit WeakActionBase(const std::shared_ptr<T>& listener) : ObjectRef(listener) {}

    Com::Ombrix::Core::DataStructures::WeakReference<void> ObjectRef;
};

// Runs the method while its object lives; once the object is gone, a call logs and runs nothing
// (an error with the call stack without arguments, a warning with them).
template <class... Args>
class WeakAction : public WeakActionBase {
public:
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    WeakAction(const std::shared_ptr<T>& listener, void (U::*method)(Args...))
        : WeakActionBase(listener), Method(Com::Ombrix::Core::Detail::WeakMethod<Args...>::template Make<T>(method)) {}

    void Invoke(Args... args) const {
        const std::shared_ptr<void> object = ObjectRef.Target();
        if (object) {
            Method(object.get(), args...);
            return;
        }
        if constexpr (sizeof...(Args) == 0) SystemUtility::Console::LogError(CollectedMessage, true);
        else SystemUtility::Console::LogWarning(CollectedMessage);
    }

protected:
    static constexpr const char* CollectedMessage = "Target of weak action has been garbage collected";

    Com::Ombrix::Core::Detail::WeakMethod<Args...> Method;
};

namespace BetterWeakEvents {

// The light form: a call on a gone object frees the handle and reports false, with no log.
template <class... Args>
class WeakAction {
public:
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    WeakAction(const std::shared_ptr<T>& listener, void (U::*method)(Args...))
        : ObjectRef(listener), Method(Com::Ombrix::Core::Detail::WeakMethod<Args...>::template Make<T>(method)) {}

    bool Invoke(Args... args) {
        const std::shared_ptr<void> object = ObjectRef.lock();
        if (!object) {
            Release();
            return false;
        }
        Method(object.get(), args...);
        return true;
    }

    void Release() { ObjectRef.reset(); }

    // The same method, whatever the objects.
    bool Equals(const WeakAction& other) const { return Method == other.Method; }

private:
    std::weak_ptr<void> ObjectRef;
    Com::Ombrix::Core::Detail::WeakMethod<Args...> Method;
};

} // namespace BetterWeakEvents
