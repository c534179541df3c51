/*
 * Builds the two application records from reply JSON. A switch of the wrong kind counts as off, an
 * absent number becomes -1, and the popup order is accepted as any JSON value.
 */
#include "webservice/application/ApplicationRecords.h"

#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Application {
namespace {

// Accepts only a JSON integer: true, 1.0 and the text "1" give false, as does a missing key.
bool IsOne(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() && found->get<std::int64_t>() == 1;
}

int OptionalInt(const nlohmann::json& object, const char* key) {
    return object.contains(key) ? JsonRecord::Int(object, key) : -1;
}

// Any value as text: a text as it is, anything else as its JSON.
std::string OptionalAnyText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    // dump() turns an array such as [2,1] into the text [2,1]; a string bypasses it because dump()
    // would add quotes.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace

Settings::Settings(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    EnableSound = IsOne(object, "sound");
    EnableMusic = IsOne(object, "music");
}

AppConfig::AppConfig(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    PopupOrder = OptionalAnyText(object, "popupOrder");
    RateGame = OptionalInt(object, "winsForRating");
    BindSuggestTime = OptionalInt(object, "bindSuggestTime");
}

} // namespace Com::Ombrix::WebService::Application
