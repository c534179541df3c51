/*
 * Indexes the modules under their concrete types, which lets Get find an exact match before it
 * tries casts. A null or duplicate module stops construction.
 */
#include "webservice/core/WSModuleManager.h"

#include "core/utils/TypeName.h"

#include <stdexcept>

namespace Com::Ombrix::WebService {

WSModuleManager::WSModuleManager(std::vector<std::shared_ptr<IWSModule>> modules) : _modules(std::move(modules)) {
    for (const auto& module : _modules) {
        if (!module) throw std::invalid_argument("WSModuleManager: no module");
        // Through a reference to a polymorphic object, typeid gives the concrete class, not
        // IWSModule.
        const IWSModule& object = *module;
        const std::type_index type = typeid(object);
        for (const auto& entry : _modulesDictionary)
            if (entry.first == type)
                throw std::invalid_argument("WSModuleManager: two modules of type " + Utils::TypeName(typeid(object)));
        _modulesDictionary.emplace_back(type, module);
    }
}

} // namespace Com::Ombrix::WebService
