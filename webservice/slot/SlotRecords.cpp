#include "webservice/slot/SlotRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Slot {

namespace {

// A null list reads as empty, as a null scalar reads as 0.
std::vector<int> IntList(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    std::vector<int> values;
    if (found->is_null()) return values;
    if (!found->is_array()) throw Base::RecordError::WrongKind(key, "a list");
    values.reserve(found->size());
    for (const auto& element : *found) values.push_back(JsonRecord::ToInt(element, key));
    return values;
}

} // namespace

SlotItem::SlotItem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Prices = IntList(object, "price");
    Turn = IntList(object, "turn");
}

SlotResult::SlotResult(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    FirstReel = JsonRecord::Int(object, "firstReel");
    SecondReel = JsonRecord::Int(object, "secondReel");
    ThirdReel = JsonRecord::Int(object, "thirdReel");
    Reward = JsonRecord::Int(object, "reward");
}

SlotStats::SlotStats(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Spent = JsonRecord::Int(object, "spent");
    Earned = JsonRecord::Int(object, "earned");
}

} // namespace Com::Ombrix::WebService::Slot
