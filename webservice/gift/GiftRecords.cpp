/*
 * Builds the gift records from a reply's JSON payload. Each constructor first obtains the payload
 * as an object through JsonRecord and then reads fixed keys by type. When a read throws,
 * construction ends there, so no half-filled record reaches a caller.
 */
#include "webservice/gift/GiftRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Gift {

GiftInfo::GiftInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    // Numbers are taken as sent: a counter is not compared with its limit here.
    SendLimit = JsonRecord::Int(object, "sendLimit");
    ReceiveLimit = JsonRecord::Int(object, "receiveLimit");
    SentCounter = JsonRecord::Int(object, "sentCounter");
    ReceivedCounter = JsonRecord::Int(object, "receivedCounter");
    // GiftManager appends both lists to its own, so order and repeats carry over.
    SentToIds = JsonRecord::IntList(object, "sentToIds");
    ReceiveFromIds = JsonRecord::IntList(object, "receiveFromIds");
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
    AccountIds = JsonRecord::IntList(object, "accountIds");
}

} // namespace Com::Ombrix::WebService::Gift
