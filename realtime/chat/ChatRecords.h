#pragma once

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Com::Ombrix::Smartfox::Chat {

// The records of the chat messages; a required key that is missing or of another type throws
// Base::RecordError.

// One chat line: public, private or from the administrator.
struct ChatMessage {
    explicit ChatMessage(const Platform::Realtime::ParamObject& param);

    // -1: an administrator line.
    int FromId;
    // -1: a public line.
    int ToId;
    // 0 for a line typed by a player; a ChatCommand code marks an administrator line (Ban and Warn
    // name the player concerned in Name).
    int Command;
    std::string Name;
    std::string Message;
    // Given by the module when it keeps the line, unique for the run, so views can tell a line they
    // show from an equal one; 0 until kept.
    std::uint64_t Serial = 0;

    bool IsAdmin() const { return FromId == -1; }
    bool IsPublic() const { return ToId == -1; }
};

// A chat participant.
struct ChatUser {
    // From a user object of the room; Avatar stays empty. The name is the display name
    // (NameUtils::CheckName).
    explicit ChatUser(const Platform::Realtime::ParamObject& param);
    // From a REST friend record, whose name is already the display name.
    ChatUser(int accountId, std::string name, std::string avatar, std::string facebookId, int gender);

    int AccountId;
    int Gender;
    std::string Avatar;
    std::string Name;
    // The social-network id; empty when the account has none.
    std::string FacebookId;
};

// The sender of a history line, as the history carries it; the name is the display name.
struct OfflineUser {
    explicit OfflineUser(const Platform::Realtime::ParamObject& param);

    int AccountId;
    std::string Name;
    std::string Avatar;
    std::string FacebookId;
    int Gender;

    ChatUser ToChatUser() const { return ChatUser(AccountId, Name, Avatar, FacebookId, Gender); }
};

// The private conversation with one account, oldest line first.
class Conversation {
public:
    // Counts every line as unread, the player's own echoed lines included.
    void AddMessage(ChatMessage message);
    void MarkMessageAsRead() { Unread = 0; }
    const std::vector<ChatMessage>& Messages() const { return _messages; }

    int Unread = 0;

private:
    std::vector<ChatMessage> _messages;
};

// A message at the card table, addressed by seat.
struct InGameChatMessage {
    explicit InGameChatMessage(const Platform::Realtime::ParamObject& param);
    InGameChatMessage(int playerId, std::string message);
    InGameChatMessage(int playerId, std::string message, int sentenceId);

    // 0 when the server did not name the account.
    int AccountId = 0;
    std::string Message;
    // The sender's seat player id on the game server.
    int PlayerId = 0;
    // -1: a free text; otherwise the id of a preset sentence (WebService::Chat::ChatManager::GetContent).
    int SentenceId = -1;
};

struct UpdateStatMessage {
    explicit UpdateStatMessage(const Platform::Realtime::ParamObject& param);
    int WonGame;
    int NeededGame;
};

struct BanMessage {
    explicit BanMessage(const Platform::Realtime::ParamObject& param);
    // Seconds.
    int RemainTime;
};

struct RoomEventArgs : Base::EventArgs {
    explicit RoomEventArgs(int accountId) : AccountId(accountId) {}
    int AccountId;
};

struct ChatUserEventArgs : Base::EventArgs {
    explicit ChatUserEventArgs(int waitingChatUser) : WaitingChatUser(waitingChatUser) {}
    // How many accounts wait with unread private lines.
    int WaitingChatUser;
};

struct InGameMessageEventArgs : Base::EventArgs {
    InGameMessageEventArgs(int playerId, int sentenceId, std::string message)
        : SentenceId(sentenceId), PlayerId(playerId), Message(std::move(message)) {}
    int SentenceId;
    int PlayerId;
    std::string Message;
};

struct JoinPrivateChatArgs : Base::EventArgs {
    explicit JoinPrivateChatArgs(int accountId) : AccountId(accountId) {}
    int AccountId;
};

struct BanChatArgs : Base::EventArgs {
    explicit BanChatArgs(int remainTime) : RemainTime(remainTime) {}
    int RemainTime;
};

struct UpdateStatArgs : Base::EventArgs {
    UpdateStatArgs(int wonGame, int neededGame) : WonGame(wonGame), NeededGame(neededGame) {}
    int WonGame;
    int NeededGame;
};

struct PrivateMessageUpdatedArgs : Base::EventArgs {
    PrivateMessageUpdatedArgs(int accountId, int unread) : AccountId(accountId), Unread(unread) {}
    // The partner.
    int AccountId;
    int Unread;
};

struct JoinGlobalChatArgs : Base::EventArgs {
    explicit JoinGlobalChatArgs(int accountId) : AccountId(accountId) {}
    int AccountId;
};

} // namespace Com::Ombrix::Smartfox::Chat
