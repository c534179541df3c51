#pragma once

#include <string>

namespace Com::Ombrix::Utils::Detail {

// The current locale's text of a translation key; a key without text reads as itself.
std::string Translate(const std::string& key);

} // namespace Com::Ombrix::Utils::Detail
