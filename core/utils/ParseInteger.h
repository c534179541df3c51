#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Com::Ombrix::Utils::Detail {

// A decimal integer with blanks around it and a leading sign allowed; nothing for anything else
// or a value out of range.
std::optional<std::int64_t> ParseInt64(std::string_view text);

} // namespace Com::Ombrix::Utils::Detail
