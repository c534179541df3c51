#pragma once

#include <string>

namespace Base {

// A new random (version 4) GUID written in "N" form: 32 lower-case hexadecimal digits, no hyphens.
std::string NewGuidN();

} // namespace Base
