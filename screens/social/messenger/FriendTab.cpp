/*
 * Builds the messenger's friends tab: a friend count, an invitation button, gift statistics and
 * one row per friend. FriendTab passes Init, Show and Hide on to its parts, while it and
 * FriendList subscribe to the friend module separately, one to refresh the count and the other to
 * rebuild the rows. FriendList copies the module's friends, reorders the copy by waiting gifts and
 * instantiates a FriendItem for each record. A row then follows its own friend's status and turns
 * a tapped avatar into a profile request whose reply opens the profile popup. Subscribed managers
 * are kept as weak pointers, so removal reaches the very object that was subscribed to without
 * keeping it alive.
 */
#include "screens/social/messenger/FriendTab.h"

#include "screens/social/messenger/GiftComponents.h"
#include "screens/social/messenger/MessengerModules.h"
#include "screens/social/profile/ProfilePopup.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/helpers/FacebookHelper.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/LeagueMedal.h"
#include "webservice/account/AccountManager.h"
#include "webservice/gift/GiftManager.h"

#include "platform/base/StringUtil.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Com::Ombrix::View::Popup::Messenger::Friend {

namespace {

// Falls back to the key itself while there is no language manager, so a label shows something
// instead of failing.
std::string Lang(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

std::shared_ptr<WebService::Account::AccountManager> Account() { return Modules::Ws<WebService::Account::AccountManager>(); }

// A missing gift module counts as no gift, which leaves SortGift with nothing to reorder.
bool HasGiftFrom(int accountId) {
    const auto gifts = Modules::Ws<WebService::Gift::GiftManager>();
    return gifts && gifts->HasGiftFrom(accountId);
}

// The unit's key, its plural when the amount is more than one, and the whole amount in its tag.
std::string Amount(const std::string& single, const std::string& plural, const std::string& tag, double amount) {
    // The cast to a whole number keeps decimals out of the text: 2.5 hours picks the plural key
    // and puts "2" in place of [HOUR].
    return Base::ReplaceAll(Lang(amount > 1 ? plural : single), tag, std::to_string(static_cast<long long>(std::trunc(amount))));
}

} // namespace

// ---- FriendItem

void FriendItem::OnInit() {
    // These subscriptions last until OnDestroy instead of following the row's visibility, so an
    // inactive row still receives status and profile events.
    BaseView::OnInit();
    if (_giftComponent) _giftComponent->Init();
    if (_chatButton) _chatButton->ClickHandler.Add(this, &FriendItem::OnClickChat);
    if (_playerAvatar) _playerAvatar->ClickAvatarHandler.Add(this, &FriendItem::OnClickAvatar);
    if (const auto friends = Modules::Friends()) {
        friends->FriendStatusHandler.Add(this, &FriendItem::OnFriendStatus);
        _friends = friends;
    }
    if (const auto account = Account()) {
        account->PlayerProfileLoadedHandler.Add(this, &FriendItem::OnLoadPlayerProfile);
        _account = account;
    }
}

void FriendItem::OnDestroy() {
    if (_chatButton) _chatButton->ClickHandler.Remove(this, &FriendItem::OnClickChat);
    if (_playerAvatar) _playerAvatar->ClickAvatarHandler.Remove(this, &FriendItem::OnClickAvatar);
    // A manager that has already been freed locks to null, and then there is nothing left to
    // detach from.
    if (const auto friends = _friends.lock()) friends->FriendStatusHandler.Remove(this, &FriendItem::OnFriendStatus);
    if (const auto account = _account.lock())
        account->PlayerProfileLoadedHandler.Remove(this, &FriendItem::OnLoadPlayerProfile);
    BaseView::OnDestroy();
}

// Fills the row for one friend and hands the account id to the medal, gift and avatar parts. It
// expects OnInit to have run, because that is where the gift part gets its own subscriptions.
void FriendItem::UpdateData(int index, int accountId, const std::string& name, const std::string& avatar, bool isOnline,
                            int offlineTime) {
    _index = index;
    _accountId = accountId;
    if (_background) _background->SetEnabled(false);
    if (_medal) _medal->UpdateData(accountId);
    if (_giftComponent) _giftComponent->UpdateData(accountId);
    if (_playerAvatar) _playerAvatar->UpdateData(accountId, avatar);
    if (_playerName) _playerName->SetPlainText(Utils::StringUtils::CutDownTextByLength(name, NAME_LIMIT, "...", false));
    // The label gets a name cut at NAME_LIMIT, while PlayerName() keeps returning the full one.
    _name = name;
    // Private chat can only be opened with a friend who is online; OnFriendStatus changes this
    // later without a rebuild.
    if (_chatButton) _chatButton->SetInteractable(isOnline);
    UpdateOfflineTime(isOnline, offlineTime);
}

// Picks the largest unit that reaches one, dividing as double and testing from small to large. For
// 7200 seconds, 120 minutes fails the limit of 60, then 2 hours passes the limit of 24, giving
// OFFLINE_HOURS with 2. Exactly 3600 seconds gives OFFLINE_HOUR with 1, since 60 minutes is no
// longer below 60.
std::string FriendItem::OfflineText(int offlineTime) {
    // A negative time, such as one from clocks that disagree, is treated as zero and ends up as
    // the plain OFFLINE text.
    const double seconds = std::max(offlineTime, 0);
    if (seconds < 60) return Amount("OFFLINE", "OFFLINE_SECONDS", "[SECOND]", seconds);
    if (seconds / 60 < 60) return Amount("OFFLINE_MINUTE", "OFFLINE_MINUTES", "[MINUTE]", seconds / 60);
    if (seconds / 3600 < 24) return Amount("OFFLINE_HOUR", "OFFLINE_HOURS", "[HOUR]", seconds / 3600);
    return Amount("OFFLINE_DAY", "OFFLINE_DAYS", "[DAY]", seconds / 86400);
}

void FriendItem::UpdateOfflineTime(bool isOnline, int offlineTime) {
    if (_lastLoginTime) _lastLoginTime->SetText(isOnline ? Lang("ONLINE") : OfflineText(offlineTime));
}

void FriendItem::OnFriendStatus(const void*, const WebService::Friend::FriendEventArgs& e) {
    // The event goes to all rows, so each drops the ones about other accounts, and also those
    // without a friend record to read.
    if (e.AccountId != _accountId || !e.Friend) return;
    if (_chatButton) _chatButton->SetInteractable(e.Friend->IsOnline);
    // No duration is shown here: the friend's state has just changed, so the bare OFFLINE text is
    // enough until the next rebuild.
    if (_lastLoginTime) _lastLoginTime->SetText(Lang(e.Friend->IsOnline ? "ONLINE" : "OFFLINE"));
}

void FriendItem::OnClickChat(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (const auto chat = Modules::Chat()) chat->JoinPrivateChat(_accountId);
}

void FriendItem::OnClickAvatar(const void*, const Base::EventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::Messenger);
    // Set before the request goes out, because OnLoadPlayerProfile ignores a reply while this flag
    // is down.
    _isRequestProfile = true;
    // A failed request raises nothing: without a bound the indicator would cover the screen for good.
    StartCoroutine(GiveUpProfile(++_profileRequest));
    if (const auto account = Account()) account->RequestProfile(_accountId);
}

// The number tells an old wait from the current one. Tap at 0 s (request 1), get the reply at 2 s,
// tap again at 10 s (request 2): the first wait ends at 15 s, sees 1 against 2 and leaves the
// second request's indicator alone until its own wait ends at 25 s.
Base::Enumerator FriendItem::GiveUpProfile(int request) {
    co_yield Engine::WaitForSeconds{PROFILE_WAIT};
    if (!_isRequestProfile || request != _profileRequest) co_return;
    _isRequestProfile = false;
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::Messenger, false);
}

void FriendItem::OnLoadPlayerProfile(const void*, const WebService::Account::PlayerProfileLoadedArgs& e) {
    // Profiles loaded for other accounts, or for this one without a tap on this row, must not open
    // a popup. A reply that comes after GiveUpProfile has lowered the flag is dropped the same
    // way.
    if (e.AccountId() != _accountId || !_isRequestProfile) return;
    _isRequestProfile = false;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // The indicator goes away before the profile popup is shown, so it does not stay over it.
    popups->HideLoading(PopupName::Messenger, false);
    popups->ShowPopup(PopupName::Profile, Profile::UserProfile(e.AccountId(), e.Name(), e.Avatar(), e.FacebookId()));
}

void FriendItem::Dispose() {
    // The avatar is released while the row and its parts still exist.
    if (_playerAvatar) _playerAvatar->Dispose();
    // Out of the layout and of every search at once; the engine frees it at the end of the frame.
    GetGameObject()->SetActive(false);
    Engine::Object::Destroy(GetGameObject());
}

// ---- FriendList

void FriendList::OnAddEvent() {
    if (const auto friends = Modules::Friends()) {
        friends->AddFriendHandler.Add(this, &FriendList::OnFriendsChanged);
        friends->RemoveFriendHandler.Add(this, &FriendList::OnFriendsChanged);
        friends->FriendLoadedHandler.Add(this, &FriendList::OnFriendsLoaded);
        // Remembered only when the subscription was made, so OnRemoveEvent undoes exactly that
        // one.
        _friends = friends;
    }
}

void FriendList::OnRemoveEvent() {
    if (const auto friends = _friends.lock()) {
        friends->AddFriendHandler.Remove(this, &FriendList::OnFriendsChanged);
        friends->RemoveFriendHandler.Remove(this, &FriendList::OnFriendsChanged);
        friends->FriendLoadedHandler.Remove(this, &FriendList::OnFriendsLoaded);
    }
    _friends.reset();
}

void FriendList::OnFriendsChanged(const void*, const WebService::Friend::FriendEventArgs&) { UpdateFriendList(); }

void FriendList::OnFriendsLoaded(const void*, const Base::EventArgs&) { UpdateFriendList(); }

void FriendList::Show() {
    // Activated first, so the rows are created under an active parent.
    GetGameObject()->SetActive(true);
    UpdateFriendList();
}

void FriendList::Hide() {
    GetGameObject()->SetActive(false);
    // Hiding throws the rows away; Show builds them again from the module's current list.
    ClearItems();
}

// Rebuilds everything instead of patching single rows. Sorting has to come before CreateObject,
// since both the row index and the order under the parent follow the sorted copy.
void FriendList::UpdateFriendList() {
    _friendList.clear();
    if (const auto friends = Modules::Friends()) _friendList.assign(friends->Friends().begin(), friends->Friends().end());
    SortGift(_friendList);
    ClearItems();
    CreateObject();
}

// Compares every pair and swaps only when both friends are online and just the later one has a
// gift waiting, so offline friends keep their slots. With A online, B offline and C online with a
// gift, A and C swap and give C, B, A. The order among equals is not kept: A, B without gifts and
// C with one also become C, B, A.
void FriendList::SortGift(std::vector<WebService::Friend::FriendPtr>& friends) {
    const std::size_t count = friends.size();
    // Written as i + 1 < count because the size is unsigned: count - 1 would wrap round to a huge
    // number for an empty list.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const auto& first = friends[i];
            const auto& second = friends[j];
            if (first->IsOnline && second->IsOnline && !HasGiftFrom(first->AccountId) && HasGiftFrom(second->AccountId))
                std::swap(friends[i], friends[j]);
        }
    }
}

void FriendList::ClearItems() {
    // A reference can be empty when the engine has already destroyed the row, so each is tested
    // before Dispose.
    for (const auto& item : _friendItems)
        if (item) item->Dispose();
    _friendItems.clear();
}

void FriendList::CreateObject() {
    // Without an assigned root the rows go directly under the list's own transform.
    Engine::Transform* root = _root ? _root.Get() : GetTransform();
    int index = 0;
    for (const auto& record : _friendList) {
        Engine::GameObject* object = Engine::Object::Instantiate(_baseFriendItem, root);
        auto* item = object ? object->GetComponent<FriendItem>() : nullptr;
        // A prefab without the component yields no row and uses no index, so the indexes of the
        // built rows stay consecutive.
        if (!item) continue;
        // Init comes before UpdateData so that the row and its gift part are subscribed before
        // they receive their friend.
        item->Init();
        item->UpdateData(index++, record->AccountId, record->Name(), record->Avatar, record->IsOnline, record->OfflineTime);
        // Set back to full size in case parenting under a scaled root changed it.
        object->GetTransform()->SetLocalScale({1, 1, 1});
        _friendItems.emplace_back(item);
    }
}

} // namespace Com::Ombrix::View::Popup::Messenger::Friend

namespace Com::Ombrix::View::Popup::Messenger {

void FriendTab::OnInit() {
    TabContent::OnInit();
    if (_friendList) _friendList->Init();
    if (_giftStatsComponent) _giftStatsComponent->Init();
}

// Separate from the list's own subscription to the same events: this one only keeps the count
// current.
void FriendTab::OnAddEvent() {
    if (_inviteFacebookButton) _inviteFacebookButton->ClickHandler.Add(this, &FriendTab::OnClickInviteButton);
    if (const auto friends = Modules::Friends()) {
        friends->AddFriendHandler.Add(this, &FriendTab::OnFriendsChanged);
        friends->RemoveFriendHandler.Add(this, &FriendTab::OnFriendsChanged);
        friends->FriendLoadedHandler.Add(this, &FriendTab::OnFriendsLoaded);
        _friends = friends;
    }
}

void FriendTab::OnRemoveEvent() {
    if (_inviteFacebookButton) _inviteFacebookButton->ClickHandler.Remove(this, &FriendTab::OnClickInviteButton);
    if (const auto friends = _friends.lock()) {
        friends->AddFriendHandler.Remove(this, &FriendTab::OnFriendsChanged);
        friends->RemoveFriendHandler.Remove(this, &FriendTab::OnFriendsChanged);
        friends->FriendLoadedHandler.Remove(this, &FriendTab::OnFriendsLoaded);
    }
    _friends.reset();
}

void FriendTab::Show() {
    // The tab itself is shown before its parts, and Hide also starts with the tab.
    TabContent::Show();
    if (_friendList) _friendList->Show();
    if (_giftStatsComponent) _giftStatsComponent->Show();
    UpdateTotalFriends();
}

void FriendTab::Hide() {
    TabContent::Hide();
    if (_giftStatsComponent) _giftStatsComponent->Hide();
    if (_friendList) _friendList->Hide();
}

// Shows "0/0" while there is no friend module; with 12 friends and a limit of 50 it shows "12/50".
void FriendTab::UpdateTotalFriends() {
    const auto friends = Modules::Friends();
    if (_totalFriend)
        _totalFriend->SetText(std::to_string(friends ? friends->TotalFriend() : 0) + "/" +
                              std::to_string(friends ? friends->Limit() : 0));
}

void FriendTab::OnFriendsChanged(const void*, const WebService::Friend::FriendEventArgs&) { UpdateTotalFriends(); }

void FriendTab::OnFriendsLoaded(const void*, const Base::EventArgs&) { UpdateTotalFriends(); }

void FriendTab::OnClickInviteButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Recorded before the invitation starts, so it counts the tap whatever the player then does
    // with the invitation.
    Helper::AnalyticsHelper::Instance().TrackFacebookInvitationSend();
    Helper::FacebookHelper::InviteFriend();
}

} // namespace Com::Ombrix::View::Popup::Messenger
