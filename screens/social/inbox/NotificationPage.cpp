/*
 * Keeps one mixed vector of entries, each a kind plus its payload in a std::any, and serves it to
 * a recycling list as that list's delegate. Show and the module events lead to the same Update
 * methods, which drop the entries of one kind, read that kind again from its module and pass the
 * list the new count. The list's callbacks then look entries up by index for a row's type, size
 * and data. Admin messages go through the message factory, the other kinds through a small table
 * of prefabs. The builder at the end supplies the list, prefabs and factory.
 */
#include "screens/social/inbox/NotificationPage.h"

#include "screens/social/inbox/InboxModules.h"

#include "ui/core/PrefabKit.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"

#include <algorithm>

namespace Com::Ombrix::View::Popup::Inbox {

void NotificationPage::Show() {
    TabContent::Show();
    inboxRequests.clear();
    // The list gets its delegate before the updates below, as each of them ends by passing it a
    // count.
    if (_mainScroll) {
        _mainScroll->Init(this);
        _mainScroll->SetScrollNormalizedPosition(1);
    }
    // The order of these calls sets the order of the rows. Admin messages are appended and the
    // rest go in at the front, so the later a kind is updated, the higher it stands: reminder,
    // penalty, game result, invitations, friend requests, then admin messages.
    UpdateFriendRequests();
    UpdateAdminMessage();
    UpdateInvitationRequest();
    UpdateGameHistory();
    UpdateGamePenalty();
    UpdateBindReminder();
}

void NotificationPage::Hide() {
    TabContent::Hide();
    // Emptied before the list is cleared, so that a callback made during the clearing finds each
    // index out of range and gets the empty answer.
    inboxRequests.clear();
    if (_mainScroll) _mainScroll->ClearAll();
}

// Ties each module event to the one Update method that rereads its data; the event arguments go
// unused. A module that is absent is skipped. Every Add here needs its matching Remove in
// OnRemoveEvent, with the same object and method.
void NotificationPage::OnAddEvent() {
    if (auto friends = FriendModule()) {
        friends->FriendRequestHandler.Add(this, &NotificationPage::OnFriends);
        friends->AddFriendHandler.Add(this, &NotificationPage::OnFriend);
        friends->RemoveFriendHandler.Add(this, &NotificationPage::OnFriend);
    }
    if (auto invitations = InvitationModule()) {
        invitations->InvitationReceivedHandler.Add(this, &NotificationPage::OnInvitationReceived);
        invitations->InvitationAnswerHandler.Add(this, &NotificationPage::OnInvitationAnswer);
        invitations->InvitationOutDateHandler.Add(this, &NotificationPage::OnInvitations);
    }
    if (auto history = HistoryModule()) history->HistoryUpdateHandler.Add(this, &NotificationPage::OnHistory);
    if (auto messages = MessageModule()) {
        messages->AcceptHandler.Add(this, &NotificationPage::OnMessageAccepted);
        messages->LoadHandler.Add(this, &NotificationPage::OnMessages);
    }
    if (auto games = GameModule()) games->PenaltyUpdatedHandler.Add(this, &NotificationPage::OnPenalty);
    if (auto account = AccountModule()) account->BindReminderHandler.Add(this, &NotificationPage::OnReminder);
}

// Mirrors OnAddEvent pair by pair. A handler left out here would stay bound to this page after the
// others are gone.
void NotificationPage::OnRemoveEvent() {
    if (auto friends = FriendModule()) {
        friends->FriendRequestHandler.Remove(this, &NotificationPage::OnFriends);
        friends->AddFriendHandler.Remove(this, &NotificationPage::OnFriend);
        friends->RemoveFriendHandler.Remove(this, &NotificationPage::OnFriend);
    }
    if (auto invitations = InvitationModule()) {
        invitations->InvitationReceivedHandler.Remove(this, &NotificationPage::OnInvitationReceived);
        invitations->InvitationAnswerHandler.Remove(this, &NotificationPage::OnInvitationAnswer);
        invitations->InvitationOutDateHandler.Remove(this, &NotificationPage::OnInvitations);
    }
    if (auto history = HistoryModule()) history->HistoryUpdateHandler.Remove(this, &NotificationPage::OnHistory);
    if (auto messages = MessageModule()) {
        messages->AcceptHandler.Remove(this, &NotificationPage::OnMessageAccepted);
        messages->LoadHandler.Remove(this, &NotificationPage::OnMessages);
    }
    if (auto games = GameModule()) games->PenaltyUpdatedHandler.Remove(this, &NotificationPage::OnPenalty);
    if (auto account = AccountModule()) account->BindReminderHandler.Remove(this, &NotificationPage::OnReminder);
}

// Makes the Update methods repeatable: the old entries of a kind go before the new ones come, so a
// second event adds no duplicates. The other kinds keep their relative order.
void NotificationPage::RemoveKind(Kind kind) {
    std::erase_if(inboxRequests, [kind](const Entry& entry) { return entry.kind == kind; });
}

void NotificationPage::Refresh() {
    if (_mainScroll) _mainScroll->SetSizeData(static_cast<int>(inboxRequests.size()));
}

// Each request goes in at the front, so the last one the module gives ends up on top: A, B, C are
// shown as C, B, A. When this runs again after Show, the whole group moves above the other kinds.
void NotificationPage::UpdateFriendRequests() {
    RemoveKind(Kind::FriendRequest);
    if (auto friends = FriendModule())
        for (auto& request : friends->Requests())
            inboxRequests.insert(inboxRequests.begin(), Entry{Kind::FriendRequest, std::move(request)});
    Refresh();
}

// The one kind that is appended, so messages keep the module's order and stay below everything
// inserted at the front.
void NotificationPage::UpdateAdminMessage() {
    RemoveKind(Kind::AdminMessage);
    if (auto messages = MessageModule())
        for (auto& message : messages->Messages()) inboxRequests.push_back(Entry{Kind::AdminMessage, std::move(message)});
    Refresh();
}

void NotificationPage::UpdateInvitationRequest() {
    RemoveKind(Kind::Invitation);
    const auto account = AccountModule();
    // With no account or profile the own id falls back to 0, so only invitations whose FromId is 0
    // are then left out. Otherwise the player's own outgoing invitations are filtered.
    const int self = account && account->Profile() ? account->Profile()->Id : 0;
    if (auto invitations = InvitationModule())
        for (auto& invitation : invitations->Invitations())
            if (invitation.FromId != self)
                inboxRequests.insert(inboxRequests.begin(), Entry{Kind::Invitation, std::move(invitation)});
    Refresh();
}

void NotificationPage::UpdateGameHistory() {
    RemoveKind(Kind::GameHistory);
    // At most one entry of this kind exists. The result itself is stored, not the handle to it, so
    // the std::any holds the pointed-to type.
    if (auto history = HistoryModule(); history && history->LatestHistory())
        inboxRequests.insert(inboxRequests.begin(), Entry{Kind::GameHistory, *history->LatestHistory()});
    Refresh();
}

void NotificationPage::UpdateGamePenalty() {
    RemoveKind(Kind::GamePenalty);
    // The penalty entry carries both the played game and the penalised one, and disappears at the
    // next update once IsPenalty is false.
    if (auto games = GameModule(); games && games->IsPenalty())
        inboxRequests.insert(inboxRequests.begin(),
                             Entry{Kind::GamePenalty, GamePenaltyData(games->PlayedGame(), games->PenaltyGame())});
    Refresh();
}

void NotificationPage::UpdateBindReminder() {
    RemoveKind(Kind::BindAccount);
    // The payload is an empty struct: the presence of the entry is all that the row needs.
    if (auto account = AccountModule(); account && account->IsRemind)
        inboxRequests.insert(inboxRequests.begin(), Entry{Kind::BindAccount, BindAccountItemData{}});
    Refresh();
}

// Fills the table on first use and returns a pointer into it. The table is never resized
// afterwards, so the pointers stay valid and a measured size can be kept in them. It stores the
// addresses of this page's prefab fields, not copies.
NotificationPage::Template* NotificationPage::TemplateOf(Kind kind) {
    if (_templates.empty()) {
        _templates = {{&_baseFriendRequestItem, typeid(FriendRequestItem), {}},
                      {&_baseInvitationRequestItem, typeid(InvitationRequestItem), {}},
                      {&_baseGameHistoryItem, typeid(GameHistoryItem), {}},
                      {&_baseGamePenaltyItem, typeid(GamePenaltyItem), {}},
                      {&_bindAccountItem, typeid(BindAccountItem), {}}};
    }
    // The indexes follow the order of the table above; a new kind needs a row there and a case
    // here. Admin messages have no template and give null.
    switch (kind) {
    case Kind::FriendRequest: return &_templates[0];
    case Kind::Invitation: return &_templates[1];
    case Kind::GameHistory: return &_templates[2];
    case Kind::GamePenalty: return &_templates[3];
    case Kind::BindAccount: return &_templates[4];
    case Kind::AdminMessage: break;
    }
    return nullptr;
}

// An index outside the entries gives void, which matches no template. Each cast relies on the kind
// naming the payload type; a mismatch would throw std::bad_any_cast. TemplateOf is not null here,
// as admin messages have already been dealt with.
Scroll::ItemType NotificationPage::GetType(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(inboxRequests.size())) return typeid(void);
    const Entry& entry = inboxRequests[static_cast<std::size_t>(indexData)];
    if (entry.kind == Kind::AdminMessage)
        return _messageItemFactory ? _messageItemFactory->GetType(std::any_cast<const WebService::Message::AdminMessage&>(entry.data))
                                   : Scroll::ItemType(typeid(void));
    return TemplateOf(entry.kind)->type;
}

Engine::Vector2 NotificationPage::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(inboxRequests.size())) return {};
    const Entry& entry = inboxRequests[static_cast<std::size_t>(indexData)];
    if (entry.kind == Kind::AdminMessage)
        return _messageItemFactory
                   ? _messageItemFactory->GetSize(std::any_cast<const WebService::Message::AdminMessage&>(entry.data))
                   : Engine::Vector2{};
    Template* found = TemplateOf(entry.kind);
    // Each kind is measured once and the result reused for all its rows, so these rows cannot vary
    // in height with their content. Only admin messages are sized one by one, by the factory.
    if (!found->size) found->size = MeasureTemplate(*found->prefab, GetTransform());
    return *found->size;
}

InboxItem* NotificationPage::TryGetBaseItem(Scroll::ItemType type) {
    Engine::Transform* parent = _mainScroll ? _mainScroll->GetTransform() : GetTransform();
    // Called only for its side effect of filling the table, which the loop below reads; the result
    // is not needed.
    TemplateOf(Kind::FriendRequest);
    for (const Template& found : _templates) {
        if (found.type != type) continue;
        Engine::GameObject* object = Engine::Object::Instantiate(*found.prefab, parent);
        return object ? object->GetComponent<InboxItem>() : nullptr;
    }
    // A type that no template has is left to the message factory; without a factory the result is
    // null.
    return _messageItemFactory ? _messageItemFactory->TryGetMessageItem(type, parent) : nullptr;
}

// Init runs once for each new row object, while SetData runs for each entry the object is given. A
// null item is passed on to the list.
Scroll::IEnhancedScrollItem* NotificationPage::CreateObject(Scroll::EnhancedScroll&, Scroll::ItemType type) {
    InboxItem* item = TryGetBaseItem(type);
    if (item) item->Init();
    return item;
}

void NotificationPage::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(inboxRequests.size())) return;
    // The row unpacks the std::any itself. The flag is true for indexes 0, 2, 4 and so on, which
    // lets neighbouring rows differ.
    if (auto* row = dynamic_cast<InboxItem*>(&item))
        row->UpdateData(inboxRequests[static_cast<std::size_t>(indexData)].data, indexData % 2 == 0);
}

// ---- Builder

namespace {

// A vertical recycling list filling `parent`, its rows under a column that the list pads.
Scroll::EnhancedScroll* BuildList(Engine::Transform* parent, const std::string& name) {
    Engine::GameObject* viewport = Kit::Stretched(name, parent);
    // White with zero alpha: the viewport has an image but shows no colour of its own.
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    // Clips the rows to the viewport's rectangle as they scroll past its edges.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows;
    rows.spacing = 6;
    rows.childAlignment = Engine::Gui::TextAnchor::UpperCenter;
    Kit::VerticalList(viewport, rows);
    return viewport->AddComponent<Scroll::EnhancedScroll>();
}

} // namespace

// BuildList has internal linkage, so this is how code outside this source file reaches the same
// list.
Scroll::EnhancedScroll* BuildInboxList(Engine::Transform* parent, const std::string& name) { return BuildList(parent, name); }

NotificationPage* BuildNotificationPage(Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* object = Kit::Placed("NotificationPage", parent, {0, 0}, size);
    auto* page = object->AddComponent<NotificationPage>();
    page->_mainScroll = BuildList(object->GetTransform(), "Scroll");
    // The prefabs hold builder functions, and the names of the page's fields and the types in
    // TemplateOf must stay paired: the type listed there has to be the one that the builder makes.
    page->_baseFriendRequestItem = Engine::Prefab("FriendRequestItem", BuildFriendRequestItem);
    page->_baseInvitationRequestItem = Engine::Prefab("InvitationRequestItem", BuildInvitationRequestItem);
    page->_baseGameHistoryItem = Engine::Prefab("GameHistoryItem", BuildGameHistoryItem);
    page->_baseGamePenaltyItem = Engine::Prefab("GamePenaltyItem", BuildGamePenaltyItem);
    page->_bindAccountItem = Engine::Prefab("BindAccountItem", BuildBindAccountItem);
    // The factory sits on a zero-sized child object of the page, so it takes up no room in the
    // layout.
    auto* factory = Kit::Placed("MessageItemFactory", object->GetTransform(), {0, 0}, {0, 0})->AddComponent<MessageItemFactory>();
    factory->_baseAdminMessageItem = Engine::Prefab("AdminMessageItem", BuildAdminMessageItem);
    factory->_baseWarningMessageItem = Engine::Prefab("WarningMessageItem", BuildWarningMessageItem);
    page->_messageItemFactory = factory;
    return page;
}

} // namespace Com::Ombrix::View::Popup::Inbox
