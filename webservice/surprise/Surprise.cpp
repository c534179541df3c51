/*
 * Builds surprise items and their list from JSON, throwing on data it cannot read.
 */
#include "webservice/surprise/Surprise.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Surprise {

namespace {

// Unlike JsonRecord::Text, a number is no picture path.
std::string ImagePath(const nlohmann::json& object) {
    const auto found = object.find("image");
    if (found == object.end()) throw Base::RecordError::MissingKey("image");
    if (found->is_null()) return {};
    if (!found->is_string()) throw Base::RecordError::WrongKind("image", "a text");
    return found->get<std::string>();
}

} // namespace

// Members are initialized in the order they are declared, so Id comes first and JsonRecord::Object
// has run on the data before Price and Image read from it. Keep Id first in the class.
Surprise::Surprise(const nlohmann::json& data)
    : Id(JsonRecord::Int(JsonRecord::Object(data), "id")),
      Price(JsonRecord::Int(data, "price")),
      Image(ImagePath(data)) {}

SurpriseItemList::SurpriseItemList(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the surprise item list is not a list");
    Surprises.reserve(data.size());
    // One unreadable element throws out of the loop, so the whole list fails rather than arriving
    // with items missing.
    for (const auto& element : data) Surprises.emplace_back(element);
}

} // namespace Com::Ombrix::WebService::Surprise
