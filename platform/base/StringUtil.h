#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Base {

// Without the white space (Unicode's, not only ASCII's) at both ends.
std::string Trim(std::string_view text);
// Every part between separators, empty parts kept ("1;;3" gives "1", "", "3"; "" gives one empty part).
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> parts, std::string_view separator);
// Every occurrence of `from` replaced, scanning left to right; an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Unicode simple case mapping, character by character.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace Base
