/*
 * Runs the chat and friends screen by turning module events and tab changes into showing or hiding
 * a few shared panels. When the popup opens it picks a tab, joins the room once the opening has
 * finished, and leaves and clears everything after closing. OnChangeTab decides which side panel
 * goes with the selected tab, and the other handlers mostly just move the tab index and let it do
 * the rest. The popup and both chat tabs drive one message panel, so a change made through one of
 * them is seen by the others. Each subscription made in OnAddEvent is undone in OnRemoveEvent on
 * the same module object.
 */
#include "screens/social/messenger/MessengerPopup.h"

#include "screens/social/messenger/ContactPanel.h"
#include "screens/social/messenger/MessagePanel.h"
#include "screens/social/messenger/MessengerModules.h"
#include "screens/social/messenger/OptionPanel.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/storage/StorageManager.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "ui/popup/PopupManager.h"

#include <fmt/format.h>

namespace Com::Ombrix::View::Popup::Messenger {

using Storage::StorageKey;
using Storage::StorageManager;

// ---- PublicChatTab

void PublicChatTab::OnInit() {
    TabContent::OnInit();
    // The built screen gives the popup and both chat tabs the same panel, so Init reaches it from
    // several owners and has to tolerate being repeated.
    if (_messagePanel) _messagePanel->Init();
}

void PublicChatTab::OnAddEvent() {
    if (const auto chat = Modules::Ws<WebService::Chat::ChatManager>()) {
        chat->MutePlayerHandler.Add(this, &PublicChatTab::OnMute);
        // Remembers the module that was subscribed to, so that OnRemoveEvent unsubscribes from
        // that very object rather than from whatever the lookup returns by then. The weak pointer
        // does not keep the module alive, and if it is gone there is nothing to remove.
        _chat = chat;
    }
}

void PublicChatTab::OnRemoveEvent() {
    if (const auto chat = _chat.lock()) chat->MutePlayerHandler.Remove(this, &PublicChatTab::OnMute);
}

void PublicChatTab::OnMute(const void*, const WebService::Chat::MuteChatArgs& args) {
    if (_messagePanel) _messagePanel->SetButtonState(!args.IsMuted);
}

void PublicChatTab::Show() {
    TabContent::Show();
    if (!_messagePanel) return;
    // The panel is shared with the private tab and may still hold that conversation, so after
    // showing it the public one has to be chosen explicitly.
    _messagePanel->Show();
    _messagePanel->ShowPublicChat();
}

void PublicChatTab::Hide() {
    TabContent::Hide();
    if (_messagePanel) _messagePanel->Hide();
}

// ---- PrivateChatTab

void PrivateChatTab::OnInit() {
    TabContent::OnInit();
    if (_messagePanel) _messagePanel->Init();
}

void PrivateChatTab::OnAddEvent() {
    if (_offerButton) _offerButton->ClickHandler.Add(this, &PrivateChatTab::OnClickOffer);
    if (const auto chat = Modules::Ws<WebService::Chat::ChatManager>()) {
        chat->MutePlayerHandler.Add(this, &PrivateChatTab::OnMute);
        _chat = chat;
    }
}

void PrivateChatTab::OnRemoveEvent() {
    if (_offerButton) _offerButton->ClickHandler.Remove(this, &PrivateChatTab::OnClickOffer);
    if (const auto chat = _chat.lock()) chat->MutePlayerHandler.Remove(this, &PrivateChatTab::OnMute);
}

void PrivateChatTab::OnMute(const void*, const WebService::Chat::MuteChatArgs& args) {
    if (_messagePanel) _messagePanel->SetButtonState(!args.IsMuted);
}

// Leaves the message panel alone because the partner is not known here. The popup follows up with
// ShowPrivateChat and the account once the tab change reaches it.
void PrivateChatTab::Show() {
    TabContent::Show();
    if (_offerButton) _offerButton->GetGameObject()->SetActive(true);
}

void PrivateChatTab::Hide() {
    TabContent::Hide();
    if (_messagePanel) _messagePanel->Hide();
    // Forgets the partner, so that OnClickOffer does nothing until another conversation is shown.
    _accountId = -1;
}

void PrivateChatTab::ShowPrivateChat(int accountId) {
    // Stored before the panel check, so the offer button knows its partner even when no message
    // panel is set.
    _accountId = accountId;
    if (!_messagePanel) return;
    _messagePanel->Show();
    _messagePanel->ShowPrivateChat(accountId);
}

void PrivateChatTab::OnClickOffer(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_accountId == -1) return;
    Helper::AnalyticsHelper::Instance().TrackChatOfferStart();
    if (auto* popups = PopupManager::Instance()) popups->ShowShopPopup(_accountId);
}

// ---- MessengerPopup

std::string MessengerPopup::BanTimeText(int seconds) {
    // Zero and negative times have no remaining part to show and would otherwise fall through to
    // the seconds text.
    if (seconds <= 0) return "N/A";
    // Each unit is what remains after the larger ones are taken out. For 93784 seconds that gives
    // 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
    const int days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, rest = seconds % 60;
    const auto two = [](int value) { return fmt::format("{:02}", value); };
    const auto fill = [](std::string text, std::initializer_list<std::pair<const char*, std::string>> values) {
        for (const auto& [key, value] : values) text = Base::ReplaceAll(text, key, value);
        return text;
    };
    // The largest unit that is not zero picks the text, which gets that unit and the next smaller
    // one; the rest is dropped. So 93784 seconds fills in 01 day and 02 hours, 3600 seconds gives
    // 01 hour and 00 minutes, and 59 seconds gives 59 alone.
    if (days >= 1) return fill(Language::Translate("DAY_LEFT"), {{"[DAYS]", two(days)}, {"[HOURS]", two(hours)}});
    if (hours >= 1) return fill(Language::Translate("HOUR_LEFT"), {{"[HOURS]", two(hours)}, {"[MINUTES]", two(minutes)}});
    if (minutes >= 1)
        return fill(Language::Translate("MINUTE_LEFT"), {{"[MINUTES]", two(minutes)}, {"[SECONDS]", two(rest)}});
    return fill(Language::Translate("SECOND_LEFT"), {{"[SECONDS]", two(rest)}});
}

void MessengerPopup::OnInit() {
    BasePopup::OnInit();
    if (_contactPanel) _contactPanel->Init();
    if (_optionPanel) _optionPanel->Init();
    if (_messagePanel) _messagePanel->Init();
}

void MessengerPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_tabGroup) _tabGroup->ChangeHandler.Add(this, &MessengerPopup::OnChangeTab);
    if (const auto chat = Modules::Chat()) {
        chat->UpdateStatHandler.Add(this, &MessengerPopup::OnUpdateStat);
        chat->BanHandler.Add(this, &MessengerPopup::OnBanChat);
        chat->JoinPrivateChatHandler.Add(this, &MessengerPopup::OnJoinPrivateChat);
        chat->RoomLeaveHandler.Add(this, &MessengerPopup::OnUserLeaveRoom);
        _chat = chat;
    }
    if (const auto chat = Modules::Ws<WebService::Chat::ChatManager>()) {
        chat->MutePlayerHandler.Add(this, &MessengerPopup::OnMuteChat);
        _wsChat = chat;
    }
    if (const auto friends = Modules::Friends()) {
        friends->RemoveFriendHandler.Add(this, &MessengerPopup::OnFriendRemoved);
        _friends = friends;
    }
    // The panels store these callbacks, so they capture a reference that is tested at each call
    // instead of a bare this.
    Engine::Ref<MessengerPopup> self = this;
    const auto select = [self](int accountId) {
        if (self) self->SelectPlayer(accountId);
    };
    if (_contactPanel) _contactPanel->SelectPlayer = select;
    if (_messagePanel) _messagePanel->SelectPlayer = select;
    if (_optionPanel)
        _optionPanel->CloseHandler = [self] {
            if (self) self->OnCloseOption();
        };
}

void MessengerPopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (_tabGroup) _tabGroup->ChangeHandler.Remove(this, &MessengerPopup::OnChangeTab);
    if (const auto chat = _chat.lock()) {
        chat->UpdateStatHandler.Remove(this, &MessengerPopup::OnUpdateStat);
        chat->BanHandler.Remove(this, &MessengerPopup::OnBanChat);
        chat->JoinPrivateChatHandler.Remove(this, &MessengerPopup::OnJoinPrivateChat);
        chat->RoomLeaveHandler.Remove(this, &MessengerPopup::OnUserLeaveRoom);
    }
    if (const auto chat = _wsChat.lock()) chat->MutePlayerHandler.Remove(this, &MessengerPopup::OnMuteChat);
    if (const auto friends = _friends.lock()) friends->RemoveFriendHandler.Remove(this, &MessengerPopup::OnFriendRemoved);
    // Takes back the callbacks handed out in OnAddEvent, so the panels cannot call into a popup
    // that has stopped listening.
    if (_contactPanel) _contactPanel->SelectPlayer = nullptr;
    if (_messagePanel) _messagePanel->SelectPlayer = nullptr;
    if (_optionPanel) _optionPanel->CloseHandler = nullptr;
}

void MessengerPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackMessengerScreenOpen();
    const auto chat = Modules::Chat();
    const std::vector<int> waiting = chat ? chat->WaitingChatUsers() : std::vector<int>{};
    // With nobody waiting there is no conversation to open, so the private tab stays off until
    // OnJoinPrivateChat turns it on.
    if (waiting.empty() && _tabGroup) _tabGroup->DeactiveTab(TAB_PRIVATE_ID);
    const int stored = StorageManager::LoadInt(StorageKey::MessengerTab, TAB_PUBLIC_ID);
    // The pointer form of any_cast gives null instead of throwing when the popup was opened with
    // no table. A table takes precedence over waiting users and the stored tab, and one without
    // tabIndex leaves the tab group as it is.
    if (const auto* table = std::any_cast<Base::Table>(&Data())) {
        if (table->ContainsKey("tabIndex") && _tabGroup) _tabGroup->SetIndex(table->GetInt("tabIndex"));
    } else if (!waiting.empty() && chat) {
        // No index is set here: the switch to the private tab happens in OnJoinPrivateChat, when
        // the module reports the join.
        chat->JoinPrivateChat(waiting.front());
    } else if (_tabGroup) {
        // This branch runs with nobody waiting, so a stored private tab has no partner to show and
        // becomes the public one. A stored 2 gives 1, while 0 and 1 are kept.
        _tabGroup->SetIndex(stored == TAB_PRIVATE_ID ? TAB_PUBLIC_ID : stored);
    }
    if (chat) chat->RequestChatStat();
}

void MessengerPopup::OnShowComplete() {
    BasePopup::OnShowComplete();
    if (const auto chat = Modules::Chat()) chat->Join();
}

void MessengerPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    if (_optionPanel) _optionPanel->Hide();
    // Balances the Join made in OnShowComplete.
    if (const auto chat = Modules::Chat()) chat->Leave();
    if (_tabGroup) _tabGroup->OnHideContent();
    if (_messagePanel) _messagePanel->ClearAllMessage();
    if (_tabGroup) _tabGroup->Reset();
    if (_contactPanel) _contactPanel->Reset();
}

void MessengerPopup::SelectPlayer(int accountId) {
    // The contact and option panels are built at the same place with the same size, so one is
    // hidden before the other is shown. OnCloseOption swaps them back.
    if (_contactPanel) _contactPanel->Hide();
    if (_optionPanel) _optionPanel->Show(accountId, false);
}

void MessengerPopup::OnCloseOption() {
    if (_optionPanel) _optionPanel->Hide();
    if (_contactPanel) _contactPanel->Show();
}

void MessengerPopup::OnChangeTab(const void*, const Base::EventArgs&) {
    if (!_tabGroup) return;
    const int index = _tabGroup->Index();
    // Saved for every tab, the private one included; OnShow is where a stored private tab is
    // replaced.
    StorageManager::Save(StorageKey::MessengerTab, index);
    if (index == TAB_FRIENDS) {
        if (_contactPanel) _contactPanel->Hide();
        if (_optionPanel) _optionPanel->Hide();
        if (_messagePanel) _messagePanel->Hide();
        return;
    }
    if (index == TAB_PUBLIC_ID) {
        if (_contactPanel) _contactPanel->Show();
        if (_optionPanel) _optionPanel->Hide();
    } else if (index == TAB_PRIVATE_ID) {
        if (_contactPanel) _contactPanel->Hide();
        const auto chat = Modules::Chat();
        // Stays -1 without a chat module, and both the option panel and the private tab are then
        // given -1.
        const int account = chat ? chat->PrivateChatUser : -1;
        if (_optionPanel) _optionPanel->Show(account, true);
        if (_privateChatTab) _privateChatTab->ShowPrivateChat(account);
    } else {
        return;
    }
    // Reached for the two chat tabs alone, since the friends branch has already returned. That is
    // why OnMuteChat can move to the friends tab and show this same message itself without it
    // appearing twice.
    if (Modules::IsMuted())
        if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedMessage("CHAT_MUTED_TITLE", "CHAT_MUTED_CONTENT");
}

void MessengerPopup::OnJoinPrivateChat(const void*, const Smartfox::Chat::JoinPrivateChatArgs&) {
    if (!_tabGroup) return;
    // OnShow or CheckPrivateTab may have turned the tab off, so it is activated before it is
    // selected.
    _tabGroup->ActiveTab(TAB_PRIVATE_ID);
    _tabGroup->SetIndex(TAB_PRIVATE_ID);
}

void MessengerPopup::OnFriendRemoved(const void*, const WebService::Friend::FriendEventArgs& args) {
    CheckPrivateTab(args.AccountId);
}

void MessengerPopup::OnUserLeaveRoom(const void*, const Smartfox::Chat::RoomEventArgs& args) { CheckPrivateTab(args.AccountId); }

void MessengerPopup::CheckPrivateTab(int accountId) {
    const auto chat = Modules::Chat();
    // Closes the private tab just for its current partner, and just if that partner is not a
    // friend: a friend who leaves the room keeps the conversation open. When a friend is removed,
    // this needs the friend to be off the list already when the event arrives.
    if (!chat || accountId != chat->PrivateChatUser || Modules::FindFriend(accountId) || !_tabGroup) return;
    // Moves the player to the public tab first, so the tab being turned off is not the selected
    // one.
    if (_tabGroup->Index() == TAB_PRIVATE_ID) _tabGroup->SetIndex(TAB_PUBLIC_ID);
    _tabGroup->DeactiveTab(TAB_PRIVATE_ID);
}

void MessengerPopup::OnUpdateStat(const void*, const Smartfox::Chat::UpdateStatArgs& args) {
    if (_messagePanel) _messagePanel->UpdateBlockChatStat(args.WonGame, args.NeededGame);
}

void MessengerPopup::OnMuteChat(const void*, const WebService::Chat::MuteChatArgs& args) {
    // The end of a mute needs no tab change or message; the chat tabs' own OnMute handlers restore
    // the button state.
    if (!args.IsMuted) return;
    if (_tabGroup) _tabGroup->SetIndex(TAB_FRIENDS);
    if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedMessage("CHAT_MUTED_TITLE", "CHAT_MUTED_CONTENT");
}

void MessengerPopup::OnBanChat(const void*, const Smartfox::Chat::BanChatArgs& args) {
    // As with a mute, the friends tab is chosen first because OnChangeTab hides the message panel
    // there.
    if (_tabGroup) _tabGroup->SetIndex(TAB_FRIENDS);
    if (auto* popups = PopupManager::Instance())
        popups->ShowMessage(Language::Translate("MESSAGE_POPUP_GAME_MESSAGE_TITLE"),
                            Base::ReplaceAll(Language::Translate("CHAT_BAN_NOTICE"), "[TIME]", BanTimeText(args.RemainTime)));
}

} // namespace Com::Ombrix::View::Popup::Messenger
