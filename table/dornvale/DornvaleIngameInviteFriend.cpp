/*
 * Shows a sliding panel of online friends who can be invited, and passes the one picked to a
 * handler given by the opener. Show stores that handler, builds the rows, registers the events and
 * slides the background in; Hide undoes these steps. Between the two, friend events rebuild the
 * list, and a game or round start closes the panel. A click travels from the row's button through
 * the row's handler to OnSelect and on to the stored handler. The panel owns its rows and destroys
 * them in ClearList before each rebuild.
 */
#include "table/dornvale/DornvaleIngameInviteFriend.h"

#include "table/TableModules.h"
#include "ui/core/TweenView.h"
#include "ui/picture/PlayerAvatar.h"

#include "core/utils/StringUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "webservice/friend/FriendManager.h"

namespace Com::Ombrix::Dornvale::View::InGame::InviteFriend {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using ::Com::Ombrix::View::InGame::Module;
using ::Com::Ombrix::View::InGame::WSModule;
using ::Com::Ombrix::WebService::Friend::FriendManager;

} // namespace

// ---- DornvaleIngameInviteFriendItem -----------------------------------------------------------

void DornvaleIngameInviteFriendItem::UpdateData(FriendPtr friendRecord, SelectFriend selectHandler) {
    // Can be called again on the same row: the button returns, the sent mark goes, and the new
    // friend and handler replace the old. A null friend leaves the picture and name as they were.
    Init();
    if (_selectButton) _selectButton->GetGameObject()->SetActive(true);
    if (_sentObj) _sentObj->SetActive(false);
    _friend = std::move(friendRecord);
    if (_friend) {
        if (_avatar) _avatar->UpdateData(_friend->AccountId, _friend->Avatar);
        if (_name) _name->SetPlainText(Utils::StringUtils::CutDownTextByLength(_friend->Name(), MAX_NAME_LEN, "...", false));
    }
    _selectHandler = std::move(selectHandler);
    // The flag keeps a second UpdateData from adding the click handler twice, which would invite
    // twice on one press.
    if (_selectButton && !_subscribed) {
        _selectButton->ClickHandler.Add(this, &DornvaleIngameInviteFriendItem::OnClickSelect);
        _subscribed = true;
    }
}

void DornvaleIngameInviteFriendItem::OnClickSelect(const void*, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs&) {
    // The handler returns nothing, so the sent mark records the press and not the outcome of the
    // invitation.
    if (_selectHandler) _selectHandler(_friend);
    if (_selectButton) _selectButton->GetGameObject()->SetActive(false);
    if (_sentObj) _sentObj->SetActive(true);
}

// Reached from both Dispose and OnDestroy; clearing the flag makes the second call do nothing.
void DornvaleIngameInviteFriendItem::Unsubscribe() {
    if (_selectButton && _subscribed) _selectButton->ClickHandler.Remove(this, &DornvaleIngameInviteFriendItem::OnClickSelect);
    _subscribed = false;
}

void DornvaleIngameInviteFriendItem::Dispose() {
    Unsubscribe();
    _friend.reset();
    Engine::Object::Destroy(GetGameObject());
}

void DornvaleIngameInviteFriendItem::OnDestroy() {
    BaseView::OnDestroy();
    Unsubscribe();
}

// ---- DornvaleIngameInviteFriendItemGroup ------------------------------------------------------

void DornvaleIngameInviteFriendItemGroup::Initialize(const std::vector<FriendPtr>& list, SelectFriend selectHandler,
                                                     int index) {
    // Even rows have the background and odd rows do not: 0 and 2 show it, 1 hides it.
    if (_bg) _bg->SetEnabled(index % 2 == 0);
    // Stops at the shorter of the two lists, so five friends over three slots fill the first
    // three. A null friend or slot is skipped without shifting the others, since friend i belongs
    // to slot i.
    for (std::size_t i = 0; i < list.size() && i < _root.size(); ++i) {
        if (!list[i] || !_root[i]) continue;
        Engine::GameObject* row = Engine::Object::Instantiate(_baseItem, _root[i].Get());
        auto* item = row ? row->GetComponent<DornvaleIngameInviteFriendItem>() : nullptr;
        if (!item) continue;
        // Set after parenting, so the item sits at its slot's origin at unit size whatever the
        // prefab holds.
        row->GetTransform()->SetLocalScale({1, 1, 1});
        row->GetTransform()->SetLocalPosition({0, 0, 0});
        item->UpdateData(list[i], selectHandler);
    }
}

// ---- DornvaleIngameInviteFriend ---------------------------------------------------------------

void DornvaleIngameInviteFriend::Show(SelectFriend selectFriendHandler) {
    if (_closeButton) _closeButton->GetGameObject()->SetActive(true);
    _selectFriendHandler = std::move(selectFriendHandler);
    // The rows are filled before the background is made active, so the panel slides in with its
    // list in place.
    Rebuild();
    AddEvent();
    if (_background) {
        _background->GetGameObject()->SetActive(true);
        if (_showPosition)
            ::Com::Ombrix::View::TweenView::Move(_background.Get(), _showPosition->LocalPosition(), SLIDE_TIME, true)->Start();
    }
}

void DornvaleIngameInviteFriend::Hide(bool, float time) {
    // The rows go at once, so the background slides out empty. Start also calls this, which is how
    // the panel comes to begin off screen.
    ClearList();
    RemoveEvent();
    _selectFriendHandler = {};
    if (_closeButton) _closeButton->GetGameObject()->SetActive(false);
    if (!_background || !_hidePosition) return;
    // The completion callback holds its own reference to the background and tests it, because the
    // object may be destroyed while the slide is running. It does not touch the panel itself.
    Engine::Ref<Engine::Transform> background = _background;
    ::Com::Ombrix::View::TweenView::Move(_background.Get(), _hidePosition->LocalPosition(), time, true, [background] {
        if (background) background->GetGameObject()->SetActive(false);
    })->Start();
}

void DornvaleIngameInviteFriend::OnDestroy() {
    ClearList();
    BaseView::OnDestroy();
    // Another panel may have put itself here in its Awake; the check keeps this one from erasing
    // that registration.
    if (_instance.Get() == this) _instance = {};
}

void DornvaleIngameInviteFriend::OnAddEvent() {
    if (_closeButton) _closeButton->ClickHandler.Add(this, &DornvaleIngameInviteFriend::OnClickClose);
    // Each module is looked up and tested on its own, so a missing one costs only its own events.
    // OnRemoveEvent mirrors this list, and a handler added here needs its counterpart there.
    if (const auto friends = WSModule<FriendManager>()) {
        friends->FriendStatusHandler.Add(this, &DornvaleIngameInviteFriend::OnFriendChanged);
        friends->FriendStateHandler.Add(this, &DornvaleIngameInviteFriend::OnFriendChanged);
    }
    if (const auto game = Module<GameModule>()) {
        game->GameStartHandler.Add(this, &DornvaleIngameInviteFriend::OnGameOrRoundStart);
        game->RoundStartHandler.Add(this, &DornvaleIngameInviteFriend::OnGameOrRoundStart);
    }
}

void DornvaleIngameInviteFriend::OnRemoveEvent() {
    if (_closeButton) _closeButton->ClickHandler.Remove(this, &DornvaleIngameInviteFriend::OnClickClose);
    if (const auto friends = WSModule<FriendManager>()) {
        friends->FriendStatusHandler.Remove(this, &DornvaleIngameInviteFriend::OnFriendChanged);
        friends->FriendStateHandler.Remove(this, &DornvaleIngameInviteFriend::OnFriendChanged);
    }
    if (const auto game = Module<GameModule>()) {
        game->GameStartHandler.Remove(this, &DornvaleIngameInviteFriend::OnGameOrRoundStart);
        game->RoundStartHandler.Remove(this, &DornvaleIngameInviteFriend::OnGameOrRoundStart);
    }
}

void DornvaleIngameInviteFriend::OnClickClose(const void*, const ClickArgs&) { Hide(false, SLIDE_TIME); }

void DornvaleIngameInviteFriend::OnFriendChanged(const void*, const ::Com::Ombrix::WebService::Friend::FriendEventArgs&) { Rebuild(); }

void DornvaleIngameInviteFriend::OnGameOrRoundStart(const void*, const Base::EventArgs&) { Hide(false, SLIDE_TIME); }

// Empties both lists together. _friends can be longer than _listItem, because a friend is recorded
// before the row is created, so an index into one must not be used for the other.
void DornvaleIngameInviteFriend::ClearList() {
    for (const auto& item : _listItem)
        if (item) Engine::Object::Destroy(item->GetGameObject());
    _listItem.clear();
    _friends.clear();
}

void DornvaleIngameInviteFriend::Rebuild() {
    // Rows are recreated and not updated, so after a friend event each begins with its button
    // shown. Without a friend manager the list stays empty.
    ClearList();
    const auto friends = WSModule<FriendManager>();
    if (!friends) return;
    const auto invitations = Module<Smartfox::Invitation::InvitationManager>();
    const auto game = Module<GameModule>();
    Engine::Ref<DornvaleIngameInviteFriend> self = this;
    for (const auto& candidate : friends->OnlineFriends()) {
        // Without an invitation manager nobody is listed. Without a game module only the next
        // test, for friends already in the game, is skipped.
        if (!candidate || !invitations || !invitations->CanSendGameInvitationToFriend(candidate)) continue;
        if (game && game->HasPlayerInGameByAccountId(candidate->AccountId)) continue;
        _friends.push_back(candidate);
        if (!_baseItem.IsValid()) continue;
        Engine::GameObject* row = Engine::Object::Instantiate(_baseItem, _container.Get());
        auto* item = row ? row->GetComponent<DornvaleIngameInviteFriendItem>() : nullptr;
        if (!item) continue;
        row->GetTransform()->SetLocalScale({1, 1, 1});
        row->GetTransform()->SetLocalPosition({0, 0, 0});
        // The row calls back through a reference tested at click time, so a click after the panel
        // is gone does nothing. The opener's handler is read in OnSelect and not copied into the
        // rows.
        item->UpdateData(candidate, [self](const FriendPtr& chosen) {
            if (self) self->OnSelect(chosen);
        });
        _listItem.emplace_back(item);
    }
}

void DornvaleIngameInviteFriend::OnSelect(const FriendPtr& friendRecord) {
    if (friendRecord && _selectFriendHandler) _selectFriendHandler(friendRecord);
}

} // namespace Com::Ombrix::Dornvale::View::InGame::InviteFriend
