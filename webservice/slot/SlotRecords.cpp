/*
 * Builds the slot records from the JSON data of the server's replies, reading each field by its
 * key from the object that JsonRecord::Object returns.
 */
#include "webservice/slot/SlotRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Slot {

SlotItem::SlotItem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Prices = JsonRecord::IntList(object, "price");
    Turn = JsonRecord::IntList(object, "turn");
}

// SlotManager::Buy calls this inside a try block: a missing reel or reward key throws, so the spin
// counts as refused and no half-filled result reaches a listener.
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
