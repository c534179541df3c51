/*
 * Builds the translation records from parsed JSON, reading the plain fields first and then the
 * collection. A null collection is accepted and leaves the record empty, while one of another kind
 * throws a RecordError.
 */
#include "webservice/translation/TranslationRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Translation {

Translation::Translation(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Name = JsonRecord::Text(object, "name");
    Content = JsonRecord::Text(object, "content");
}

TranslationList::TranslationList(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Revision = JsonRecord::Int(object, "revision");
    Locale = JsonRecord::Text(object, "locale");
    const auto& list = JsonRecord::Required(object, "list");
    if (list.is_null()) return;
    if (!list.is_array()) throw Base::RecordError::WrongKind("list", "an array");
    Contents.reserve(list.size());
    // Each element goes through Translation's constructor; an exception from one of them leaves
    // this constructor too, so no partly filled list reaches a caller.
    for (const auto& element : list) Contents.emplace_back(element);
}

TranslationText::TranslationText(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Revision = JsonRecord::Int(object, "revision");
    Locale = JsonRecord::Text(object, "locale");
    const auto& texts = JsonRecord::Required(object, "data");
    if (texts.is_null()) return;
    if (!texts.is_object()) throw Base::RecordError::WrongKind("data", "an object");
    // The key is passed along with the value, and the map keeps the texts sorted by key, not in
    // reply order.
    for (const auto& [key, value] : texts.items()) Texts[key] = JsonRecord::ToText(value, key.c_str());
}

} // namespace Com::Ombrix::WebService::Translation
