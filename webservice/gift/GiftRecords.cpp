#include "webservice/gift/GiftRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Gift {

namespace {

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

GiftInfo::GiftInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    SendLimit = JsonRecord::Int(object, "sendLimit");
    ReceiveLimit = JsonRecord::Int(object, "receiveLimit");
    SentCounter = JsonRecord::Int(object, "sentCounter");
    ReceivedCounter = JsonRecord::Int(object, "receivedCounter");
    SentToIds = IntList(object, "sentToIds");
    ReceiveFromIds = IntList(object, "receiveFromIds");
}

GiftStatistic::GiftStatistic(const nlohmann::json& data) : Earned(JsonRecord::Int(JsonRecord::Object(data), "earned")) {}

GiftLimit::GiftLimit(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Total = JsonRecord::Int(object, "total");
    Limit = JsonRecord::Int(object, "limit");
    RemainItems = JsonRecord::Int(object, "remainItems");
    CanSend = JsonRecord::Bool(object, "canSend");
}

GiftSent::GiftSent(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Offset = JsonRecord::Int(object, "offset");
    Total = JsonRecord::Int(object, "total");
    AccountIds = IntList(object, "accountIds");
}

} // namespace Com::Ombrix::WebService::Gift
