/*
 * Parses admin messages and keeps only those whose type the client knows.
 */
#include "webservice/message/AdminMessage.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <algorithm>
#include <array>

namespace Com::Ombrix::WebService::Message {

bool IsKnownMessageType(int value) {
    // Has to match the MessageType enumerators: a value added there but not here would still be
    // dropped from lists.
    static constexpr std::array known{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 39};
    return std::find(known.begin(), known.end(), value) != known.end();
}

AdminMessage::AdminMessage(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    CreditType = static_cast<Message::CreditType>(JsonRecord::Int(object, "creditType"));
    Amount = JsonRecord::Int(object, "amount");
    // The cast accepts any int because the enumeration's underlying type is fixed; the list does
    // the filtering afterwards.
    Type = static_cast<MessageType>(JsonRecord::Int(object, "messageType"));
    FriendId = object.contains("friendId") ? JsonRecord::Int(object, "friendId") : -1;
}

AdminMessageList::AdminMessageList(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    for (const auto& element : data) {
        AdminMessage message(element);
        // Type 11 is skipped and the rest are kept, whereas a malformed element throws and loses
        // the whole list.
        if (IsKnownMessageType(static_cast<int>(message.Type))) Messages.push_back(message);
    }
}

} // namespace Com::Ombrix::WebService::Message
