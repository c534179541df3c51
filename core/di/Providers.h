#pragma once

#include "core/datastructures/WeakReference.h"
#include "core/di/Inject.h"

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace Com::Ombrix::Core {

template <class T = void> class IProvider;

// A provider whatever it provides: what the container keeps under a contract.
template <>
class IProvider<void> {
public:
    virtual ~IProvider() = default;
    // The type it serves; null when it serves nothing any more.
    virtual const std::type_info* contract() const = 0;
};

// Hands out objects of type T. `containerContract` is the class of the object being filled and
// `info` the attribute of the property being filled; either is null outside property injection.
template <class T>
class IProvider : public IProvider<> {
public:
    // True when the instance has just been made or is handed out for the first time, so it must be injected.
    virtual bool Create(const std::type_info* containerContract, const InjectAttribute* info,
                        std::shared_ptr<T>& instance) = 0;
    const std::type_info* contract() const override { return &typeid(T); }
};

// One instance, made on first use with T's parameterless constructor.
template <class T>
class StandardProvider final : public IProvider<T> {
public:
    bool Create(const std::type_info*, const InjectAttribute*, std::shared_ptr<T>& instance) override {
        if (_object) {
            instance = _object;
            return false;
        }
        _object = std::make_shared<T>();
        instance = _object;
        return true;
    }

private:
    std::shared_ptr<T> _object;
};

// A given instance, to be injected the first time it is handed out.
template <class T>
class SelfProvider final : public IProvider<T> {
public:
    explicit SelfProvider(std::shared_ptr<T> instance) : _instance(std::move(instance)) {}

    bool Create(const std::type_info*, const InjectAttribute*, std::shared_ptr<T>& instance) override {
        instance = _instance;
        return std::exchange(_mustBeInjected, false);
    }

private:
    std::shared_ptr<T> _instance;
    bool _mustBeInjected = true;
};

// Forwards to a provider while it lives, without keeping it alive.
template <class T>
class WeakProviderDecorator final : public IProvider<T> {
public:
    explicit WeakProviderDecorator(const std::shared_ptr<IProvider<T>>& provider) : _reference(provider) {}

    bool Create(const std::type_info* containerContract, const InjectAttribute* info,
                std::shared_ptr<T>& instance) override {
        if (const auto target = provider()) return target->Create(containerContract, info, instance);
        instance = nullptr;
        return false;
    }
    std::shared_ptr<IProvider<T>> provider() const { return _reference.Target(); }
    const std::type_info* contract() const override { return _reference.IsValid() ? &typeid(T) : nullptr; }

private:
    DataStructures::WeakReference<IProvider<T>> _reference;
};

// A new instance at every request.
template <class T>
class MultiProvider final : public IProvider<T> {
public:
    bool Create(const std::type_info*, const InjectAttribute*, std::shared_ptr<T>& instance) override {
        instance = std::make_shared<T>();
        return true;
    }
};

// For property injection only: one instance per Inject name, and one shared by the unnamed.
template <class T>
class NamedProvider final : public IProvider<T> {
public:
    std::map<std::string, std::shared_ptr<T>> namedInjection;
    std::shared_ptr<T> sharedObject;

    bool Create(const std::type_info*, const InjectAttribute* info, std::shared_ptr<T>& instance) override {
        if (!info) {
            instance = nullptr;
            return false;
        }
        std::shared_ptr<T>& slot = info->name.empty() ? sharedObject : namedInjection[info->name];
        const bool made = !slot;
        if (made) slot = std::make_shared<T>();
        instance = slot;
        return made;
    }
};

} // namespace Com::Ombrix::Core
