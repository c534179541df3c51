/*
 * Runs a sliding list of online friends from which one can be picked, and builds its scene objects
 * in code. Show stores the caller's handler, fills the list and then subscribes to friend events;
 * each event refills the list. The panel is also the scroll list's delegate, so rows are made,
 * sized and filled through its callbacks, with indexes pointing into _friends. A tap travels from
 * the row to the panel, on to the stored handler, and then closes the panel. The _showed flag
 * guards both directions and tells a finishing slide whether it has been overtaken.
 */
#include "table/chat/IngameInviteFriend.h"

#include "table/TableModules.h"
#include "ui/core/PrefabKit.h"
#include "ui/core/TweenView.h"
#include "ui/picture/PlayerAvatar.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "webservice/friend/FriendManager.h"

namespace Com::Ombrix::View::InGame {

using Component::Control::Scroll::EnhancedScroll;
using Component::Control::Scroll::IEnhancedScrollItem;
using Component::Control::Scroll::ItemType;
using WebService::Friend::FriendManager;
using WebService::Friend::FriendPtr;

// Subscribed once per row object; the click reads _friend and SelectHandler when it happens, so
// UpdateData can refill the row without touching the subscription.
void IngameInviteFriendItem::Start() {
    if (SelectButton) SelectButton->ClickHandler.Add(this, &IngameInviteFriendItem::OnClickSelect);
}

void IngameInviteFriendItem::OnDestroy() {
    BaseView::OnDestroy();
    if (SelectButton) SelectButton->ClickHandler.Remove(this, &IngameInviteFriendItem::OnClickSelect);
}

void IngameInviteFriendItem::OnClickSelect(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (SelectHandler) SelectHandler(_friend);
}

void IngameInviteFriendItem::UpdateData(FriendPtr friendRecord, SelectFunc selectHandler) {
    Init();
    _friend = std::move(friendRecord);
    // A null friend leaves the earlier picture and name in place, though _friend itself becomes
    // null.
    if (_friend) {
        if (Avatar) Avatar->UpdateData(_friend->AccountId, _friend->Avatar);
        if (Name) Name->SetPlainText(_friend->Name());
    }
    SelectHandler = std::move(selectHandler);
}

// The layout element is looked up once and kept; a row without one measures 0 by 0.
Engine::Vector2 IngameInviteFriendItem::GetSize() {
    if (!_layoutElement) _layoutElement = GetComponent<Engine::Gui::LayoutElement>();
    return _layoutElement ? Engine::Vector2{_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()}
                          : Engine::Vector2{};
}

void IngameInviteFriendItem::Dispose() {
    _friend.reset();
    SelectHandler = nullptr;
    Engine::Object::Destroy(GetGameObject());
}

void IngameInviteFriend::Awake() { _instance = this; }

void IngameInviteFriend::Start() {
    // _showed starts out true, so this first Hide gets past its guard and puts the panel in its
    // closed state without a visible slide.
    Hide(true);
    if (ScrollRect) ScrollRect->Init(this);
}

void IngameInviteFriend::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
    ClearList();
}

void IngameInviteFriend::OnAddEvent() {
    BaseView::OnAddEvent();
    if (CloseButton) CloseButton->ClickHandler.Add(this, &IngameInviteFriend::OnClickClose);
    if (const auto friends = WSModule<FriendManager>()) {
        friends->FriendStatusHandler.Add(this, &IngameInviteFriend::OnFriendChanged);
        friends->FriendStateHandler.Add(this, &IngameInviteFriend::OnFriendChanged);
    }
}

void IngameInviteFriend::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &IngameInviteFriend::OnClickClose);
    if (const auto friends = WSModule<FriendManager>()) {
        friends->FriendStatusHandler.Remove(this, &IngameInviteFriend::OnFriendChanged);
        friends->FriendStateHandler.Remove(this, &IngameInviteFriend::OnFriendChanged);
    }
}

void IngameInviteFriend::Show(SelectFunc selectFriendHandler) {
    Init();
    // A call while the panel is open changes nothing: the first caller's handler stays and the new
    // one is dropped.
    if (_showed) return;
    _showed = true;
    _selectFriendHandler = std::move(selectFriendHandler);
    if (CloseButton) CloseButton->GetGameObject()->SetActive(true);
    if (Engine::Transform* root = Root.Get()) {
        root->GetGameObject()->SetActive(true);
        if (ShowPosition) TweenView::Move(root, ShowPosition->LocalPosition(), SLIDE_TIME, true)->Start();
    }
    // The list is filled before AddEvent, so it is already complete when friend events begin to
    // refill it.
    UpdateFriendOnline();
    AddEvent();
}

void IngameInviteFriend::Hide(bool force) {
    if (!_showed) return;
    // Cleared before the slide starts, because the completion callback reads this flag to tell a
    // finished close from a reopening.
    _showed = false;
    RemoveEvent();
    // Rows stay visible during the slide, but a tap on one now finds no handler and chooses
    // nobody.
    _selectFriendHandler = nullptr;
    if (CloseButton) CloseButton->GetGameObject()->SetActive(false);
    Engine::Transform* root = Root.Get();
    // With no root there is nothing to slide, so the list is emptied at once.
    if (!root) return ClearList();
    Engine::Ref<Engine::GameObject> object = root->GetGameObject();
    Engine::Ref<IngameInviteFriend> self(this);
    // Without a HidePosition the target is the root's present place: it stays put and is switched
    // off when the tween completes.
    const Engine::Vector3 target = HidePosition ? HidePosition->LocalPosition() : root->LocalPosition();
    auto slide = TweenView::Move(root, target, force ? 0 : SLIDE_TIME, true);
    slide->SetOnComplete([object, self](TweenItem&) {
        // Opened again meanwhile: the panel and its list are the new ones.
        if (self && self->_showed) return;
        // The root stays active until this point so that the slide can be seen; the rows are
        // dropped after it for the same reason.
        if (object) object->SetActive(false);
        if (self) self->ClearList();
    });
    slide->Start();
}

void IngameInviteFriend::ClearList() {
    _friends.clear();
    if (ScrollRect) ScrollRect->ClearAll();
}

// Rebuilds _friends from nothing and then gives the list its new length, since row indexes are
// positions in this vector. With five friends online, one who cannot take an invitation and
// another already in the game, three remain and the valid indexes are 0 to 2.
void IngameInviteFriend::UpdateFriendOnline() {
    _friends.clear();
    const auto friends = WSModule<FriendManager>();
    const auto invitations = Module<Smartfox::Invitation::InvitationManager>();
    const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
    if (friends)
        for (const FriendPtr& record : friends->OnlineFriends()) {
            // Each filter applies only if its manager exists; without an invitation manager, every
            // non-null online friend passes this test.
            if (!record || (invitations && !invitations->CanSendGameInvitationToFriend(record))) continue;
            if (game && game->HasPlayerInGameByAccountId(record->AccountId)) continue;
            _friends.push_back(record);
        }
    if (ScrollRect) ScrollRect->SetSizeData(static_cast<int>(_friends.size()));
}

void IngameInviteFriend::OnSelectHandler(const FriendPtr& friendRecord) {
    // Closing drops the handler: the call runs on a copy.
    if (friendRecord && _selectFriendHandler) {
        const SelectFunc handler = _selectFriendHandler;
        handler(friendRecord);
    }
    // Runs for a null friend or a missing handler too, so any tap closes the panel; if the handler
    // has already closed it, Hide returns at its guard.
    Hide(false);
}

void IngameInviteFriend::OnClickClose(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Hide(false); }

// Whatever the event says, the whole list is refilled, because one change can add, remove or shift
// rows.
void IngameInviteFriend::OnFriendChanged(const void*, const WebService::Friend::FriendEventArgs&) { UpdateFriendOnline(); }

IEnhancedScrollItem* IngameInviteFriend::CreateObject(EnhancedScroll&, ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(BaseIngameInviteFriendItem, Container.Get());
    auto* item = object ? object->GetComponent<IngameInviteFriendItem>() : nullptr;
    if (!item) return nullptr;
    // The template is built inactive, so a fresh copy has to be switched on here.
    object->SetActive(true);
    Engine::Vector3 scale = object->GetTransform()->LocalScale();
    object->GetTransform()->SetLocalPosition({0, 0, 0});
    // Width and height scale are reset to 1 under the new parent, while the depth scale keeps its
    // value.
    object->GetTransform()->SetLocalScale({1, 1, scale.z});
    return item;
}

ItemType IngameInviteFriend::GetType(EnhancedScroll&, int) { return typeid(IngameInviteFriendItem); }

void IngameInviteFriend::SetData(EnhancedScroll&, IEnhancedScrollItem& item, int indexData) {
    auto* row = dynamic_cast<IngameInviteFriendItem*>(&item);
    // An index outside the current list leaves the row untouched; with three friends, index 3 is
    // refused.
    if (!row || indexData < 0 || indexData >= static_cast<int>(_friends.size())) return;
    Engine::Ref<IngameInviteFriend> self(this);
    row->UpdateData(_friends[static_cast<std::size_t>(indexData)], [self](const FriendPtr& chosen) {
        if (self) self->OnSelectHandler(chosen);
    });
}

Engine::Vector2 IngameInviteFriend::GetSizeItem(EnhancedScroll&, int) { return TemplateSize(); }

Engine::Vector2 IngameInviteFriend::TemplateSize() {
    if (!_templateSize) {
        // Stored before measuring, so a failed copy or a missing component counts as a zero size
        // and is not tried again. The optional tells "not measured yet" apart from a measured
        // zero.
        _templateSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(BaseIngameInviteFriendItem, GetTransform())) {
            if (auto* row = copy->GetComponent<IngameInviteFriendItem>()) _templateSize = row->GetSize();
            // The copy exists only to be measured and is removed at once, so it does not linger
            // under the panel.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_templateSize;
}

} // namespace Com::Ombrix::View::InGame

namespace Com::Ombrix::View::Prefab {

namespace {

constexpr Engine::Vector2 RowSize{300, 70};

Engine::GameObject* BuildInviteRow(Engine::Transform* parent) {
    Engine::GameObject* object = Kit::Placed("IngameInviteFriendItem", parent, {0, 0}, RowSize);
    object->SetActive(false);
    auto* row = object->AddComponent<InGame::IngameInviteFriendItem>();
    auto* background = object->AddComponent<Engine::Gui::Image>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(background);
    row->SelectButton = button;
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    // GetSize reads these preferred values, so TemplateSize comes to 300 by 70 and the list spaces
    // its rows by that.
    element->SetPreferredWidth(RowSize.x);
    element->SetPreferredHeight(RowSize.y);
    row->_layoutElement = element;
    Engine::GameObject* picture = Kit::Placed("Avatar", object->GetTransform(), {-110, 0}, {60, 60});
    auto* avatar = picture->AddComponent<Component::PlayerAvatar>();
    avatar->RealAvatar = Kit::Placed("Picture", picture->GetTransform(), {0, 0}, {60, 60})->AddComponent<Engine::Gui::RawImage>();
    row->Avatar = avatar;
    row->Name = Kit::Label("Name", object->GetTransform(), {40, 0}, {200, 40});
    return object;
}

} // namespace

InGame::IngameInviteFriend* BuildIngameInviteFriend(Engine::Transform* parent) {
    Engine::GameObject* object = Kit::Placed("IngameInviteFriend", parent, {0, 0}, {0, 0});
    // Kept inactive until every field is wired, since Start already uses Root, HidePosition and
    // ScrollRect.
    object->SetActive(false);
    auto* panel = object->AddComponent<InGame::IngameInviteFriend>();
    Engine::Transform* root = object->GetTransform();
    panel->ShowPosition = Kit::Placed("ShowPosition", root, {240, 0}, {0, 0})->GetTransform();
    panel->HidePosition = Kit::Placed("HidePosition", root, {700, 0}, {0, 0})->GetTransform();
    // The sheet starts at the same x as HidePosition, 700, so the first Hide moves it nowhere;
    // Show then slides it 460 units to 240. All three share one parent, which makes their local
    // positions comparable.
    Engine::GameObject* sheet = Kit::Placed("Root", root, {700, 0}, {320, 560});
    sheet->AddComponent<Engine::Gui::Image>();
    panel->Root = sheet->GetTransform();

    Engine::GameObject* viewport = Kit::Placed("Scroll", sheet->GetTransform(), {0, -30}, {310, 480});
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.94f, 0.97f, 1});
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows;
    rows.spacing = 6;
    Engine::Gui::ScrollRect* scrollRect = Kit::VerticalList(viewport, rows);
    panel->ScrollRect = viewport->AddComponent<Component::Control::Scroll::EnhancedScroll>();
    // Rows must go under the scroll area's content to move with it; CreateObject uses this as
    // their parent.
    panel->Container = scrollRect->Content();
    panel->BaseIngameInviteFriendItem = Engine::Prefab("IngameInviteFriendItem", BuildInviteRow);
    panel->CloseButton = Kit::Button("CloseButton", sheet->GetTransform(), {130, 250}, {50, 50});
    object->SetActive(true);
    return panel;
}

} // namespace Com::Ombrix::View::Prefab
