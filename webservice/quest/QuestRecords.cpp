/*
 * Turns the JSON data of the quest replies into typed records. The list records pass their array
 * to ReadList, which builds one record per element through that record's own constructor, and the
 * single records read their object directly. A record is therefore either completely read or, when
 * reading throws, not created at all.
 */
#include "webservice/quest/QuestRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <limits>

namespace Com::Ombrix::WebService::Quest {

namespace {

// An empty array gives an empty list, while null or an object throws. An element that throws ends
// the whole read, so a caller never receives a shortened list: with three elements and a bad
// second one, there is no result.
template <class Record>
std::vector<Record> ReadList(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the reply's data is not a list");
    std::vector<Record> records;
    records.reserve(data.size());
    for (const auto& element : data) records.emplace_back(element);
    return records;
}

} // namespace

Quest::Quest(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    DisplayType = JsonRecord::Int(object, "displayType");
    RequiredGame = JsonRecord::Int(object, "requiredGame");
    Game = JsonRecord::Int(object, "game");
    Reward = JsonRecord::Int(object, "reward");
    RemainTime = JsonRecord::Long(object, "remainTime");
    HasRewarded = JsonRecord::Bool(object, "hasRewarded");
    Title = JsonRecord::Text(object, "title");
}

QuestBoostItem::QuestBoostItem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    PackageId = JsonRecord::Text(object, "packageId");
    Price = JsonRecord::Float(object, "price");
    ExpireSecond = JsonRecord::Int(object, "expireSecond");
    Ratio = JsonRecord::Float(object, "ratio");
    Link = JsonRecord::Text(object, "link");
}

QuestList::QuestList(const nlohmann::json& data) : Items(ReadList<Quest>(data)) {}

QuestBoostItemList::QuestBoostItemList(const nlohmann::json& data) : Items(ReadList<QuestBoostItem>(data)) {}

QuestBoostTime::QuestBoostTime(const nlohmann::json& data) : RemainTime(JsonRecord::Long(JsonRecord::Object(data), "remainTime")) {}

QuestStatistic::QuestStatistic(const nlohmann::json& data) : Earned(JsonRecord::Int(JsonRecord::Object(data), "earned")) {}

} // namespace Com::Ombrix::WebService::Quest
