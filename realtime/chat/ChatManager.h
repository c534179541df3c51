#pragma once

#include "platform/base/Event.h"
#include "realtime/chat/ChatRecords.h"
#include "realtime/module/SfsRequestableModule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::Smartfox::Chat {

// The command numbers of the prefix "c".
enum class ChatCommand : std::int32_t {
    InGameMessage = 1,
    Leave = 3,
    Message = 4,
    Ban = 5,
    Join = 6,
    UpdateStat = 7,
    UnlockChat = 8,
    Warn = 10,
    MuteGlobal = 16,
};

// The chat over the game server: the messenger's public room (its users and last public and
// administrator lines), private conversations, and the short messages of the card table; with the
// server's moderation (ban, warning, the lock of the public chat for new players, mute). Lines and
// table messages from accounts on the REST block list are dropped. Requests are fire-and-forget;
// every event is raised synchronously with the module as sender.
class ChatManager final : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "c";
    // Public and administrator lines kept.
    static constexpr int MAX_MESSAGE = 20;

    Base::Event<BanChatArgs> BanHandler;
    Base::Event<> WarnHandler;
    // After IsLockChat is set.
    Base::Event<UpdateStatArgs> UpdateStatHandler;
    Base::Event<RoomEventArgs> RoomLeaveHandler;
    // A table message from an account that is not blocked, or a local tip.
    Base::Event<InGameMessageEventArgs> NotificationInGameMessageHandler;
    Base::Event<> PublicMessageHandler;
    // The join answer's history ended with a public or administrator line.
    Base::Event<> JoinPublicChatHandler;
    // Also when a waiting account was added again and the count stayed.
    Base::Event<ChatUserEventArgs> WaitingChatUsersChangeHandler;
    Base::Event<JoinPrivateChatArgs> JoinPrivateChatHandler;
    Base::Event<PrivateMessageUpdatedArgs> PrivateMessageUpdatedHandler;
    // For every user reported present in the room, friends included.
    Base::Event<JoinGlobalChatArgs> JoinGlobalChat;
    Base::Event<> ChatUnlockHandle;

    // The public chat is locked for the player; private chat stays open.
    bool IsLockChat = false;
    // The current private partner; 0 (at creation) and -1 (after Dispose, or when no partner is
    // left) mean none.
    int PrivateChatUser = 0;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    // The offline users and IsLockChat stay.
    void Dispose() override;

    // Requests.
    void SendInGameMessage(const std::string& message);
    void SendInGameMessage(int sentenceId);
    // The messenger closes: drops the room and the strangers' conversations, then tells the server.
    void Leave();
    // toId -1 sends to the public room. The player's own line appears only when the server echoes
    // it. False when nothing was sent (no connection).
    bool SendMessage(const std::string& message, int toId);
    void Join();
    void RequestChatStat();
    // Reports the account's chat behaviour.
    void Warn(int accountId);

    // Local operations; nothing is sent.
    void JoinPrivateChat(int accountId);
    void RemoveWaitingChatUsers(int accountId);
    void RemoveAllIncomingChat();
    // A stranger present in the room; friends there answer false.
    bool InGlobalChat(int accountId) const;
    // Among the friends, then the room, then the users met before.
    std::optional<ChatUser> FindChatUser(int accountId) const;
    std::shared_ptr<Conversation> FindConversation(int accountId) const;
    // Adds the users not yet known as friends; the room is left as it is.
    void AddFriendsChatUser(const std::vector<ChatUser>& users);
    // A new friend: leaves the room's strangers.
    void AddFriendsChatUser(const ChatUser& user);
    void RemoveFriendsChatUser(int accountId);
    // As if the seat had sent a free text.
    void ShowTip(int playerId, const std::string& message);

    // The public and administrator lines, oldest first.
    const std::vector<ChatMessage>& Messages() const { return _messages; }
    // A copy: the accounts with unread private lines, in order of first arrival.
    std::vector<int> WaitingChatUsers() const { return _incomingChat; }

private:
    void HandleInGameMessage(const Platform::Realtime::ParamObject& param);
    void HandleRoomLeave(const Platform::Realtime::ParamObject& param);
    void ParseChatMessage(const Platform::Realtime::ParamObject& param);
    void HandleJoin(const Platform::Realtime::ParamObject& param);
    void HandleAdminChat(const ChatMessage& message);
    void AppendPublic(const ChatMessage& message);
    struct Filed {
        int partner;
        int unread;
    };
    // Files a private line under its partner, whom it makes the current one.
    Filed FilePrivateMessage(const ChatMessage& message);
    void CheckWaitingUsers(int accountId);
    void AddGlobalChatUser(const ChatUser& user);
    void AddOfflineUser(const ChatUser& user);
    bool IsFriend(int accountId) const { return _friendChatUser.contains(accountId); }

    // Looked up at each use: the REST data is not copied.
    static int SelfId();
    static bool IsBlocked(int accountId);

    std::unordered_map<int, std::shared_ptr<Conversation>> _conversations;
    std::unordered_map<int, ChatUser> _chatGlobalChatUsers;
    std::unordered_map<int, ChatUser> _friendChatUser;
    std::unordered_map<int, ChatUser> _offlineChatUser;
    std::vector<ChatMessage> _messages;
    std::vector<int> _incomingChat;
    std::uint64_t _serial = 0;
};

} // namespace Com::Ombrix::Smartfox::Chat
