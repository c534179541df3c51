/*
 * Runs the type-independent part of injection: it fills an object's declared properties, then
 * tells the object that its dependencies are in place. The property list is worked out once per
 * runtime type and cached.
 */
#include "core/di/Container.h"

#include "core/systemutility/Console.h"
#include "core/utils/TypeName.h"

#include <exception>
#include <stdexcept>

namespace Com::Ombrix::Core {

void Container::InjectInto(IInjectable* injectable, IInitialize* initialize) {
    if (injectable) {
        // Filling a property may resolve and inject further objects, adding cache entries during
        // this loop; references to unordered_map elements survive that.
        for (const InjectProperty& property : PropertiesOf(*injectable)) property.fill(*this, *injectable, property);
    }
    if (!initialize) return;
    // A failure here is logged with the type's name and the original exception nested, and the
    // object stays in use.
    try {
        initialize->OnDependenciesInjected();
    } catch (...) {
        try {
            std::throw_with_nested(
                std::runtime_error("OnDependenciesInjected Crashes inside " + Utils::TypeName(typeid(*initialize))));
        } catch (const std::exception& e) {
            SystemUtility::Console::LogException(e);
        }
    }
}

const std::vector<InjectProperty>& Container::PropertiesOf(const IInjectable& injectable) {
    const std::type_info& type = typeid(injectable);
    const auto cached = _cachedProperties.find(type);
    if (cached != _cachedProperties.end()) return cached->second;
    // Only the first object of a type is asked, so its declaration must suit every later one.
    InjectDeclaration declaration;
    injectable.DeclareInject(declaration);
    std::vector<InjectProperty> found;
    for (const InjectProperty& property : declaration.Properties()) {
        // What reflection finds: every property of the class itself, and the non-private ones of its bases.
        if (!property.isPrivate || *property.declaringType == type) found.push_back(property);
    }
    return _cachedProperties.emplace(type, std::move(found)).first->second;
}

void Container::WarnContainerInjected() {
    SystemUtility::Console::LogWarning("Inject containers automatically is considered a design error");
}

} // namespace Com::Ombrix::Core
