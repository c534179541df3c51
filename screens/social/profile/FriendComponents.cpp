/*
 * Runs the add, answer and remove actions on the friend relation with the account shown in a
 * profile. UpdateData stores the account and calls the component's Show, which asks the friend
 * module how things stand and hides the component unless its action applies. Clicks go to the
 * module, and its events then bring the display up to date. OnAddEvent hooks up the handlers and
 * OnRemoveEvent takes them off the same module instance, remembered in _friends, so the two lists
 * must stay in step.
 */
#include "screens/social/profile/FriendComponents.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "ui/popup/PopupManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"

#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/TextLayout.h"

#include <functional>

namespace Com::Ombrix::View::Popup::Profile {

namespace {

namespace WS = WebService;

// Null both when the service manager does not exist yet and when it has no such module, so callers
// test the result once.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

// Without a language manager the key itself is returned, so a message still has some text.
std::string Lang(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

// Players choose their names: whatever tags a name holds are shown as written.
std::string WithName(const std::string& key, const std::string& name) {
    // Just the name is escaped, not the translation, so markup in the translated text keeps
    // working. A name written as <b>Al</b> appears with its tags visible instead of turning bold.
    return Base::ReplaceAll(Lang(key), "[PLAYER_NAME]", Engine::Gui::EscapeRichText(name));
}

// Gives -1 while the own profile is not loaded. Callers must rule out negative ids themselves, or
// an unset account would compare equal to an unknown player.
int OwnId() {
    const auto account = Module<WS::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    return profile ? profile->Id : -1;
}

void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetInteractable(enabled);
}

} // namespace

// ---- ProfileFriendComponent

void ProfileFriendComponent::UpdateData(int accountId, const std::string& name) {
    // Both values are stored before Show, since the overrides read _accountId to decide on
    // visibility.
    _accountId = accountId;
    _name = name;
    Show();
}

void ProfileFriendComponent::Hide() { SetVisible(false); }

void ProfileFriendComponent::SetVisible(bool visible) {
    if (GetGameObject()->ActiveSelf() != visible) GetGameObject()->SetActive(visible);
}

void ProfileFriendComponent::OnDestroy() {
    // The base is torn down first because OnRemoveEvent reaches the module through _friends;
    // resetting the pointer earlier would leave it nothing to unhook from.
    BaseView::OnDestroy();
    _friends.reset();
}

std::shared_ptr<WebService::Friend::FriendManager> ProfileFriendComponent::Friends() const {
    // Prefers the instance the handlers are attached to, and looks the module up again if none was
    // there at subscription or it has since gone.
    if (auto friends = _friends.lock()) return friends;
    return Module<WS::Friend::FriendManager>();
}

void ProfileFriendComponent::ShowFullMessage(const std::string& contentKey) const {
    if (auto* popups = PopupManager::Instance())
        popups->ShowMessage(Lang("MESSAGE_POPUP_ERROR_TITLE"), WithName(contentKey, _name));
}

// ---- AddFriendComponent

void AddFriendComponent::OnAddEvent() {
    if (_addFriend) _addFriend->ClickHandler.Add(this, &AddFriendComponent::OnClickAddFriend);
    if (const auto friends = Module<WS::Friend::FriendManager>()) {
        friends->RequestSentHandler.Add(this, &AddFriendComponent::OnRequestSent);
        friends->AddFriendHandler.Add(this, &AddFriendComponent::OnFriendAdded);
        friends->RemoveFriendHandler.Add(this, &AddFriendComponent::OnFriendRemoved);
        friends->RequestDeniedHandler.Add(this, &AddFriendComponent::OnRequestDenied);
        // Remembered so that OnRemoveEvent detaches from this very instance, even if a later
        // lookup would return another one.
        _friends = friends;
    }
}

void AddFriendComponent::OnRemoveEvent() {
    if (_addFriend) _addFriend->ClickHandler.Remove(this, &AddFriendComponent::OnClickAddFriend);
    if (const auto friends = _friends.lock()) {
        friends->RequestSentHandler.Remove(this, &AddFriendComponent::OnRequestSent);
        friends->AddFriendHandler.Remove(this, &AddFriendComponent::OnFriendAdded);
        friends->RemoveFriendHandler.Remove(this, &AddFriendComponent::OnFriendRemoved);
        friends->RequestDeniedHandler.Remove(this, &AddFriendComponent::OnRequestDenied);
    }
}

// Visibility and the button are decided separately: a player who has already been sent a request
// still sees the component, but with the button disabled. While the own id is unknown, OwnId gives
// -1, which excludes no valid account.
void AddFriendComponent::Show() {
    const auto friends = Friends();
    // No account (a profile opened with data it cannot read) is nobody to ask.
    const bool visible = friends && _accountId >= 0 && _accountId != OwnId() && !friends->IsFriend(_accountId) &&
                         !friends->IsRequestedFrom(_accountId);
    SetVisible(visible);
    Enable(_addFriend, friends && !friends->IsSentRequestTo(_accountId));
}

void AddFriendComponent::OnClickAddFriend(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Disabled before sending, so a second tap cannot send a second request, and so an answer
    // arriving during the call can enable the button again without being overruled.
    Enable(_addFriend, false);
    if (const auto friends = Friends()) friends->SendRequest(_accountId);
}

void AddFriendComponent::OnRequestSent(const void*, const WebService::Friend::RequestSentArgs& args) {
    if (args.LimitReached) ShowFullMessage("MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL");
    else if (args.SelfLimitReached) ShowFullMessage("MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL");
    // A full list on either side means that the request did not go through, so the player may try
    // again. Otherwise the button stays disabled while the request is open.
    Enable(_addFriend, args.LimitReached || args.SelfLimitReached);
}

void AddFriendComponent::OnFriendAdded(const void*, const WebService::Friend::FriendEventArgs& args) {
    if (args.AccountId == _accountId) Hide();
}

void AddFriendComponent::OnFriendRemoved(const void*, const WebService::Friend::FriendEventArgs& args) {
    if (args.AccountId == _accountId) Show();
}

void AddFriendComponent::OnRequestDenied(const void*, const WebService::Friend::RequestDeniedArgs& args) {
    // Re-evaluates instead of simply showing. This relies on the module having dropped the request
    // before it raises the event, or IsRequestedFrom would keep the component hidden.
    if (args.AccountId == _accountId) Show();
}

// ---- FriendRequestComponent

void FriendRequestComponent::OnAddEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Add(this, &FriendRequestComponent::OnClickAccept);
    if (_deniedButton) _deniedButton->ClickHandler.Add(this, &FriendRequestComponent::OnClickDenied);
    if (const auto friends = Module<WS::Friend::FriendManager>()) {
        friends->AddFriendHandler.Add(this, &FriendRequestComponent::OnFriendAdded);
        friends->RequestDeniedHandler.Add(this, &FriendRequestComponent::OnRequestDenied);
        _friends = friends;
    }
}

void FriendRequestComponent::OnRemoveEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &FriendRequestComponent::OnClickAccept);
    if (_deniedButton) _deniedButton->ClickHandler.Remove(this, &FriendRequestComponent::OnClickDenied);
    if (const auto friends = _friends.lock()) {
        friends->AddFriendHandler.Remove(this, &FriendRequestComponent::OnFriendAdded);
        friends->RequestDeniedHandler.Remove(this, &FriendRequestComponent::OnRequestDenied);
    }
}

// Also enables both buttons again, which undoes the disabling left behind by an earlier click on
// accept.
void FriendRequestComponent::Show() {
    const auto friends = Friends();
    const bool pending = friends && _accountId >= 0 && friends->IsRequestedFrom(_accountId);
    SetVisible(pending);
    Enable(_acceptButton, pending);
    Enable(_deniedButton, pending);
}

void FriendRequestComponent::OnClickAccept(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    Enable(_acceptButton, false);
    const auto friends = Friends();
    if (!friends) return;
    // The answer may come after the profile has been destroyed.
    const Engine::Ref<FriendRequestComponent> self = this;
    friends->AcceptRequest(_accountId, [self](const WebService::Response& response) {
        // The Ref tests false once the component has been destroyed, which a captured raw pointer
        // could not tell.
        if (self) self->OnAccepted(response);
    });
}

void FriendRequestComponent::OnAccepted(const WebService::Response& response) {
    if (response.Code == WS::ResponseCode::FriendRequestFull) ShowFullMessage("MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL");
    else if (response.Code == WS::ResponseCode::FriendRecipientFull)
        ShowFullMessage("MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL");
    // Any code other than Ok gives the button back for another try, including failures that have
    // no message here. After Ok it stays disabled, and OnFriendAdded hides the component.
    Enable(_acceptButton, response.Code != WS::ResponseCode::Ok);
}

void FriendRequestComponent::OnClickDenied(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Nothing is hidden here: the component goes away when the module reports the denial through
    // OnRequestDenied.
    if (const auto friends = Friends()) friends->RemoveRequest(_accountId);
}

void FriendRequestComponent::OnFriendAdded(const void*, const WebService::Friend::FriendEventArgs& args) {
    if (args.AccountId == _accountId) Hide();
}

void FriendRequestComponent::OnRequestDenied(const void*, const WebService::Friend::RequestDeniedArgs& args) {
    if (args.AccountId == _accountId) Hide();
}

// ---- RemoveFriendComponent

void RemoveFriendComponent::OnAddEvent() {
    if (_removeFriend) _removeFriend->ClickHandler.Add(this, &RemoveFriendComponent::OnClickRemoveFriend);
    if (const auto friends = Module<WS::Friend::FriendManager>()) {
        friends->AddFriendHandler.Add(this, &RemoveFriendComponent::OnFriendAdded);
        friends->RemoveFriendHandler.Add(this, &RemoveFriendComponent::OnFriendRemoved);
        _friends = friends;
    }
}

void RemoveFriendComponent::OnRemoveEvent() {
    if (_removeFriend) _removeFriend->ClickHandler.Remove(this, &RemoveFriendComponent::OnClickRemoveFriend);
    if (const auto friends = _friends.lock()) {
        friends->AddFriendHandler.Remove(this, &RemoveFriendComponent::OnFriendAdded);
        friends->RemoveFriendHandler.Remove(this, &RemoveFriendComponent::OnFriendRemoved);
    }
}

void RemoveFriendComponent::Show() {
    const auto friends = Friends();
    const bool isFriend = friends && _accountId >= 0 && friends->IsFriend(_accountId);
    SetVisible(isFriend);
    Enable(_removeFriend, isFriend);
}

// Removal takes two steps: this click just opens a confirmation, and the handler passed along with
// it does the work on yes. The handler captures values and a weak pointer instead of this, so it
// can still run after the profile has been closed or destroyed.
void RemoveFriendComponent::OnClickRemoveFriend(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // Shortened for the question alone; the full name stays in _name.
    const std::string name = Utils::StringUtils::CutDownTextByLength(_name, NAME_LIMIT, "...", true);
    // The friend asked about, whatever the profile shows by the time the player answers.
    const int accountId = _accountId;
    const std::weak_ptr<WS::Friend::FriendManager> module = Friends();
    std::function<void(bool)> handler = [accountId, module](bool yes) {
        if (!yes) return;
        Helper::AnalyticsHelper::Instance().TrackFriendRemove();
        if (const auto friends = module.lock()) friends->RemoveFriend(accountId);
    };
    // The confirmation popup receives its text and callback under these keys, so they have to
    // match what it reads.
    Base::Table data;
    data.Set("message", WithName("FRIEND_POPUP_REMOVE_FRIEND_MESSAGE", name));
    data.Set("handler", std::move(handler));
    popups->ShowPopup(PopupName::Confirmation, std::move(data));
}

void RemoveFriendComponent::OnFriendAdded(const void*, const WebService::Friend::FriendEventArgs& args) {
    if (args.AccountId == _accountId) Show();
}

void RemoveFriendComponent::OnFriendRemoved(const void*, const WebService::Friend::FriendEventArgs& args) {
    if (args.AccountId == _accountId) Hide();
}

} // namespace Com::Ombrix::View::Popup::Profile
