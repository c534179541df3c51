/*
 * Slides the lobby's bottom bar in and out, opens a popup for each of its buttons, and builds the
 * object tree it runs on. Show activates the root, moves it and subscribes the buttons; Hide
 * unsubscribes them, moves the root away and deactivates it when the move ends. Clicks on the bar
 * and on the separate avatar shop button pass through ShowPopupWhenOnline, which checks the
 * connection first.
 */
#include "ui/bar/BottomBar.h"

#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <string>

namespace Com::Ombrix::View {

namespace {

// A missing manager counts as being offline.
bool HasInternet() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf && sf->HasInternet();
}

// An unset marker gives 0, so the bar then moves to its parent's origin.
float LocalY(const Engine::Ref<Engine::Gui::RectTransform>& rect) { return rect ? rect->LocalPosition().y : 0; }

} // namespace

// Without a popup manager the click does nothing at all, not even show the error, since both are
// shown through it.
void ShowPopupWhenOnline(PopupName name) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    if (HasInternet())
        popups->ShowPopup(name);
    else
        popups->ShowNetworkError();
}

// Hide is virtual, so a derived bar's own version runs here, and this is the call that passes it
// the immediate flag.
void BottomBar::OnInit() { Hide(true); }

// The root must be reactivated first because the last Hide switched it off. Without a root the
// buttons are not subscribed either.
void BottomBar::Show() {
    if (!_root) return;
    _root->GetGameObject()->SetActive(true);
    TweenView::MoveY(_root.Get(), LocalY(ShowPosition), 0, true)->SetDelay(0).Start();
    AddEvent();
}

// Unsubscribes before checking the root, so clicks stop at once, even while the bar is still
// moving or when there is no root.
void BottomBar::Hide(bool) {
    RemoveEvent();
    if (!_root) return;
    // The callback holds its own reference to the root rather than `this`, so it doesn't depend on
    // the bar still existing when the move completes.
    Engine::Ref<Engine::Gui::RectTransform> root = _root;
    TweenView::MoveY(_root.Get(), LocalY(HidePosition), 0, true)
        ->SetOnComplete([root](TweenItem&) {
            if (root) root->GetGameObject()->SetActive(false);
        })
        .Start();
}

// Any button may be unset. Each line needs its counterpart in OnRemoveEvent with the same object
// and method; a handler missing there would stay subscribed after Hide.
void BottomBar::OnAddEvent() {
    if (_leagueButton) _leagueButton->ClickHandler.Add(this, &BottomBar::OnLeagueClick);
    if (_questButton) _questButton->ClickHandler.Add(this, &BottomBar::OnQuestClick);
    if (_minigamesButton) _minigamesButton->ClickHandler.Add(this, &BottomBar::OnMinigamesClick);
    if (_inboxButton) _inboxButton->ClickHandler.Add(this, &BottomBar::OnInboxClick);
}

void BottomBar::OnRemoveEvent() {
    if (_leagueButton) _leagueButton->ClickHandler.Remove(this, &BottomBar::OnLeagueClick);
    if (_questButton) _questButton->ClickHandler.Remove(this, &BottomBar::OnQuestClick);
    if (_minigamesButton) _minigamesButton->ClickHandler.Remove(this, &BottomBar::OnMinigamesClick);
    if (_inboxButton) _inboxButton->ClickHandler.Remove(this, &BottomBar::OnInboxClick);
}

void BottomBar::OnLeagueClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::League); }
void BottomBar::OnQuestClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::Quest); }
void BottomBar::OnMinigamesClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::Minigames); }
void BottomBar::OnInboxClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::Inbox); }

// A button assigned beforehand is kept; the search is only the fallback.
void AvatarShopButtonComponent::Awake() {
    if (!_button) _button = GetGameObject()->GetComponentInChildren<EnhancedButton>(true);
}

// The subscription follows the enabled state, so OnDisable must mirror it or enabling again would
// add the handler a second time.
void AvatarShopButtonComponent::OnEnable() {
    if (_button) _button->ClickHandler.Add(this, &AvatarShopButtonComponent::OnClick);
}

void AvatarShopButtonComponent::OnDisable() {
    if (_button) _button->ClickHandler.Remove(this, &AvatarShopButtonComponent::OnClick);
}

// Asked anew at each click, so a player who has since chosen an avatar gets the shop. A missing
// manager or module counts as having no avatar and leads to the choice.
void AvatarShopButtonComponent::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    bool hasAvatar = false;
    if (const auto& ws = Core::GlobalManager::wsManager())
        if (const auto avatars = ws->GetModule<WebService::Avatar::AvatarManager>()) hasAvatar = avatars->HasAvatar();
    ShowPopupWhenOnline(hasAvatar ? PopupName::AvatarShop : PopupName::SelectAvatar);
}

namespace {

using Engine::Gui::RectTransform;

// Both anchors sit at the parent's bottom centre, so `position` is measured from there and the
// size delta is the actual size.
RectTransform* Child(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                     Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

EnhancedButton* BarButton(const std::string& name, Engine::Transform* parent, float x) {
    RectTransform* rect = Child(name, parent, {x, 0}, {140, 120});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Gui::Image>();
    auto* button = rect->GetGameObject()->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace

// The frame spans the parent's width: its anchors run from 0 to 1 and its width delta is 0. The
// two position markers have no size; only their height is read, by Show and Hide.
Engine::GameObject* BuildBottomBar(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>("BottomBar", parent);
    auto* frame = static_cast<RectTransform*>(object->GetTransform());
    frame->SetAnchorMin({0, 0});
    frame->SetAnchorMax({1, 0});
    frame->SetPivot({0.5f, 0});
    frame->SetSizeDelta({0, 140});
    auto* bar = object->AddComponent<BottomBar>();
    bar->ShowPosition = Child("ShowPosition", object->GetTransform(), {0, 70}, {0, 0});
    bar->HidePosition = Child("HidePosition", object->GetTransform(), {0, -140}, {0, 0});
    // Root is built at the shown height of 70; the Hide in OnInit is what takes it down to -140.
    RectTransform* root = Child("Root", object->GetTransform(), {0, 70}, {720, 140});
    bar->_root = root;
    // Centres 180 apart with buttons 140 wide leave gaps of 40, and the outer edges at 340 either
    // side stay inside the root's 360.
    bar->_leagueButton = BarButton("LeagueButton", root, -270);
    bar->_questButton = BarButton("QuestButton", root, -90);
    bar->_minigamesButton = BarButton("MinigamesButton", root, 90);
    bar->_inboxButton = BarButton("InboxButton", root, 270);
    return object;
}

} // namespace Com::Ombrix::View
