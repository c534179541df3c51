#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace Com::Ombrix::WebService::Message {

// The kind of an admin message; the inbox shows "MESSAGE_CONTENT_{value}".
enum class MessageType : int {
    Promotion = 1,
    Maintenance = 2,
    Disconnected = 3,
    Reward = 4,
    Facebook = 5,
    Purchase = 6,
    Quest = 7,
    Challenge = 8,
    CreditTransferred = 9,
    OfferThankYou = 10,
    Warning = 20,
    CompletePenalty = 21,
    ThankReporter = 22,
    SlotRefund = 39,
};

bool IsKnownMessageType(int value);

enum class CreditType : int { Chip = 0, Ruby = 1 };

// One message from the administrators, possibly carrying a credit.
struct AdminMessage {
    explicit AdminMessage(const nlohmann::json& data);

    int Id = 0;
    // As the server sends it, even outside the enumeration.
    Message::CreditType CreditType = Message::CreditType::Chip;
    int Amount = 0;
    MessageType Type = MessageType::Promotion;
    // The player the message is about; -1 when none is named.
    int FriendId = -1;
};

// The "data" of GET message: a list from which messages of unknown types are dropped.
struct AdminMessageList {
    explicit AdminMessageList(const nlohmann::json& data);

    std::vector<AdminMessage> Messages;
};

struct AcceptArgs {
    int MessageId = 0;
};

} // namespace Com::Ombrix::WebService::Message
