/*
 * Drives a panel of actions on one chat user: open a private chat, invite to a table, mute, open
 * the shop or profile, and, for moderators, ban or warn. Show looks the user up, stores the
 * account in _accountId and the chat mode in _isPrivate, then refreshes each group of buttons from
 * the managers. Clicks act on the stored account, while events from the chat, friend, invitation
 * and block managers rerun only the refreshes they affect. Hide returns _accountId to -1, so Show
 * must succeed before the click handlers have a real account to work on.
 */
#include "screens/social/messenger/OptionPanel.h"

#include "screens/social/messenger/MessengerModules.h"

#include "core/config/IGameConfig.h"
#include "core/language/LanguageManager.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/TextLayout.h"
#include "ui/picture/SocialAvatars.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/MessageCount.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/block/BlockManager.h"
#include "webservice/game/GameManager.h"
#include "webservice/role/RoleManager.h"

namespace Com::Ombrix::View::Popup::Messenger {

namespace {

// Without a features config the answer is false, so the play-with button stays hidden until a
// config allows it.
bool AllowInviteAlly() {
    const auto& features = Core::GlobalManager::featuresConfig();
    return features && features->AllowInviteAlly();
}

// Changes only whether the button is enabled; Shown below controls whether its object is active at
// all. Both skip a missing button, so a layout may leave any of them out.
void Toggle(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

void Shown(const Engine::Ref<EnhancedButton>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

} // namespace

// Hide comes last so that the panel starts inactive with _accountId at -1, whatever state its
// object was loaded in.
void OptionPanel::OnInit() {
    BaseView::OnInit();
    SetPlayWithVisibility();
    AddEvent();
    Hide();
}

// Dropping the callback first means the owner can no longer be called through it during the base
// teardown, and whatever it captured is released.
void OptionPanel::OnDestroy() {
    CloseHandler = nullptr;
    BaseView::OnDestroy();
}

// Each manager is subscribed to only if it is available at this moment; one that appears later is
// not picked up here. The managers are remembered in _chat, _friends, _invitations and _blocks so
// that OnRemoveEvent can detach from the same objects. A handler added here needs its matching
// Remove there.
void OptionPanel::OnAddEvent() {
    if (ChatButton) ChatButton->ClickHandler.Add(this, &OptionPanel::OnClickChat);
    if (PlayAgainstButton) PlayAgainstButton->ClickHandler.Add(this, &OptionPanel::OnClickPlayAgainst);
    if (PlayWithButton) PlayWithButton->ClickHandler.Add(this, &OptionPanel::OnClickPlayWith);
    if (MuteButton) MuteButton->ClickHandler.Add(this, &OptionPanel::OnClickMute);
    if (OfferChipButton) OfferChipButton->ClickHandler.Add(this, &OptionPanel::OnClickOffer);
    if (ViewProfileButton) ViewProfileButton->ClickHandler.Add(this, &OptionPanel::OnClickProfile);
    if (BanButton) BanButton->ClickHandler.Add(this, &OptionPanel::OnClickBan);
    if (WarnButton) WarnButton->ClickHandler.Add(this, &OptionPanel::OnClickWarn);
    if (CloseButton) CloseButton->ClickHandler.Add(this, &OptionPanel::OnClickClose);
    if (const auto chat = Modules::Chat()) {
        chat->JoinPrivateChatHandler.Add(this, &OptionPanel::OnJoinPrivateChat);
        chat->RoomLeaveHandler.Add(this, &OptionPanel::OnRoomLeave);
        chat->JoinGlobalChat.Add(this, &OptionPanel::OnJoinGlobalChat);
        chat->PrivateMessageUpdatedHandler.Add(this, &OptionPanel::OnPrivateMessageUpdated);
        _chat = chat;
    }
    if (const auto friends = Modules::Friends()) {
        friends->FriendRequestHandler.Add(this, &OptionPanel::OnFriendRequest);
        friends->AddFriendHandler.Add(this, &OptionPanel::OnFriendChanged);
        friends->RemoveFriendHandler.Add(this, &OptionPanel::OnFriendChanged);
        friends->FriendStatusHandler.Add(this, &OptionPanel::OnFriendChanged);
        _friends = friends;
    }
    if (const auto invitations = Modules::Sf<Smartfox::Invitation::InvitationManager>()) {
        invitations->InvitationAnswerHandler.Add(this, &OptionPanel::OnInvitationAnswer);
        invitations->InvitationSendHandler.Add(this, &OptionPanel::OnInvitationSend);
        _invitations = invitations;
    }
    if (const auto blocks = Modules::Ws<WebService::Block::BlockManager>()) {
        blocks->BlockUserHander.Add(this, &OptionPanel::OnBlockChanged);
        blocks->UnblockUserHander.Add(this, &OptionPanel::OnBlockChanged);
        _blocks = blocks;
    }
}

// Mirrors OnAddEvent line by line.
void OptionPanel::OnRemoveEvent() {
    if (ChatButton) ChatButton->ClickHandler.Remove(this, &OptionPanel::OnClickChat);
    if (PlayAgainstButton) PlayAgainstButton->ClickHandler.Remove(this, &OptionPanel::OnClickPlayAgainst);
    if (PlayWithButton) PlayWithButton->ClickHandler.Remove(this, &OptionPanel::OnClickPlayWith);
    if (MuteButton) MuteButton->ClickHandler.Remove(this, &OptionPanel::OnClickMute);
    if (OfferChipButton) OfferChipButton->ClickHandler.Remove(this, &OptionPanel::OnClickOffer);
    if (ViewProfileButton) ViewProfileButton->ClickHandler.Remove(this, &OptionPanel::OnClickProfile);
    if (BanButton) BanButton->ClickHandler.Remove(this, &OptionPanel::OnClickBan);
    if (WarnButton) WarnButton->ClickHandler.Remove(this, &OptionPanel::OnClickWarn);
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &OptionPanel::OnClickClose);
    // The remembered managers are locked rather than looked up again through Modules, because a
    // new lookup could return a different instance or none. If the manager is already gone, the
    // lock yields null and there is nothing to detach from.
    if (const auto chat = _chat.lock()) {
        chat->JoinPrivateChatHandler.Remove(this, &OptionPanel::OnJoinPrivateChat);
        chat->RoomLeaveHandler.Remove(this, &OptionPanel::OnRoomLeave);
        chat->JoinGlobalChat.Remove(this, &OptionPanel::OnJoinGlobalChat);
        chat->PrivateMessageUpdatedHandler.Remove(this, &OptionPanel::OnPrivateMessageUpdated);
    }
    if (const auto friends = _friends.lock()) {
        friends->FriendRequestHandler.Remove(this, &OptionPanel::OnFriendRequest);
        friends->AddFriendHandler.Remove(this, &OptionPanel::OnFriendChanged);
        friends->RemoveFriendHandler.Remove(this, &OptionPanel::OnFriendChanged);
        friends->FriendStatusHandler.Remove(this, &OptionPanel::OnFriendChanged);
    }
    if (const auto invitations = _invitations.lock()) {
        invitations->InvitationAnswerHandler.Remove(this, &OptionPanel::OnInvitationAnswer);
        invitations->InvitationSendHandler.Remove(this, &OptionPanel::OnInvitationSend);
    }
    if (const auto blocks = _blocks.lock()) {
        blocks->BlockUserHander.Remove(this, &OptionPanel::OnBlockChanged);
        blocks->UnblockUserHander.Remove(this, &OptionPanel::OnBlockChanged);
    }
}

// Fills the panel for accountId and activates it. If the chat module is missing or does not know
// the user, it returns before touching anything, so the panel keeps its former account and
// visibility.
void OptionPanel::Show(int accountId, bool isPrivate) {
    const auto chat = Modules::Chat();
    const auto user = chat ? chat->FindChatUser(accountId) : std::nullopt;
    if (!user) return;
    _isPrivate = isPrivate;
    GetGameObject()->SetActive(true);
    // The avatar is loaded only when the account changes. With 7 on display, Show(7) skips the
    // load and Show(9) performs it; after Hide the stored id is -1, so Show(7) loads again, which
    // it must because Hide reset the picture. The test has to run before _accountId is overwritten
    // below.
    if ((_accountId == -1 || _accountId != user->AccountId) && Avatar)
        Avatar->Load(user->AccountId, user->Avatar, user->FacebookId);
    _accountId = accountId;
    _name = user->Name;
    if (_playerName) _playerName->SetPlainText(_name);
    Shown(CloseButton, !isPrivate);
    // These refreshes read _accountId, and the unread count also reads _isPrivate, so both fields
    // must be set before this point.
    UpdateConversation();
    UpdateInviteButtons();
    UpdateChatButton(isPrivate);
    UpdateBlockButton();
    UpdateModeratorButton();
}

// The -1 also keeps later events for the former account from matching in the handlers that compare
// ids.
void OptionPanel::Hide() {
    GetGameObject()->SetActive(false);
    _accountId = -1;
    if (Avatar) Avatar->Reset();
}

// Takes the starting count from the stored conversation, or 0 if there is none; later changes
// arrive through OnPrivateMessageUpdated.
void OptionPanel::UpdateConversation() {
    const auto chat = Modules::Chat();
    const auto conversation = chat ? chat->FindConversation(_accountId) : nullptr;
    UpdateUnread(conversation ? conversation->Unread : 0);
}

// In private mode the badge gets 0 whatever the count: 3 unread messages give 3 in the normal mode
// and 0 in the private one.
void OptionPanel::UpdateUnread(int count) {
    if (UnreadMessageCount) UnreadMessageCount->SetNumberCount(_isPrivate ? 0 : count);
}

void OptionPanel::UpdateInviteButtons() {
    const auto invitations = Modules::Sf<Smartfox::Invitation::InvitationManager>();
    const auto friendRecord = Modules::FindFriend(_accountId);
    // Online status is known here only for friends. Someone who is not a friend counts as online,
    // so the invitation manager and the penalty check alone decide for them.
    const bool online = friendRecord ? friendRecord->IsOnline : true;
    const auto games = Modules::Ws<WebService::Game::GameManager>();
    const bool penalty = games && games->IsPenalty();
    // All conditions must hold: a friend who is offline, a refusal by the invitation manager or a
    // current penalty disables both buttons. A missing invitation manager disables them too,
    // whereas a missing game manager counts as no penalty.
    const bool enabled = invitations && invitations->CanSendGameInvitationTo(_accountId) && online && !penalty;
    Toggle(PlayAgainstButton, enabled);
    Toggle(PlayWithButton, enabled);
    // The feature setting is read again on each refresh, so a change to it since OnInit takes
    // effect here. It decides visibility only, independently of the enabled state set above.
    SetPlayWithVisibility();
}

void OptionPanel::SetPlayWithVisibility() { Shown(PlayWithButton, AllowInviteAlly()); }

// The user is reachable when in the global chat or when a friend who is online; either is enough.
// In private mode the button is disabled regardless, as that chat is already open.
void OptionPanel::UpdateChatButton(bool isPrivate) {
    const auto chat = Modules::Chat();
    const auto friendRecord = Modules::FindFriend(_accountId);
    const bool reachable = (chat && chat->InGlobalChat(_accountId)) || (friendRecord && friendRecord->IsOnline);
    Toggle(ChatButton, !isPrivate && reachable);
}

void OptionPanel::UpdateBlockButton() {
    const auto blocks = Modules::Ws<WebService::Block::BlockManager>();
    if (BlockDisable) BlockDisable->SetActive(blocks && blocks->HasBlocked(_accountId));
}

// Missing role data counts as not being a moderator, so the ban and warn buttons and their group
// stay hidden until a role says otherwise.
void OptionPanel::UpdateModeratorButton() {
    const auto roles = Modules::Ws<WebService::Role::RoleManager>();
    const auto* role = roles ? roles->RoleInfo() : nullptr;
    const bool moderator = role && role->IsModerator;
    Shown(BanButton, moderator);
    Shown(WarnButton, moderator);
    if (TopGroup) TopGroup->SetActive(moderator);
}

void OptionPanel::OnClickChat(const void*, const ClickArgs&) {
    if (const auto chat = Modules::Chat()) chat->JoinPrivateChat(_accountId);
}

// Differs from OnClickPlayWith only in the flag of the invitation: false here for an opponent,
// true there for a partner.
void OptionPanel::OnClickPlayAgainst(const void*, const ClickArgs&) {
    if (auto* popups = PopupManager::Instance())
        popups->ShowPopup(PopupName::CreateTable, Smartfox::Invitation::TableInvitation(_accountId, false));
}

void OptionPanel::OnClickPlayWith(const void*, const ClickArgs&) {
    if (auto* popups = PopupManager::Instance())
        popups->ShowPopup(PopupName::CreateTable, Smartfox::Invitation::TableInvitation(_accountId, true));
}

// Decides between blocking and unblocking from the manager's current state, not from the icon. The
// icon is not changed here; OnBlockChanged refreshes it when the manager reports the change.
void OptionPanel::OnClickMute(const void*, const ClickArgs&) {
    const auto blocks = Modules::Ws<WebService::Block::BlockManager>();
    if (!blocks) return;
    if (blocks->HasBlocked(_accountId)) blocks->Remove(_accountId);
    else blocks->Add(_accountId);
}

void OptionPanel::OnClickOffer(const void*, const ClickArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->ShowShopPopup(_accountId);
}

void OptionPanel::OnClickProfile(const void*, const ClickArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::Profile, _accountId);
}

// Asks a yes/no question about the shown player and runs action only on yes. Without a popup
// manager nothing is asked and nothing is done.
void OptionPanel::Confirm(const std::string& questionKey, std::function<void(int)> action) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // The account is the one shown at the tap, whatever the panel shows when the answer comes.
    const int account = _accountId;
    // The handler captures the id and the action but not the panel, so it does not depend on the
    // panel still existing. If Ban is tapped for 42 and Hide then sets _accountId to -1, a yes
    // still acts on 42.
    std::function<void(bool)> handler = [account, action = std::move(action)](bool yes) {
        if (yes) action(account);
    };
    // The name is put in after translation, and escaped so that markup characters in a player's
    // name are not read as formatting in the question.
    popups->ShowPopup(PopupName::Confirmation,
                      Base::Table{{"message", Base::ReplaceAll(Language::Translate(questionKey), "[NAME]",
                                                               Engine::Gui::EscapeRichText(_name))},
                                  {"yesText", Language::Translate("YES")},
                                  {"noText", Language::Translate("CANCEL")},
                                  {"handler", handler}});
}

// The manager is looked up when the answer arrives rather than at the tap, so one that has gone by
// then makes the yes do nothing.
void OptionPanel::OnClickBan(const void*, const ClickArgs&) {
    Confirm("CHAT_BAN_QUESTION", [](int account) {
        if (const auto application = Modules::Ws<WebService::Application::ApplicationManager>()) application->Ban(account);
    });
}

void OptionPanel::OnClickWarn(const void*, const ClickArgs&) {
    Confirm("CHAT_WARN_QUESTION", [](int account) {
        if (const auto chat = Modules::Chat()) chat->Warn(account);
    });
}

void OptionPanel::OnClickClose(const void*, const ClickArgs&) {
    if (CloseHandler) CloseHandler();
}

void OptionPanel::OnJoinPrivateChat(const void*, const Smartfox::Chat::JoinPrivateChatArgs& args) {
    // Show hides this button as well, but only after it has found the user; here it is hidden even
    // when Show returns early.
    Shown(CloseButton, false);
    Show(args.AccountId, true);
}

// Leaving a room can change both whether the user may be invited and whether they can be reached,
// so both groups are refreshed, with the mode kept from the last Show.
void OptionPanel::OnRoomLeave(const void*, const Smartfox::Chat::RoomEventArgs& args) {
    if (args.AccountId != _accountId) return;
    UpdateInviteButtons();
    UpdateChatButton(_isPrivate);
}

void OptionPanel::OnJoinGlobalChat(const void*, const Smartfox::Chat::JoinGlobalChatArgs& args) {
    if (args.AccountId == _accountId) UpdateChatButton(_isPrivate);
}

// Uses the count carried by the event, without looking the conversation up again.
void OptionPanel::OnPrivateMessageUpdated(const void*, const Smartfox::Chat::PrivateMessageUpdatedArgs& args) {
    if (args.AccountId == _accountId) UpdateUnread(args.Unread);
}

void OptionPanel::OnFriendRequest(const void*, const Base::EventArgs&) {
    UpdateInviteButtons();
    UpdateChatButton(_isPrivate);
}

// Refreshes for any friend event without comparing accounts; the refreshes look the shown account
// up themselves, so an event about someone else just recomputes the state.
void OptionPanel::OnFriendChanged(const void*, const WebService::Friend::FriendEventArgs&) {
    UpdateInviteButtons();
    UpdateChatButton(_isPrivate);
}

void OptionPanel::OnInvitationAnswer(const void*, const Smartfox::Invitation::InvitationManager::InvitationAnswerArgs&) {
    UpdateInviteButtons();
}

void OptionPanel::OnInvitationSend(const void*, const Base::EventArgs&) { UpdateInviteButtons(); }

// The event argument is the account id itself, so a block or unblock of another player leaves the
// icon alone.
void OptionPanel::OnBlockChanged(const void*, const int& accountId) {
    if (accountId == _accountId) UpdateBlockButton();
}

} // namespace Com::Ombrix::View::Popup::Messenger
