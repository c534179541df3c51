#pragma once

#include <any>
#include <string>

namespace Com::Ombrix::View::Popup {

// A value of a popup's data table as the text it shows: texts as they stand, numbers and flags
// written out, anything else empty.
std::string AsText(const std::any& value);

} // namespace Com::Ombrix::View::Popup
