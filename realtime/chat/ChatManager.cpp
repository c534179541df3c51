/*
 * Keeps the messenger's state in step with the server's chat notices and sends the player's chat
 * requests. OnReceivedMessage dispatches the notices; those that carry a record are parsed first,
 * then change the state, then raise events. A user's record sits in the friend, room or offline
 * table and moves between them, so FindChatUser can still name someone who has left. Public lines
 * go to one capped list and private lines to a conversation per partner, with one serial counter
 * across both. Events are synchronous, so handlers see the state exactly as it stands at that
 * point of the method.
 */
#include "realtime/chat/ChatManager.h"

#include "core/global/GlobalManager.h"
#include "platform/base/RecordError.h"
#include "platform/realtime/ParamRead.h"
#include "webservice/account/AccountManager.h"
#include "webservice/block/BlockManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/core/WSManager.h"

#include <algorithm>
#include <utility>

namespace Com::Ombrix::Smartfox::Chat {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;

namespace {

template <class Module>
std::shared_ptr<Module> RestModule() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->GetModule<Module>() : nullptr;
}

// An array can hold a null element; it is reported as a record error under the array's key instead
// of being dereferenced.
const ParamObject& Element(const ParamObjectPtr& element, const std::string& key) {
    if (!element) throw Base::RecordError::WrongKind(key, "array of objects");
    return *element;
}

// A line of the join answer's history, read whole before anything changes.
struct HistoryLine {
    ChatMessage message;
    // Only for a line from a player account.
    std::optional<OfflineUser> sender;
};

} // namespace

int ChatManager::SelfId() {
    const auto account = RestModule<WebService::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    // No account id is negative; -1 matches no sender of a private line.
    return profile ? profile->Id : -1;
}

// Without the REST block module nobody counts as blocked, so lines are let through.
bool ChatManager::IsBlocked(int accountId) {
    const auto blocks = RestModule<WebService::Block::BlockManager>();
    return blocks && blocks->HasBlocked(accountId);
}

void ChatManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    switch (static_cast<ChatCommand>(sfsCommand.Command())) {
        case ChatCommand::InGameMessage: HandleInGameMessage(param); break;
        case ChatCommand::Leave: HandleRoomLeave(param); break;
        case ChatCommand::Message: ParseChatMessage(param); break;
        case ChatCommand::Ban: BanHandler.Raise(this, BanChatArgs(BanMessage(param).RemainTime)); break;
        case ChatCommand::Join: HandleJoin(param); break;
        // The lock is derived by comparison: 3 games won of 5 needed locks the chat, 5 of 5 opens
        // it. It is set before the event so that handlers can read IsLockChat.
        case ChatCommand::UpdateStat: {
            const UpdateStatMessage message(param);
            IsLockChat = message.WonGame < message.NeededGame;
            UpdateStatHandler.Raise(this, UpdateStatArgs(message.WonGame, message.NeededGame));
            break;
        }
        case ChatCommand::UnlockChat: ChatUnlockHandle.Raise(this); break;
        case ChatCommand::Warn: WarnHandler.Raise(this); break;
        case ChatCommand::MuteGlobal: {
            RequireKey(param, "m", ParamType::Bool);
            if (const auto chat = RestModule<WebService::Chat::ChatManager>()) chat->Mute(param.GetBool("m"));
            break;
        }
        default: break;
    }
}

// The waiting list's event is raised while the tables below are still filled, but PrivateChatUser
// is already -1 for its handlers.
void ChatManager::Dispose() {
    PrivateChatUser = -1;
    RemoveAllIncomingChat();
    _chatGlobalChatUsers.clear();
    _friendChatUser.clear();
    _messages.clear();
    _conversations.clear();
}

void ChatManager::HandleInGameMessage(const ParamObject& param) {
    const InGameChatMessage message(param);
    if (IsBlocked(message.AccountId)) return;
    NotificationInGameMessageHandler.Raise(
        this, InGameMessageEventArgs(message.PlayerId, message.SentenceId, message.Message));
}

// An account that is not in the room table is ignored and raises no event. A friend can be in that
// table, because the list form of AddFriendsChatUser leaves the room alone; such a friend keeps
// the conversation, while a stranger's is dropped.
void ChatManager::HandleRoomLeave(const ParamObject& param) {
    RequireKey(param, "a", ParamType::Int);
    const int accountId = param.GetInt("a");
    const auto user = _chatGlobalChatUsers.find(accountId);
    if (user == _chatGlobalChatUsers.end()) return;
    if (!IsFriend(accountId)) _conversations.erase(accountId);
    // Copied because the erase destroys the entry, while the record is still needed for the
    // offline table.
    const ChatUser record = user->second;
    _chatGlobalChatUsers.erase(user);
    AddOfflineUser(record);
    RemoveWaitingChatUsers(accountId);
    RoomLeaveHandler.Raise(this, RoomEventArgs(accountId));
}

// The order of the tests matters: administrator lines are taken before the block list is asked, so
// they cannot be blocked, and blocked senders are dropped before the public and private paths
// divide.
void ChatManager::ParseChatMessage(const ParamObject& param) {
    const ChatMessage message(param);
    if (message.IsAdmin()) return HandleAdminChat(message);
    if (IsBlocked(message.FromId)) return;
    if (message.IsPublic()) {
        AppendPublic(message);
        PublicMessageHandler.Raise(this);
        return;
    }
    const Filed filed = FilePrivateMessage(message);
    PrivateMessageUpdatedHandler.Raise(this, PrivateMessageUpdatedArgs(filed.partner, filed.unread));
}

void ChatManager::HandleAdminChat(const ChatMessage& message) {
    AppendPublic(message);
    PublicMessageHandler.Raise(this);
}

// Handles one line at a time, so removing a single entry is enough to keep the cap: the 21st line
// pushes out the oldest. The serial keeps rising and is not reused after a removal or a clear.
void ChatManager::AppendPublic(const ChatMessage& message) {
    _messages.push_back(message);
    _messages.back().Serial = ++_serial;
    if (_messages.size() > static_cast<std::size_t>(MAX_MESSAGE)) _messages.erase(_messages.begin());
}

ChatManager::Filed ChatManager::FilePrivateMessage(const ChatMessage& message) {
    // The server echoes the player's own lines: they belong to the recipient's conversation.
    const bool own = message.FromId == SelfId();
    const int partner = own ? message.ToId : message.FromId;
    // Only lines from others make an account wait; the player's own echo must not. The waiting
    // event is raised here, before the line is filed, so its handlers do not find the new line
    // yet.
    if (!own) CheckWaitingUsers(message.FromId);
    auto& slot = _conversations[partner];
    if (!slot) slot = std::make_shared<Conversation>();
    // A shared copy keeps the conversation alive through this call even if its map entry is erased
    // meanwhile.
    const auto conversation = slot;
    ChatMessage kept = message;
    kept.Serial = ++_serial;
    conversation->AddMessage(std::move(kept));
    PrivateChatUser = partner;
    return {partner, conversation->Unread};
}

void ChatManager::HandleJoin(const ParamObject& param) {
    // The presence of "p" tells the two forms of the notice apart: without it the notice itself is
    // a single user's record.
    if (!param.ContainsKey("p")) {
        // Someone else entered the room.
        const ChatUser user(param);
        AddGlobalChatUser(user);
        JoinGlobalChat.Raise(this, JoinGlobalChatArgs(user.AccountId));
        return;
    }

    // The answer to the player's own join: the users present and the recent history.
    RequireKey(param, "p", ParamType::ParamObjectArray);
    RequireKey(param, "m", ParamType::ParamObjectArray);
    // Both arrays are read into local lists first, so one unreadable element throws before any
    // table changes or event is raised.
    std::vector<ChatUser> users;
    for (const auto& element : param.GetParamObjectArray("p")) users.emplace_back(Element(element, "p"));
    std::vector<HistoryLine> history;
    for (const auto& element : param.GetParamObjectArray("m")) {
        const ParamObject& line = Element(element, "m");
        HistoryLine read{ChatMessage(line), std::nullopt};
        // The same object holds both the line and its sender's details; they are read only for a
        // positive sender id.
        if (read.message.FromId > 0) read.sender.emplace(line);
        history.push_back(std::move(read));
    }

    for (const auto& user : users) {
        AddGlobalChatUser(user);
        JoinGlobalChat.Raise(this, JoinGlobalChatArgs(user.AccountId));
    }

    // Only the last line decides which of the two events is raised.
    for (std::size_t i = 0; i < history.size(); ++i) {
        const bool last = i + 1 == history.size();
        const ChatMessage& message = history[i].message;
        // A sender unknown to all three tables is remembered as offline, so the line can be given
        // a name. Present users were added above, so they are not filed as offline by mistake.
        // This happens before the block check, so blocked senders are remembered too.
        if (history[i].sender && !FindChatUser(message.FromId)) AddOfflineUser(history[i].sender->ToChatUser());
        if (!message.IsAdmin()) {
            if (IsBlocked(message.FromId)) continue;
            // Each private line is filed and makes its partner the current one, so the last one
            // filed decides PrivateChatUser. With three lines, only the one at index 2 can raise
            // an event here.
            if (!message.IsPublic()) {
                const Filed filed = FilePrivateMessage(message);
                if (last) PrivateMessageUpdatedHandler.Raise(this, PrivateMessageUpdatedArgs(filed.partner, filed.unread));
                continue;
            }
        }
        AppendPublic(message);
        if (last) JoinPublicChatHandler.Raise(this);
    }
}

void ChatManager::SendInGameMessage(const std::string& message) {
    auto param = ParamObject::NewInstance();
    param->PutUtfString("m", message);
    SendRequest(PREFIX, static_cast<int>(ChatCommand::InGameMessage), std::move(param));
}

void ChatManager::SendInGameMessage(int sentenceId) {
    auto param = ParamObject::NewInstance();
    param->PutInt("si", sentenceId);
    SendRequest(PREFIX, static_cast<int>(ChatCommand::InGameMessage), std::move(param));
}

// Friends keep their conversations and waiting entries. The offline table is not touched, so
// strangers recorded there can still be found.
void ChatManager::Leave() {
    _messages.clear();
    _chatGlobalChatUsers.clear();
    // Strangers leave the waiting list before the new partner is chosen. With 7 and 9 waiting,
    // only 9 a friend and 7 current, the list becomes just 9 and PrivateChatUser becomes 9; with
    // nobody left it becomes -1.
    std::erase_if(_incomingChat, [this](int accountId) { return !IsFriend(accountId); });
    if (!IsFriend(PrivateChatUser)) PrivateChatUser = _incomingChat.empty() ? -1 : _incomingChat.front();
    WaitingChatUsersChangeHandler.Raise(this, ChatUserEventArgs(static_cast<int>(_incomingChat.size())));
    std::erase_if(_conversations, [this](const auto& entry) { return !IsFriend(entry.first); });
    SendRequest(PREFIX, static_cast<int>(ChatCommand::Leave));
    IsLockChat = false;
}

// For the public room "to" is left out altogether; -1 is a local marker and is not sent.
bool ChatManager::SendMessage(const std::string& message, int toId) {
    auto param = ParamObject::NewInstance();
    param->PutUtfString("m", message);
    if (toId != -1) param->PutInt("to", toId);
    return SendRequest(PREFIX, static_cast<int>(ChatCommand::Message), std::move(param));
}

void ChatManager::Join() { SendRequest(PREFIX, static_cast<int>(ChatCommand::Join)); }

void ChatManager::RequestChatStat() {
    SendRequest(PREFIX, static_cast<int>(ChatCommand::UpdateStat), ParamObject::NewInstance());
}

void ChatManager::Warn(int accountId) {
    auto param = ParamObject::NewInstance();
    param->PutInt("a", accountId);
    SendRequest(PREFIX, static_cast<int>(ChatCommand::Warn), std::move(param));
}

// The partner is set before either event, so handlers of both already see the new one.
void ChatManager::JoinPrivateChat(int accountId) {
    PrivateChatUser = accountId;
    RemoveWaitingChatUsers(accountId);
    JoinPrivateChatHandler.Raise(this, JoinPrivateChatArgs(accountId));
}

// Raises the event only when an entry was removed, so calling it for an account that is not
// waiting is harmless.
void ChatManager::RemoveWaitingChatUsers(int accountId) {
    const auto found = std::find(_incomingChat.begin(), _incomingChat.end(), accountId);
    if (found == _incomingChat.end()) return;
    _incomingChat.erase(found);
    WaitingChatUsersChangeHandler.Raise(this, ChatUserEventArgs(static_cast<int>(_incomingChat.size())));
}

// Raises the event with 0 even when the list was already empty.
void ChatManager::RemoveAllIncomingChat() {
    _incomingChat.clear();
    WaitingChatUsersChangeHandler.Raise(this, ChatUserEventArgs(0));
}

bool ChatManager::InGlobalChat(int accountId) const { return _chatGlobalChatUsers.contains(accountId); }

// Returns a copy, so the result stays valid when the tables change later. With an account in two
// tables, the friend's record is the one returned.
std::optional<ChatUser> ChatManager::FindChatUser(int accountId) const {
    for (const auto* table : {&_friendChatUser, &_chatGlobalChatUsers, &_offlineChatUser}) {
        if (const auto found = table->find(accountId); found != table->end()) return found->second;
    }
    return std::nullopt;
}

std::shared_ptr<Conversation> ChatManager::FindConversation(int accountId) const {
    const auto found = _conversations.find(accountId);
    return found == _conversations.end() ? nullptr : found->second;
}

// An existing friend's record is kept as it is; the new data does not replace it.
void ChatManager::AddFriendsChatUser(const std::vector<ChatUser>& users) {
    for (const auto& user : users) _friendChatUser.try_emplace(user.AccountId, user);
}

// After this InGlobalChat answers false for the account, even if the user is still in the room.
void ChatManager::AddFriendsChatUser(const ChatUser& user) {
    _chatGlobalChatUsers.erase(user.AccountId);
    _friendChatUser.try_emplace(user.AccountId, user);
}

// The record moves to the offline table so that FindChatUser still knows the account. The
// conversation and waiting entry are removed even when the account was not a friend.
void ChatManager::RemoveFriendsChatUser(int accountId) {
    if (const auto found = _friendChatUser.find(accountId); found != _friendChatUser.end()) {
        const ChatUser user = found->second;
        _friendChatUser.erase(found);
        AddOfflineUser(user);
    }
    _conversations.erase(accountId);
    RemoveWaitingChatUsers(accountId);
}

// The -1 stands in the place of the sentence id, since a tip carries text and no numbered
// sentence.
void ChatManager::ShowTip(int playerId, const std::string& message) {
    NotificationInGameMessageHandler.Raise(this, InGameMessageEventArgs(playerId, -1, message));
}

// An account is listed once: a second line keeps its place in the order, but still raises the
// event with the unchanged count.
void ChatManager::CheckWaitingUsers(int accountId) {
    if (std::find(_incomingChat.begin(), _incomingChat.end(), accountId) == _incomingChat.end())
        _incomingChat.push_back(accountId);
    WaitingChatUsersChangeHandler.Raise(this, ChatUserEventArgs(static_cast<int>(_incomingChat.size())));
}

// The offline record must go first, or FindChatUser would find it and the user would not be added.
// A friend is found there and so stays out of the room table.
void ChatManager::AddGlobalChatUser(const ChatUser& user) {
    _offlineChatUser.erase(user.AccountId);
    if (!FindChatUser(user.AccountId)) _chatGlobalChatUsers.emplace(user.AccountId, user);
}

// The first record stored for an account is kept; later ones do not overwrite it until
// AddGlobalChatUser erases it.
void ChatManager::AddOfflineUser(const ChatUser& user) { _offlineChatUser.try_emplace(user.AccountId, user); }

} // namespace Com::Ombrix::Smartfox::Chat
