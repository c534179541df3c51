#include "webservice/totem/Totem.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Totem {

namespace {

std::int64_t Long(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    if (found->is_null()) return 0;
    if (!found->is_number_integer() || (found->is_number_unsigned() && found->get<std::uint64_t>() > INT64_MAX))
        throw Base::RecordError::WrongKind(key, "a 64-bit int");
    return found->get<std::int64_t>();
}

} // namespace

Totem::Totem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Value = JsonRecord::Int(object, "value");
    RemainTime = Long(object, "remainTime");
    IsSpecial = object.contains("isSpecial") && JsonRecord::Bool(object, "isSpecial");
}

TotemStatistics::TotemStatistics(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    TotalView = JsonRecord::Int(object, "totalView");
    CurrentView = JsonRecord::Int(object, "currentView");
    Earned = JsonRecord::Int(object, "earned");
}

} // namespace Com::Ombrix::WebService::Totem
