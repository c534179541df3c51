#pragma once

#include <string>
#include <typeinfo>

namespace Com::Ombrix::Utils {

// The readable, fully qualified name of a type ("Com::Ombrix::Core::Container").
std::string TypeName(const std::type_info& type);

} // namespace Com::Ombrix::Utils
