/*
 * Turns friend and chat events into one flat list of contacts and supplies the rows that a scroll
 * view shows for it. ContactPanel fills a vector with online friends first, then a heading and the
 * recent strangers, and gives its size to the scroll. The delegate methods answer by index for row
 * type, object, contents and size, so they must all read that same vector. Rows also listen to the
 * managers themselves, which lets them refresh state and unread counts for their own account.
 * Handlers are attached in OnInit and removed in OnDestroy through weak pointers to the same
 * managers.
 */
#include "screens/social/messenger/ContactPanel.h"

#include "screens/social/messenger/MessengerModules.h"

#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/progress/BusyIcon.h"
#include "ui/widgets/MessageCount.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/TextLayout.h"

#include <algorithm>

namespace Com::Ombrix::View::Popup::Messenger {

namespace {

// Both kinds of player row go through here, so friends and strangers are shortened by the same
// rule.
std::string ShortName(const std::string& name, int limit) {
    return Utils::StringUtils::CutDownTextByLength(name, limit, "...", false);
}

// Returns -1 without a chat manager or a conversation, which keeps that case apart from a
// conversation with 0 unread. FriendItem and ChatUserItem treat the -1 differently.
int UnreadOf(int accountId) {
    const auto chat = Modules::Chat();
    const auto conversation = chat ? chat->FindConversation(accountId) : nullptr;
    return conversation ? conversation->Unread : -1;
}

} // namespace

// ---- FriendItem

void FriendItem::OnInit() {
    BaseView::OnInit();
    // With -1 here, the first UpdateData sees a different id and fills in name and avatar.
    _accountId = -1;
    if (_button) _button->ClickHandler.Add(this, &FriendItem::OnClickContact);
    if (const auto friends = Modules::Friends()) {
        // Status and state events share one handler, because the row only rereads the state from
        // the record that comes with them.
        friends->FriendStatusHandler.Add(this, &FriendItem::OnFriendChanged);
        friends->FriendStateHandler.Add(this, &FriendItem::OnFriendChanged);
        // Remembered so that OnDestroy detaches from this very manager, whatever
        // Modules::Friends() returns by then.
        _friends = friends;
    }
    if (const auto chat = Modules::Chat()) {
        chat->PrivateMessageUpdatedHandler.Add(this, &FriendItem::OnPrivateMessageUpdated);
        _chat = chat;
    }
}

void FriendItem::OnDestroy() {
    if (_button) _button->ClickHandler.Remove(this, &FriendItem::OnClickContact);
    // A manager that is already gone took its handler lists with it, so a failed lock leaves
    // nothing to remove.
    if (const auto friends = _friends.lock()) {
        friends->FriendStatusHandler.Remove(this, &FriendItem::OnFriendChanged);
        friends->FriendStateHandler.Remove(this, &FriendItem::OnFriendChanged);
    }
    if (const auto chat = _chat.lock()) chat->PrivateMessageUpdatedHandler.Remove(this, &FriendItem::OnPrivateMessageUpdated);
    SelectPlayer = nullptr;
    BaseView::OnDestroy();
}

void FriendItem::UpdateData(const WebService::Friend::Friend& friendRecord) {
    // Name and avatar are set only when the row moves to another account. A repeat for the same
    // account refreshes just the state and the unread count.
    if (friendRecord.AccountId != _accountId) {
        _accountId = friendRecord.AccountId;
        if (Name) {
            Name->SetPlainText(ShortName(friendRecord.Name(), NAME_LIMIT));
            Name->SetColor(_unknowColor);
        }
        if (_avatar) _avatar->UpdateData(_accountId, friendRecord.Avatar);
    }
    if (_busyIcon) _busyIcon->GetGameObject()->SetActive(true);
    UpdateFriendState(friendRecord.State);
    UpdateUnread();
}

void FriendItem::UpdateFriendState(WebService::Friend::FriendState state) {
    // Only InGame counts as busy; every other state clears the mark.
    if (_busyIcon) _busyIcon->SetIsBusy(state == WebService::Friend::FriendState::InGame);
}

void FriendItem::UpdateUnread() {
    // A friend without a conversation yields -1, which the clamp turns into 0, so a row reused for
    // another friend does not keep the former count.
    if (_messageCount) _messageCount->SetNumberCount(std::max(UnreadOf(_accountId), 0));
}

void FriendItem::OnFriendChanged(const void*, const WebService::Friend::FriendEventArgs& args) {
    // Each row hears of every friend, hence the account test. The record pointer is tested first
    // because the event may come without one.
    if (args.Friend && args.AccountId == _accountId) UpdateFriendState(args.Friend->State);
}

void FriendItem::OnPrivateMessageUpdated(const void*, const Smartfox::Chat::PrivateMessageUpdatedArgs& args) {
    // The event carries the new count, so no conversation lookup is needed here.
    if (args.AccountId == _accountId && _messageCount) _messageCount->SetNumberCount(args.Unread);
}

void FriendItem::OnClickContact(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (SelectPlayer) SelectPlayer(_accountId);
}

void FriendItem::Dispose() {
    // The avatar is reset while the row's object still exists, before its destruction is
    // requested.
    if (_avatar) _avatar->Reset();
    Engine::Object::Destroy(GetGameObject());
}

// ---- ChatUserItem

void ChatUserItem::OnInit() {
    BaseView::OnInit();
    _accountId = -1;
    if (_button) _button->ClickHandler.Add(this, &ChatUserItem::OnClickContact);
    if (const auto chat = Modules::Chat()) {
        chat->PrivateMessageUpdatedHandler.Add(this, &ChatUserItem::OnPrivateMessageUpdated);
        _chat = chat;
    }
}

void ChatUserItem::OnDestroy() {
    if (_button) _button->ClickHandler.Remove(this, &ChatUserItem::OnClickContact);
    if (const auto chat = _chat.lock()) chat->PrivateMessageUpdatedHandler.Remove(this, &ChatUserItem::OnPrivateMessageUpdated);
    SelectPlayer = nullptr;
    BaseView::OnDestroy();
}

void ChatUserItem::UpdateData(const Smartfox::Chat::ChatUser& user) {
    if (user.AccountId != _accountId) {
        _accountId = user.AccountId;
        if (Name) {
            Name->SetPlainText(ShortName(user.Name, NAME_LIMIT));
            Name->SetColor(_unknowColor);
        }
        if (_avatar) _avatar->UpdateData(_accountId, user.Avatar);
    }
    UpdateUnread();
}

void ChatUserItem::UpdateUnread() {
    const int unread = UnreadOf(_accountId);
    // Unlike a friend row, this one leaves the count as it stands when there is no conversation; a
    // known conversation with 0 unread does set it to 0.
    if (unread >= 0 && _messageCount) _messageCount->SetNumberCount(unread);
}

void ChatUserItem::OnPrivateMessageUpdated(const void*, const Smartfox::Chat::PrivateMessageUpdatedArgs& args) {
    if (args.AccountId == _accountId && _messageCount) _messageCount->SetNumberCount(args.Unread);
}

void ChatUserItem::OnClickContact(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (SelectPlayer) SelectPlayer(_accountId);
}

void ChatUserItem::Dispose() {
    if (_avatar) _avatar->Reset();
    Engine::Object::Destroy(GetGameObject());
}

// ---- ContactGroupItem

void ContactGroupItem::UpdateData(const std::string& content) {
    if (Content) Content->SetText(content);
}

void ContactGroupItem::Dispose() { Engine::Object::Destroy(GetGameObject()); }

// ---- ContactPanel

void ContactPanel::OnInit() {
    BaseView::OnInit();
    // Makes the panel the scroll's delegate, so GetType, CreateObject, SetData and GetSizeItem
    // below answer for it.
    if (_scrollView) _scrollView->Init(this);
    if (const auto chat = Modules::Chat()) {
        chat->PrivateMessageUpdatedHandler.Add(this, &ContactPanel::OnReceivedMessage);
        chat->RoomLeaveHandler.Add(this, &ContactPanel::OnUserLeftRoom);
        _chat = chat;
    }
    if (const auto friends = Modules::Friends()) {
        // Status changes matter here because only online friends are listed. State changes are
        // left to the rows, as they do not alter which rows exist.
        friends->FriendStatusHandler.Add(this, &ContactPanel::OnFriendsChanged);
        friends->AddFriendHandler.Add(this, &ContactPanel::OnNewFriendAdded);
        friends->RemoveFriendHandler.Add(this, &ContactPanel::OnFriendsChanged);
        _friends = friends;
    }
}

void ContactPanel::OnDestroy() {
    if (const auto chat = _chat.lock()) {
        chat->PrivateMessageUpdatedHandler.Remove(this, &ContactPanel::OnReceivedMessage);
        chat->RoomLeaveHandler.Remove(this, &ContactPanel::OnUserLeftRoom);
    }
    if (const auto friends = _friends.lock()) {
        friends->FriendStatusHandler.Remove(this, &ContactPanel::OnFriendsChanged);
        friends->AddFriendHandler.Remove(this, &ContactPanel::OnNewFriendAdded);
        friends->RemoveFriendHandler.Remove(this, &ContactPanel::OnFriendsChanged);
    }
    SelectPlayer = nullptr;
    BaseView::OnDestroy();
}

void ContactPanel::Show() {
    GetGameObject()->SetActive(true);
    if (_scrollView) _scrollView->SetScrollNormalizedPosition(1);
    // The vector is rebuilt on every opening, since Hide has cleared the scroll view.
    UpdateContactList();
}

void ContactPanel::Hide() {
    GetGameObject()->SetActive(false);
    // Only the scroll view is emptied. The stranger ids stay, and the event handlers keep updating
    // them while the panel is hidden.
    if (_scrollView) _scrollView->ClearAll();
}

// Rebuilds everything from the friend manager and the stranger ids. With two friends online and
// one stranger, indexes 0 and 1 are friends, 2 is the heading, 3 is the stranger, and the scroll
// is told 4.
void ContactPanel::UpdateContactList() {
    _contactData.clear();
    if (const auto friends = Modules::Friends())
        for (const auto& online : friends->OnlineFriends()) _contactData.emplace_back(online);
    if (!_recentStrangerChat.empty()) {
        _contactData.emplace_back(Language::Translate("CHAT_GROUP_STRANGER"));
        const auto chat = Modules::Chat();
        // An id the chat cannot resolve gets no row, but it stays in the id list and is tried
        // again at the next rebuild.
        for (const int id : _recentStrangerChat)
            if (auto user = chat ? chat->FindChatUser(id) : std::nullopt) _contactData.emplace_back(std::move(*user));
    }
    // Must come last: the size has to match the finished vector, because the delegate methods look
    // rows up in it by index.
    if (_scrollView) _scrollView->SetSizeData(static_cast<int>(_contactData.size()));
}

// Keeps the stranger ids in order of activity. From {7, 9}, a first message with stranger 12 gives
// {7, 9, 12}, and a second one moves it to the front as {12, 7, 9}. An account outside the global
// chat changes nothing in the ids.
void ContactPanel::OnReceivedMessage(const void*, const Smartfox::Chat::PrivateMessageUpdatedArgs& args) {
    const int account = args.AccountId;
    const auto chat = Modules::Chat();
    const bool inRoom = chat && chat->InGlobalChat(account);
    const auto friends = Modules::Friends();
    const bool isFriend = friends && friends->IsFriend(account);
    const auto listed = std::find(_recentStrangerChat.begin(), _recentStrangerChat.end(), account);
    // Friends are kept out because they have their own section, and the search result keeps an id
    // from being added twice.
    if (!isFriend && listed == _recentStrangerChat.end() && inRoom) {
        _recentStrangerChat.push_back(account);
    } else if (inRoom && listed != _recentStrangerChat.end()) {
        _recentStrangerChat.erase(listed);
        // begin() is taken anew after the erase, which has invalidated the iterator found above.
        _recentStrangerChat.insert(_recentStrangerChat.begin(), account);
    }
    UpdateContactList();
}

void ContactPanel::OnNewFriendAdded(const void*, const WebService::Friend::FriendEventArgs& args) {
    // The new friend now belongs to the upper section, and leaving the id here would list the same
    // person under the strangers too.
    std::erase(_recentStrangerChat, args.AccountId);
    UpdateContactList();
}

void ContactPanel::OnUserLeftRoom(const void*, const Smartfox::Chat::RoomEventArgs& args) {
    // The erased count spares a rebuild when someone who was not listed leaves the room.
    if (std::erase(_recentStrangerChat, args.AccountId) > 0) UpdateContactList();
}

void ContactPanel::OnFriendsChanged(const void*, const WebService::Friend::FriendEventArgs&) { UpdateContactList(); }

Scroll::ItemType ContactPanel::GetType(Scroll::EnhancedScroll&, int indexData) {
    // An index outside the vector gets typeid(void), for which CreateObject makes no row.
    if (indexData < 0 || indexData >= static_cast<int>(_contactData.size())) return typeid(void);
    const Entry& entry = _contactData[static_cast<std::size_t>(indexData)];
    if (std::holds_alternative<WebService::Friend::FriendPtr>(entry)) return typeid(FriendItem);
    if (std::holds_alternative<std::string>(entry)) return typeid(ContactGroupItem);
    return typeid(ChatUserItem);
}

Scroll::IEnhancedScrollItem* ContactPanel::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) {
    // The unnamed T* parameter only tells the compiler which row type to look for; the null
    // pointers passed below are never dereferenced.
    const auto make = [&scroll]<class T>(const Engine::Prefab& prefab, T*) -> Scroll::IEnhancedScrollItem* {
        Engine::GameObject* object = Engine::Object::Instantiate(prefab, scroll.GetTransform());
        T* row = object ? object->GetComponent<T>() : nullptr;
        // Init has to run before the row is handed out, so that its handlers are in place before
        // SetData fills it.
        if (row) row->Init();
        return row;
    };
    if (type == typeid(FriendItem)) return make(_baseFriendItem, static_cast<FriendItem*>(nullptr));
    if (type == typeid(ChatUserItem)) return make(_baseChatUserItem, static_cast<ChatUserItem*>(nullptr));
    if (type == typeid(ContactGroupItem)) return make(_baseContactGroupItem, static_cast<ContactGroupItem*>(nullptr));
    return nullptr;
}

void ContactPanel::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(_contactData.size())) return;
    const Entry& entry = _contactData[static_cast<std::size_t>(indexData)];
    if (const auto* friendRecord = std::get_if<WebService::Friend::FriendPtr>(&entry)) {
        // The scroll passes rows by interface, so the cast confirms that the row's type fits the
        // entry; a mismatch is ignored.
        auto* row = dynamic_cast<FriendItem*>(&item);
        if (!row || !*friendRecord) return;
        // Copied at every binding, so a callback replaced on the panel reaches a row the next time
        // it is filled.
        row->SelectPlayer = SelectPlayer;
        row->UpdateData(**friendRecord);
    } else if (const auto* heading = std::get_if<std::string>(&entry)) {
        if (auto* row = dynamic_cast<ContactGroupItem*>(&item)) row->UpdateData(*heading);
    } else if (const auto* user = std::get_if<Smartfox::Chat::ChatUser>(&entry)) {
        auto* row = dynamic_cast<ChatUserItem*>(&item);
        if (!row) return;
        row->SelectPlayer = SelectPlayer;
        row->UpdateData(*user);
    }
}

Engine::Vector2 ContactPanel::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(_contactData.size())) return {};
    // Headings take the same size as player rows.
    return _friendItemSize;
}

} // namespace Com::Ombrix::View::Popup::Messenger
