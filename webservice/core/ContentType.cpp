/*
 * Supplies the converters for plain values and runs whichever converter a ContentType carries,
 * with JsonRecord doing the kind checks.
 */
#include "webservice/core/ContentType.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <string>

namespace Com::Ombrix::WebService {

namespace {

std::any ToInteger(const nlohmann::json& data) { return JsonRecord::ToInt(data, "data"); }

std::any ToText(const nlohmann::json& data) {
    // An empty any, where JsonRecord::ToText would give an empty string, so DataAs finds no text.
    if (data.is_null()) return {};
    return JsonRecord::ToText(data, "data");
}

} // namespace

ContentType ContentType::Integer() { return ContentType(&ToInteger); }

ContentType ContentType::Text() { return ContentType(&ToText); }

std::any ContentType::Convert(const nlohmann::json& data) const {
    if (!_convert) throw Base::RecordError("no reply type was given");
    return _convert(data);
}

} // namespace Com::Ombrix::WebService
