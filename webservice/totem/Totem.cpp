/*
 * Reads the free reward's state and its statistics from the JSON data of the replies.
 */
#include "webservice/totem/Totem.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Totem {

Totem::Totem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Value = JsonRecord::Int(object, "value");
    RemainTime = JsonRecord::Long(object, "remainTime");
    // The contains test comes first, so a reply without the key means an ordinary reward, while a
    // present key must still be readable by JsonRecord::Bool.
    IsSpecial = object.contains("isSpecial") && JsonRecord::Bool(object, "isSpecial");
}

TotemStatistics::TotemStatistics(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    TotalView = JsonRecord::Int(object, "totalView");
    CurrentView = JsonRecord::Int(object, "currentView");
    Earned = JsonRecord::Int(object, "earned");
}

} // namespace Com::Ombrix::WebService::Totem
