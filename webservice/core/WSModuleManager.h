#pragma once

#include "webservice/core/IWSModule.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Com::Ombrix::WebService {

// The registry of the REST modules, in registration order.
class WSModuleManager {
public:
    // Two modules of one type throw std::invalid_argument.
    explicit WSModuleManager(std::vector<std::shared_ptr<IWSModule>> modules);

    const std::vector<std::shared_ptr<IWSModule>>& Modules() const { return _modules; }

    // The module of exactly type T, else the first of type T in registration order, which is then
    // remembered under T; null when none is a T.
    template <class T>
    std::shared_ptr<T> Get() {
        for (const auto& [type, module] : _modulesDictionary)
            if (type == typeid(T)) return std::dynamic_pointer_cast<T>(module);
        for (std::size_t i = 0; i < _modulesDictionary.size(); ++i) {
            if (auto found = std::dynamic_pointer_cast<T>(_modulesDictionary[i].second)) {
                _modulesDictionary.emplace_back(typeid(T), _modulesDictionary[i].second);
                return found;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<IWSModule>> _modules;
    // In insertion order: the modules under their own types, then the entries lookups added.
    std::vector<std::pair<std::type_index, std::shared_ptr<IWSModule>>> _modulesDictionary;
};

} // namespace Com::Ombrix::WebService
