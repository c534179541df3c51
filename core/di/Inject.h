#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Com::Ombrix::Core {

class Container;
class IInjectable;

// What marks a property for injection; the name is read only by NamedProvider.
struct InjectAttribute {
    std::string name;
};

// One Inject property of a class: its declaring class, whether it is private there, its attribute,
// and how to fill it on an object.
struct InjectProperty {
    const std::type_info* declaringType;
    bool isPrivate;
    InjectAttribute attribute;
    std::function<void(Container&, IInjectable&, const InjectProperty&)> fill;
};

// The list a class gives of its Inject properties, in the order they are filled. A property is
// a std::shared_ptr of its contract, a DataStructures::WeakReference of it, or a
// std::shared_ptr<IContainer>. As with reflection, a private property of a base class is not
// filled on an object of a derived class; a protected or public one is.
//
// The templates are defined in core/di/Container.h: include it where DeclareInject is defined.
class InjectDeclaration {
public:
    template <class C, class M> void Private(M C::*property, std::string name = {});
    template <class C, class M> void Protected(M C::*property, std::string name = {});
    template <class C, class M> void Public(M C::*property, std::string name = {});

    const std::vector<InjectProperty>& Properties() const { return _properties; }

private:
    template <class C, class M> void Declare(M C::*property, bool isPrivate, std::string name);
    std::vector<InjectProperty> _properties;
};

// A class with Inject properties. DeclareInject lists them once; the container reads it on the
// first object of each run-time class and keeps the answer, so it must not depend on the object.
// A derived class calls its base's DeclareInject first, then adds its own.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void DeclareInject(InjectDeclaration& inject) const = 0;
};

// Called on an object right after its properties were injected.
class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void OnDependenciesInjected() = 0;
};

} // namespace Com::Ombrix::Core
