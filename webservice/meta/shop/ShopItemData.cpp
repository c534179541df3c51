/*
 * Reads the shop's packages out of the reply's JSON, throwing on a malformed reply; one bad
 * package therefore rejects the whole list.
 */
#include "webservice/meta/shop/ShopItemData.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Shop {
namespace {

// A missing key and a value of the wrong kind throw, but an explicit null counts as 0. Whole
// numbers pass too, so 5 reads as 5.0.
float RequiredFloat(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    if (found->is_null()) return 0;
    if (!found->is_number()) throw Base::RecordError::WrongKind(key, "a number");
    return found->get<float>();
}

} // namespace

ShopItemData::ShopItemData(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Credit = JsonRecord::Int(object, "credit");
    Price = RequiredFloat(object, "price");
    Currency = JsonRecord::Text(object, "currency");
    Image = JsonRecord::Text(object, "image");
    Link = JsonRecord::Text(object, "link");
    PackageId = JsonRecord::Text(object, "packageId");
}

ShopItemList::ShopItemList(const nlohmann::json& data) {
    // Checked first because iterating a JSON object would walk its values as if they were
    // packages.
    if (!data.is_array()) throw Base::RecordError("the reply's data is not a list");
    Items.reserve(data.size());
    for (const auto& item : data) Items.emplace_back(item);
}

} // namespace Com::Ombrix::WebService::Shop
