#pragma once

#include "core/datastructures/WeakReference.h"
#include "core/di/FrameworkListeners.h"
#include "core/di/Inject.h"
#include "core/di/Providers.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Com::Ombrix::Core {

class Container;
// The container's operations are templates, which cannot be virtual: its contract is its class.
using IContainer = Container;

// An object the container has just made or handed out for the first time, as a subclass may want it.
struct GeneratedInstance {
    std::shared_ptr<IWaitForFrameworkInitialization> initializationListener;
    std::shared_ptr<IWaitForFrameworkDestruction> destructionListener;
};

// Binds contracts to providers and fills the Inject properties of objects with what their
// contracts resolve to. Objects are injected once by resolution: a singleton when it is made, an
// AsInstance object when it is first handed out. Make it with std::make_shared: a property of type
// std::shared_ptr<IContainer> receives the container itself.
class Container : public std::enable_shared_from_this<Container> {
public:
    template <class T>
    class Binder {
    public:
        // Hands out this very object, injecting it the first time.
        void AsInstance(std::shared_ptr<T> instance) {
            _container.Register<T, T>(std::make_shared<SelfProvider<T>>(std::move(instance)));
        }
        // One lazily made TImpl, shared by every contract bound to TImpl this way.
        template <class TImpl>
        void AsSingle() {
            _container.Register<T, TImpl>(std::make_shared<StandardProvider<TImpl>>());
        }
        template <class P>
        void ToProvider(std::shared_ptr<P> provider) {
            using U = decltype(ProvidedBy(static_cast<P*>(nullptr)));
            _container.Register<T, U>(std::shared_ptr<IProvider<U>>(std::move(provider)));
        }

    private:
        friend class Container;
        explicit Binder(Container& container) : _container(container) {}
        template <class U> static U ProvidedBy(const IProvider<U>*);

        Container& _container;
    };

    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    virtual ~Container() = default;

    // Nothing is registered until one of the binder's operations is called; a later registration
    // under the same contract replaces the earlier one.
    template <class T> Binder<T> Bind() { return Binder<T>(*this); }
    template <class T> void BindSelf() { Bind<T>().template AsSingle<T>(); }

    // The object the contract resolves to; null when it is unbound.
    template <class T> std::shared_ptr<T> Build() { return CreateDependency<T>(nullptr, nullptr); }

    template <class T> void Release() { _providers.Remove(typeid(T)); }

    // Fills the object's Inject properties and returns it; a null object is returned as it is.
    template <class T>
    std::shared_ptr<T> Inject(std::shared_ptr<T> instance) {
        Inject(instance.get());
        return instance;
    }
    // An object the container does not share, such as an engine component.
    template <class T>
    T* Inject(T* instance) {
        if (instance) InjectInto(As<IInjectable>(instance), As<IInitialize>(instance));
        return instance;
    }

    template <class C, class T>
    void Register(std::shared_ptr<IProvider<T>> provider) {
        static_assert(std::is_convertible_v<T*, C*>, "the provider's objects must be of the contract");
        if (!provider) throw std::invalid_argument("Container::Register: no provider");
        if (std::dynamic_pointer_cast<StandardProvider<T>>(provider)) provider = _providers.Shared<T>(std::move(provider));
        if constexpr (std::is_same_v<C, T>) _providers.Register(typeid(C), std::move(provider));
        else _providers.Register(typeid(C), std::make_shared<ContractView<C, T>>(std::move(provider)));
    }

    template <class T>
    bool TryGetProvider(std::shared_ptr<IProvider<T>>& provider) const {
        provider = _providers.Retrieve<T>();
        return provider != nullptr;
    }

    // Method injection: resolves the parameters from the last to the first (an unbound one is
    // passed as null), then calls the method.
    template <class T, class U, class... P>
    void CallInjection(T& injectable, void (U::*method)(std::shared_ptr<P>...), const std::type_info* contract) {
        std::tuple<std::shared_ptr<P>...> arguments;
        ResolveLastToFirst(arguments, contract, std::index_sequence_for<P...>{});
        std::apply([&](auto&... argument) { (injectable.*method)(argument...); }, arguments);
    }

protected:
    // After each newly made or first handed-out object has been injected.
    virtual void OnInstanceGenerated(const GeneratedInstance& instance) {}

private:
    friend class InjectDeclaration;

    // Serves a contract C with a provider of one of its implementations.
    template <class C, class T>
    class ContractView final : public IProvider<C> {
    public:
        explicit ContractView(std::shared_ptr<IProvider<T>> provider) : _provider(std::move(provider)) {}
        bool Create(const std::type_info* containerContract, const InjectAttribute* info,
                    std::shared_ptr<C>& instance) override {
            std::shared_ptr<T> made;
            const bool isNew = _provider->Create(containerContract, info, made);
            instance = std::move(made);
            return isNew;
        }

    private:
        std::shared_ptr<IProvider<T>> _provider;
    };

    class ProviderContainer {
    public:
        void Register(std::type_index contract, std::shared_ptr<IProvider<>> provider) {
            _providers[contract] = std::move(provider);
        }
        void Remove(std::type_index contract) { _providers.erase(contract); }
        // What is kept under C always serves C.
        template <class C>
        std::shared_ptr<IProvider<C>> Retrieve() const {
            const auto found = _providers.find(typeid(C));
            return found == _providers.end() ? nullptr : std::static_pointer_cast<IProvider<C>>(found->second);
        }
        // The standard provider already serving implementation T while one lives, else this one.
        template <class T>
        std::shared_ptr<IProvider<T>> Shared(std::shared_ptr<IProvider<T>> provider) {
            auto& remembered = _standardProvidersPerInstanceType[typeid(T)];
            auto decorator = std::static_pointer_cast<WeakProviderDecorator<T>>(remembered);
            if (!decorator || !decorator->provider()) {
                decorator = std::make_shared<WeakProviderDecorator<T>>(provider);
                remembered = decorator;
            }
            return decorator->provider();
        }

    private:
        std::unordered_map<std::type_index, std::shared_ptr<IProvider<>>> _providers;
        std::unordered_map<std::type_index, std::shared_ptr<IProvider<>>> _standardProvidersPerInstanceType;
    };

    template <class I, class T>
    static I* As(T* object) {
        if constexpr (std::is_convertible_v<T*, I*>) return object;
        else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<I*>(object);
        else return nullptr;
    }
    template <class I, class T>
    static std::shared_ptr<I> As(const std::shared_ptr<T>& object) {
        if constexpr (std::is_convertible_v<T*, I*>) return object;
        else if constexpr (std::is_polymorphic_v<T>) return std::dynamic_pointer_cast<I>(object);
        else return nullptr;
    }

    template <class C>
    std::shared_ptr<C> CreateDependency(const std::type_info* containerContract, const InjectAttribute* info) {
        const auto provider = _providers.Retrieve<C>();
        if (!provider) return nullptr;
        std::shared_ptr<C> instance;
        if (provider->Create(containerContract, info, instance) && instance) {
            Inject(instance);
            OnInstanceGenerated({As<IWaitForFrameworkInitialization>(instance), As<IWaitForFrameworkDestruction>(instance)});
        }
        return instance;
    }

    template <class X>
    void FillProperty(std::shared_ptr<X>& property, const std::type_info& owner, const InjectAttribute& attribute) {
        if constexpr (std::is_same_v<X, IContainer>) {
            WarnContainerInjected();
            property = shared_from_this();
        } else if (auto resolved = CreateDependency<X>(&owner, &attribute)) {
            property = std::move(resolved);
        }
    }
    template <class X>
    void FillProperty(DataStructures::WeakReference<X>& property, const std::type_info& owner,
                      const InjectAttribute& attribute) {
        if (auto resolved = CreateDependency<X>(&owner, &attribute)) property = DataStructures::WeakReference<X>(resolved);
    }

    template <class Tuple, std::size_t... I>
    void ResolveLastToFirst(Tuple& arguments, const std::type_info* contract, std::index_sequence<I...>) {
        constexpr std::size_t last = sizeof...(I) - 1;
        ((std::get<last - I>(arguments) =
              CreateDependency<typename std::tuple_element_t<last - I, Tuple>::element_type>(contract, nullptr)),
         ...);
    }

    void InjectInto(IInjectable* injectable, IInitialize* initialize);
    const std::vector<InjectProperty>& PropertiesOf(const IInjectable& injectable);
    static void WarnContainerInjected();

    std::unordered_map<std::type_index, std::vector<InjectProperty>> _cachedProperties;
    ProviderContainer _providers;
};

template <class C, class M>
void InjectDeclaration::Declare(M C::*property, bool isPrivate, std::string name) {
    _properties.push_back({&typeid(C), isPrivate, {std::move(name)},
                           [property](Container& container, IInjectable& object, const InjectProperty& info) {
                               container.FillProperty(dynamic_cast<C&>(object).*property, typeid(object),
                                                      info.attribute);
                           }});
}
template <class C, class M>
void InjectDeclaration::Private(M C::*property, std::string name) { Declare(property, true, std::move(name)); }
template <class C, class M>
void InjectDeclaration::Protected(M C::*property, std::string name) { Declare(property, false, std::move(name)); }
template <class C, class M>
void InjectDeclaration::Public(M C::*property, std::string name) { Declare(property, false, std::move(name)); }

} // namespace Com::Ombrix::Core
