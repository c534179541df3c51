/*
 * Parses the shop replies into records, throwing RecordError when the item payload is neither null
 * nor a list.
 */
#include "webservice/league/item/ItemRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Item {

namespace {

// Only a missing key yields empty text; a value that is present, even null, goes to ToText for
// conversion.
std::string OptionalText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? std::string() : JsonRecord::ToText(*found, key);
}

} // namespace

Item::Item(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Name = OptionalText(object, "name");
    Title = OptionalText(object, "title");
    Description = JsonRecord::Text(object, "description");
    Image = JsonRecord::Text(object, "image");
    Ruby = JsonRecord::Int(object, "ruby");
    HasBought = JsonRecord::Bool(object, "hasBought");
}

ItemList::ItemList(const nlohmann::json& data) {
    if (data.is_null()) return;
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    // Created before the loop so that an empty array gives an empty list, distinct from the none
    // that null leaves.
    Items.emplace();
    // An exception from one element abandons the whole list.
    for (const auto& element : data) Items->emplace_back(element);
}

ItemRemainTime::ItemRemainTime(const nlohmann::json& data)
    : RemainTime(JsonRecord::Int(JsonRecord::Object(data), "remainTime")) {}

} // namespace Com::Ombrix::WebService::Item
