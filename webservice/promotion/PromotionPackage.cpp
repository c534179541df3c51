/*
 * Builds offer records from the JSON of a promotion reply, checking each value as it is read. The
 * list constructor makes one package per array element, and each package reads its own keys
 * through JsonRecord or the two stricter helpers. Errors are thrown, so a caller gets a complete
 * list or none.
 */
#include "webservice/promotion/PromotionPackage.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Promotion {

namespace {

// Text or null, nothing else.
std::string TextOrNull(const nlohmann::json& object, const char* key) {
    const auto& value = JsonRecord::Required(object, key);
    // A null link becomes an empty text, while a number is refused here rather than converted.
    if (value.is_null()) return {};
    if (!value.is_string()) throw Base::RecordError::WrongKind(key, "a text");
    return value.get<std::string>();
}

// Never null; a number is taken as its decimal text.
std::string ProductId(const nlohmann::json& object, const char* key) {
    const auto& value = JsonRecord::Required(object, key);
    // Null is turned away before the conversion, because this text is what the store purchase is
    // started with.
    if (value.is_null()) throw Base::RecordError::WrongKind(key, "a text");
    return JsonRecord::ToText(value, key);
}

} // namespace

PromotionPackage::PromotionPackage(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Rate = JsonRecord::Int(object, "rate");
    Title = JsonRecord::Text(object, "title");
    Description = JsonRecord::Text(object, "description");
    Image = JsonRecord::Text(object, "image");
    DisplayType = JsonRecord::Int(object, "displayType");
    Location = JsonRecord::Text(object, "location");
    RemainTime = JsonRecord::Long(object, "remainTime");
    Link = TextOrNull(object, "link");
    Credit = JsonRecord::Int(object, "credit");
    Total = JsonRecord::Int(object, "total");
    Price = JsonRecord::Float(object, "price");
    PackageId = ProductId(object, "packageId");
}

PromotionListData::PromotionListData(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the reply's data is not a list");
    Items.reserve(data.size());
    // One unreadable offer throws out of the loop and so rejects the whole reply, including the
    // offers already read.
    for (const auto& item : data) Items.emplace_back(item);
}

} // namespace Com::Ombrix::WebService::Promotion
