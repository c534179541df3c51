#pragma once

#include "platform/base/Hash.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Base {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view text);  // of its UTF-8 bytes

// Nothing for text that is not well-formed padded Base64 (blanks between groups are allowed).
std::optional<Bytes> Base64Decode(std::string_view text);

} // namespace Base
