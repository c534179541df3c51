/*
 * Turns the short-keyed parameter objects of chat messages into records, and builds some of the
 * records from values already at hand. Required keys are read while the record is being
 * constructed, so an unreadable message throws and leaves no half-filled record behind. The
 * optional numbers fall back to the default written beside their key.
 */
#include "realtime/chat/ChatRecords.h"

#include "core/utils/NameUtils.h"
#include "platform/realtime/ParamRead.h"

namespace Com::Ombrix::Smartfox::Chat {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;
using Utils::NameUtils;

ChatMessage::ChatMessage(const ParamObject& param)
    : FromId(OptionalInt(param, "fr", -1)),
      ToId(OptionalInt(param, "to", -1)),
      Command(RequiredInt(param, "c")),
      Name(RequiredText(param, "n")),
      Message(RequiredText(param, "m")) {}

// CheckName uses the member AccountId, so AccountId must stay declared before Name in the struct:
// members are initialised in declaration order, whatever order is written here.
ChatUser::ChatUser(const ParamObject& param)
    : AccountId(RequiredInt(param, "a")),
      Gender(RequiredByte(param, "g")),
      Name(NameUtils::CheckName(RequiredText(param, "n"), AccountId)),
      FacebookId(OptionalText(param, "f")) {}

ChatUser::ChatUser(int accountId, std::string name, std::string avatar, std::string facebookId, int gender)
    : AccountId(accountId),
      Gender(gender),
      Avatar(std::move(avatar)),
      Name(std::move(name)),
      FacebookId(std::move(facebookId)) {}

// Avatar is not read, so ToChatUser passes on an empty one unless it has been set in between.
OfflineUser::OfflineUser(const ParamObject& param)
    : AccountId(RequiredInt(param, "a")),
      Name(NameUtils::CheckName(RequiredText(param, "n"), AccountId)),
      FacebookId(OptionalText(param, "f")),
      Gender(RequiredByte(param, "g")) {}

void Conversation::AddMessage(ChatMessage message) {
    _messages.push_back(std::move(message));
    ++Unread;
}

InGameChatMessage::InGameChatMessage(const ParamObject& param)
    : AccountId(OptionalInt(param, "i", 0)),
      Message(RequiredText(param, "m")),
      PlayerId(RequiredByte(param, "fr")),
      SentenceId(OptionalInt(param, "si", -1)) {}

// AccountId keeps its default 0 and SentenceId its -1, which marks a free text.
InGameChatMessage::InGameChatMessage(int playerId, std::string message)
    : Message(std::move(message)), PlayerId(playerId) {}

InGameChatMessage::InGameChatMessage(int playerId, std::string message, int sentenceId)
    : Message(std::move(message)), PlayerId(playerId), SentenceId(sentenceId) {}

UpdateStatMessage::UpdateStatMessage(const ParamObject& param)
    : WonGame(RequiredInt(param, "w")), NeededGame(RequiredInt(param, "t")) {}

BanMessage::BanMessage(const ParamObject& param) : RemainTime(RequiredInt(param, "t")) {}

} // namespace Com::Ombrix::Smartfox::Chat
