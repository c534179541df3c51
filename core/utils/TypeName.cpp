/*
 * Demangles a type's runtime name through the C++ ABI, falling back to the raw name on failure.
 */
#include "core/utils/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Com::Ombrix::Utils {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so it must go back through free, not delete.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace Com::Ombrix::Utils
