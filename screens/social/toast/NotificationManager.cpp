/*
 * Turns events from the table, chat, news, friend, gift, invitation, report and slot modules into
 * small panels that slide through a row of positions. An event about a player is parked by account
 * until the profile arrives or its deadline passes in Update; Release then builds the display data
 * and queues it. ShowNotifications decides whether the front of the queue may appear now, and
 * ProcessNewNotification moves the shown items on by one position and adds the new one. The timers
 * later hide items, oldest first. _notificationList holds what still waits, _notificationItems
 * what is on screen, with the oldest at the front.
 */
#include "screens/social/toast/NotificationManager.h"

#include "screens/social/inbox/InboxModules.h"

#include "core/utils/NameUtils.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/push/ReportManager.h"
#include "realtime/push/SlotManager.h"
#include "realtime/table/TableManager.h"
#include "ui/core/TweenView.h"
#include "webservice/gift/GiftManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View::Notification {

namespace {

using Popup::Inbox::AccountModule;
using Popup::Inbox::SfsModule;
using Popup::Inbox::WsModule;
using Smartfox::Table::TableStatus;

// Looked up at each use and tested for null, since the table module may not be there.
auto TableModule() { return SfsModule<Smartfox::Table::TableManager>(); }

} // namespace

// ---- NotificationItem

void NotificationItem::OnInit() {
    // A fresh item starts at position 0, where Move slides it in; the manager raises the index
    // each time a newer one arrives.
    _indexPosition = 0;
    if (dragablePanel) dragablePanel->Init();
    AddEvent();
}

// Has to mirror OnRemoveEvent handler for handler, or the panel would keep calling an item that
// has detached itself.
void NotificationItem::OnAddEvent() {
    if (!dragablePanel) return;
    dragablePanel->PointerDownHandler.Add(this, &NotificationItem::OnPanelDown);
    dragablePanel->PointerUpHandler.Add(this, &NotificationItem::OnPanelUp);
    dragablePanel->CompleteHideHandler.Add(this, &NotificationItem::OnPanelHidden);
    dragablePanel->RemoveHandler.Add(this, &NotificationItem::OnRemovePanel);
    dragablePanel->ClickHandler.Add(this, &NotificationItem::OnPanelClick);
}

void NotificationItem::OnRemoveEvent() {
    if (!dragablePanel) return;
    dragablePanel->PointerDownHandler.Remove(this, &NotificationItem::OnPanelDown);
    dragablePanel->PointerUpHandler.Remove(this, &NotificationItem::OnPanelUp);
    dragablePanel->CompleteHideHandler.Remove(this, &NotificationItem::OnPanelHidden);
    dragablePanel->RemoveHandler.Remove(this, &NotificationItem::OnRemovePanel);
    dragablePanel->ClickHandler.Remove(this, &NotificationItem::OnPanelClick);
}

void NotificationItem::Hide() {
    if (dragablePanel) dragablePanel->Hide();
}

// Brings the item to the position its index stands for. With four positions, index 0 shows the
// panel, 1 and 2 glide to their height, 3 hides it, and 4 or more does nothing. The last position
// is tested first, so with a single position the item hides at once.
void NotificationItem::Move() {
    const int slots = static_cast<int>(_positions.size());
    if (_indexPosition >= slots || !dragablePanel) return;
    if (_indexPosition == slots - 1) {
        dragablePanel->Hide();
        return;
    }
    if (_indexPosition == 0) {
        dragablePanel->Show();
        return;
    }
    auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
    if (!rect) return;
    // Dragging is off during the glide, because the player's finger and the tween would both be
    // setting the position.
    dragablePanel->SetIsDragable(false);
    // The callback runs later, when the item may be gone, so it captures a reference it can test
    // instead of a bare this.
    const Engine::Ref<NotificationItem> self = this;
    TweenView::AnchoredMoveY(rect, _positions[static_cast<std::size_t>(_indexPosition)].y, _moveTime)
        ->SetOnComplete([self](TweenItem&) {
            // A panel that began to hide during the glide stays undraggable.
            if (self && self->dragablePanel && !self->dragablePanel->IsHide()) self->dragablePanel->SetIsDragable(true);
        })
        .Start();
}

// ---- NotificationManager

void NotificationManager::Awake() {
    BaseView::Awake();
    // Only one manager may live. A second one destroys its own object and leaves the first in
    // place.
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    // It is the root object that is kept across scene loads, so everything else under that root
    // stays as well.
    Engine::Object::DontDestroyOnLoad(GetTransform()->Root()->GetGameObject());
}

void NotificationManager::OnDestroy() {
    // A duplicate on its way out must not clear the reference to the manager that stays.
    if (_instance.Get() == this) _instance = nullptr;
    _subscriptions.clear();
    BaseView::OnDestroy();
}

void NotificationManager::Start() {
    // A duplicate may still get its Start. Without this check it would subscribe too, and each
    // event would be shown twice.
    if (_instance.Get() != this) return;
    _notificationList.clear();
    _notificationItems.clear();
    AddEvent();
}

// Held until the manager goes: the modules outlive it, and still raise their events as they are
// disposed at shutdown.
void NotificationManager::OnAddEvent() {
    // Each module is optional: one that is missing at this moment is skipped, and its events are
    // not picked up later.
    if (auto table = TableModule()) {
        _subscriptions.push_back(table->ChangeStatusTableHandler.Subscribe(this, &NotificationManager::OnTableStatus));
        _subscriptions.push_back(table->TableJoinHandler.Subscribe(this, &NotificationManager::OnJoinTable));
    }
    if (auto chat = SfsModule<Smartfox::Chat::ChatManager>())
        _subscriptions.push_back(chat->ChatUnlockHandle.Subscribe(this, &NotificationManager::OnChatUnlock));
    if (auto news = Popup::Inbox::NewsModule())
        _subscriptions.push_back(news->PublishNewsHandler.Subscribe(this, &NotificationManager::OnPublishNews));
    if (auto account = AccountModule())
        _subscriptions.push_back(account->PlayerProfileLoadedHandler.Subscribe(this, &NotificationManager::OnLoadPlayerProfile));
    if (auto friends = Popup::Inbox::FriendModule())
        _subscriptions.push_back(friends->AddFriendPendingRequestHandler.Subscribe(this, &NotificationManager::OnFriendRequest));
    if (auto gifts = WsModule<WebService::Gift::GiftManager>())
        _subscriptions.push_back(gifts->ReceivedHandler.Subscribe(this, &NotificationManager::OnGiftReceived));
    if (auto invitations = Popup::Inbox::InvitationModule())
        _subscriptions.push_back(invitations->InvitationReceivedHandler.Subscribe(this, &NotificationManager::OnInvitation));
    if (auto reports = SfsModule<Smartfox::Report::ReportManager>())
        _subscriptions.push_back(reports->ReportReceivedHandler.Subscribe(this, &NotificationManager::OnReport));
    if (auto slots = SfsModule<Smartfox::Slot::SlotManager>()) {
        _subscriptions.push_back(slots->SlotJackpotHandler.Subscribe(this, &NotificationManager::OnSlotJackpot));
        _subscriptions.push_back(slots->SlotRewardHandler.Subscribe(this, &NotificationManager::OnSlotReward));
    }
}

// Adding and showing are one step, so a notification that is allowed right now appears without
// waiting for a timer. One that is held back stays in the queue until a later call to
// ShowNotifications.
void NotificationManager::PushNotification(NotificationType type, NotificationDataPtr data) {
    _notificationList.push_back(Notification{type, std::move(data)});
    ShowNotifications();
}

void NotificationManager::AddDelayNotification(NotificationType type, NotificationDataPtr data) {
    StartCoroutine(PushDelayNotification(type, std::move(data)));
}

// Both arguments are taken by value so that they live in the coroutine for the whole wait; a
// reference could dangle by then. The notification joins the queue when the wait ends, behind
// whatever was pushed meanwhile.
Base::Enumerator NotificationManager::PushDelayNotification(NotificationType type, NotificationDataPtr data) {
    co_yield Engine::WaitForSeconds{_delayNotification};
    PushNotification(type, std::move(data));
}

void NotificationManager::AddPendingNotification(NotificationType type, int accountId, PendingDataPtr data,
                                                 std::string knownName) {
    // One entry per account collects all events that wait for the same profile.
    Parked& parked = _pendingNotifications[accountId];
    // Only the first event sets the deadline. If the wait time were 5 seconds, events at 100 and
    // 103 would both be released by the first Update at or after 105.
    if (parked.events.empty()) parked.deadline = Engine::Time::Seconds() + _profileWaitTime;
    // An event without a name does not wipe out a name an earlier one brought.
    if (!knownName.empty()) parked.knownName = std::move(knownName);
    parked.events.push_back(PendingNotification{std::move(data), type});
    // The request comes last: if the answer is raised during this call, Release already finds the
    // event and erases the entry, so parked must not be touched after it.
    if (auto account = AccountModule()) account->RequestProfile(accountId);
}

// The amount and the delay flag travel in the parked data, because they are needed only once the
// profile is known. No known name is passed, so a late profile leads to the guest name.
void NotificationManager::CreateSlotJackpotNoti(int accountId, int jackpot, bool isDelay) {
    AddPendingNotification(NotificationType::Announcement, accountId,
                           std::make_shared<PendingAnnouncementData>(static_cast<int>(AnnouncementType::SlotJackpot), jackpot, isDelay));
}

void NotificationManager::CreateSlotRewardNoti(int accountId, int reward, bool isDelay) {
    AddPendingNotification(NotificationType::Announcement, accountId,
                           std::make_shared<PendingAnnouncementData>(static_cast<int>(AnnouncementType::SlotHighReward), reward, isDelay));
}

void NotificationManager::OnLoadPlayerProfile(const void*, const WebService::Account::PlayerProfileLoadedArgs& e) {
    // Profiles are also loaded for other reasons; those for accounts with nothing parked are
    // ignored.
    if (_pendingNotifications.contains(e.AccountId())) Release(e.AccountId(), e.Name(), e.Avatar());
}

// A profile that does not come in time must not hold the player's news back for good: the parked
// events show with the name the event brought, or the guest name, and no picture.
void NotificationManager::Update() {
    const float now = Engine::Time::Seconds();
    // The ids are collected first, because Release erases from the map and would break the loop
    // running over it.
    std::vector<int> late;
    for (const auto& [accountId, parked] : _pendingNotifications)
        if (now >= parked.deadline) late.push_back(accountId);
    for (const int accountId : late) {
        // Copied, since Release erases the entry that holds the name.
        const std::string known = _pendingNotifications[accountId].knownName;
        Release(accountId, Utils::NameUtils::CheckName(known, accountId), {});
    }
}

// Turns everything parked for one account into notifications, in the order the events came. The
// profile event and the deadline both end here; whichever comes second finds no entry and does
// nothing.
void NotificationManager::Release(int accountId, const std::string& name, const std::string& avatar) {
    const auto found = _pendingNotifications.find(accountId);
    if (found == _pendingNotifications.end()) return;
    // The events are moved out and the entry erased before anything is pushed, so nothing done
    // while showing them can meet a half-processed entry or release it twice.
    const std::vector<PendingNotification> events = std::move(found->second.events);
    _pendingNotifications.erase(found);
    for (const PendingNotification& pending : events) {
        switch (pending.Type) {
        case NotificationType::GiftRequest:
            PushNotification(pending.Type, std::make_shared<GiftRequestData>(accountId, name, avatar));
            break;
        case NotificationType::FriendRequest:
            PushNotification(pending.Type, std::make_shared<FriendRequestData>(accountId, name, avatar));
            break;
        case NotificationType::GameInviteRequest:
            // The cast gives null for missing data as well as for data of another kind, and such
            // an event is dropped.
            if (const auto* invitation = dynamic_cast<const PendingGameInvitationData*>(pending.Data.get()))
                PushNotification(pending.Type, std::make_shared<GameInvitationData>(accountId, name, avatar, invitation->Variant,
                                                                                    invitation->Bet, invitation->IsSameTeam));
            break;
        case NotificationType::Announcement:
            if (const auto* announcement = dynamic_cast<const PendingAnnouncementData*>(pending.Data.get())) {
                // The avatar comes before the name here, the reverse of the request data above.
                // Both are strings, so the compiler would not catch a swap.
                auto data = std::make_shared<AnnouncementData>(avatar, name, announcement->Reward, announcement->AnnouncementType);
                // A delayed announcement leaves the order of this loop: events after it may appear
                // first.
                if (announcement->IsDelay) AddDelayNotification(pending.Type, std::move(data));
                else PushNotification(pending.Type, std::move(data));
            }
            break;
        case NotificationType::Common:
            // The parked data is not read in this case; the result is the chat unlock message that
            // OnChatUnlock parks.
            PushNotification(pending.Type, std::make_shared<CommonAnnouncementData>(
                                               avatar, std::string(), static_cast<int>(CommonAnnouncementType::ChatUnlock)));
            break;
        // Other types have no conversion from parked form and are dropped along with the entry.
        default: break;
        }
    }
}

// Shows at most one notification per call. Only the front of the queue is tested, so a friend
// request held back during a game also holds back an announcement queued behind it.
void NotificationManager::ShowNotifications() {
    if (_notificationList.empty()) return;
    const auto table = TableModule();
    // During a replay nothing is shown, whatever its type.
    if (table && table->IsReplayGame) return;
    // Without a table module the player counts as being outside a game.
    const TableStatus status = table ? table->Status() : TableStatus::OutGame;
    if (status != TableStatus::OutGame) {
        const NotificationType first = _notificationList.front().Type;
        // At a table only announcements and game reports come through, plus common messages while
        // the player is not playing. Gift, friend and game requests wait in the queue.
        const bool allowed = first == NotificationType::Announcement || first == NotificationType::GameReport ||
                             (first == NotificationType::Common && status == TableStatus::NotPlaying);
        if (!allowed) return;
    }
    ProcessNewNotification();
}

// Relies on the caller having checked that the queue is not empty, since it takes the front
// without a test.
bool NotificationManager::ProcessNewNotification() {
    // When each position is taken, the oldest item leaves the list before the others move on. The
    // empty test matters when no positions are configured: 0 >= 0 holds, and there would be
    // nothing to erase.
    if (_notificationItems.size() >= NotificationPosition.size() && !_notificationItems.empty())
        _notificationItems.erase(_notificationItems.begin());
    for (const auto& item : _notificationItems)
        if (item) item->IncreaseIndexPosition();
    // A copy, because the erase below destroys the queue's own entry.
    const Notification next = _notificationList.front();
    _notificationList.erase(_notificationList.begin());
    // A type whose prefab cannot be built is still used up, so it does not block the queue behind
    // it.
    if (NotificationItem* item = CloneNotification(next.Type)) {
        // Positions and data are set before the Move loop below, which reads the positions to
        // place the item.
        item->SetPositions(NotificationPosition);
        item->UpdateData(next.Data);
        _notificationItems.emplace_back(item);
    }
    for (const auto& item : _notificationItems)
        if (item) item->Move();
    // Each new notification restarts the wait, so the sweep starts only after a quiet spell.
    StartDisplayTimer();
    return true;
}

NotificationItem* NotificationManager::CloneNotification(NotificationType type) {
    const Engine::Prefab* prefab = nullptr;
    switch (type) {
    case NotificationType::Inbox: prefab = &InboxNotificationItem; break;
    case NotificationType::GiftRequest: prefab = &GiftRequestNotificationItem; break;
    case NotificationType::FriendRequest: prefab = &FriendRequestNotificationItem; break;
    case NotificationType::GameInviteRequest: prefab = &GameInvitationNotificationItem; break;
    case NotificationType::Announcement: prefab = &AnnouncementItem; break;
    case NotificationType::GameReport: prefab = &_warningNotificationItem; break;
    case NotificationType::Common: prefab = &_commonNotificationItem; break;
    }
    // The type had no case above, or its prefab is not set.
    if (!prefab || !prefab->IsValid()) return nullptr;
    // Without a configured parent the items go under the manager itself.
    Engine::Transform* parent = ParentTransform ? ParentTransform.Get() : GetTransform();
    Engine::GameObject* object = Engine::Object::Instantiate(*prefab, parent);
    auto* item = object ? object->GetComponent<NotificationItem>() : nullptr;
    if (!item) return nullptr;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    // Placed at the starting point while the object has not yet been activated here, so it does
    // not first appear somewhere else.
    if (auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(object->GetTransform())) rect->SetAnchoredPosition(InitPos);
    // Hooked before Init, so that an event raised during Init already reaches the manager.
    Hook(item);
    object->SetActive(true);
    item->Init();
    return item;
}

void NotificationManager::Hook(NotificationItem* item) {
    item->PointerDownHandler.Add(this, &NotificationManager::OnItemDown);
    item->PointerUpHandler.Add(this, &NotificationManager::OnItemUp);
    item->HideHandler.Add(this, &NotificationManager::OnItemHidden);
    item->RemoveHandler.Add(this, &NotificationManager::OnItemRemoved);
}

// Has to list the same four handlers as Hook, or an item dropped from the list would go on calling
// the manager.
void NotificationManager::Unhook(NotificationItem* item) {
    item->PointerDownHandler.Remove(this, &NotificationManager::OnItemDown);
    item->PointerUpHandler.Remove(this, &NotificationManager::OnItemUp);
    item->HideHandler.Remove(this, &NotificationManager::OnItemHidden);
    item->RemoveHandler.Remove(this, &NotificationManager::OnItemRemoved);
}

void NotificationManager::RemoveNotification(NotificationItem* item) {
    // The address is only compared until the item is found in the list. An item already dropped by
    // ProcessNewNotification or OnJoinTable is not found, and the call does nothing.
    const auto found = std::find_if(_notificationItems.begin(), _notificationItems.end(),
                                    [item](const Engine::Ref<NotificationItem>& listed) { return listed.Get() == item; });
    if (found == _notificationItems.end()) return;
    Unhook(item);
    _notificationItems.erase(found);
}

void NotificationManager::OnItemHidden(const void* sender, const Base::EventArgs&) {
    // A cast from void* adjusts nothing, so the event has to be raised with the address of the
    // NotificationItem itself as sender.
    RemoveNotification(const_cast<NotificationItem*>(static_cast<const NotificationItem*>(sender)));
}

void NotificationManager::OnItemRemoved(const void* sender, const Base::EventArgs&) {
    // The next notification comes in while the removed item still counts as shown. If the list was
    // full, that step may already have dropped the item, and the removal below then finds nothing.
    ShowNotifications();
    RemoveNotification(const_cast<NotificationItem*>(static_cast<const NotificationItem*>(sender)));
}

void NotificationManager::StartDisplayTimer() {
    // The previous timer is stopped first, so two of them do not run side by side and cut the
    // viewing time short.
    if (_displayTimer) StopCoroutine(*_displayTimer);
    _displayTimer = StartCoroutine(DisplayTimer());
}

void NotificationManager::StartHideSweep() {
    if (_hideSweep) StopCoroutine(*_hideSweep);
    _hideSweep = StartCoroutine(HideSweep());
}

// Resetting the handles as well means a later start does not try to stop a coroutine that was
// already stopped.
void NotificationManager::StopTimers() {
    if (_displayTimer) StopCoroutine(*_displayTimer);
    if (_hideSweep) StopCoroutine(*_hideSweep);
    _displayTimer.reset();
    _hideSweep.reset();
}

Base::Enumerator NotificationManager::DisplayTimer() {
    // The fade time is added to the viewing time.
    co_yield Engine::WaitForSeconds{_viewTime + _fadeTime};
    if (_notificationItems.empty()) co_return;
    // Waiting notifications go first, and the sweep starts only with an empty queue.
    // ShowNotifications may replace this very timer through StartDisplayTimer, so keep it the last
    // step.
    if (!_notificationList.empty()) ShowNotifications();
    else StartHideSweep();
}

Base::Enumerator NotificationManager::HideSweep() {
    // Hides the shown items one after another, oldest first. The condition is tested again for
    // each item, so the sweep ends as soon as something new is queued.
    while (_notificationList.empty() && !_notificationItems.empty()) {
        // An empty reference has nothing to hide and would otherwise keep the loop at the front
        // forever.
        if (!_notificationItems.front()) {
            _notificationItems.erase(_notificationItems.begin());
            continue;
        }
        // Held across the waits, because the list may change meanwhile; comparing it with the
        // front tells whether this item has left.
        const Engine::Ref<NotificationItem> oldest = _notificationItems.front();
        oldest->Hide();
        co_yield Engine::WaitForSeconds{_fadeTime};
        // It leaves the list when its fade completes, which may be a frame later.
        while (!_notificationItems.empty() && _notificationItems.front() == oldest && oldest && oldest->dragablePanel &&
               oldest->dragablePanel->IsHide())
            co_yield nullptr;
        // Pressed back into view: it stays until the player lets go.
        if (!_notificationItems.empty() && _notificationItems.front() == oldest) break;
    }
}

void NotificationManager::OnJoinTable(const void*, const Base::EventArgs&) {
    // Works on a copy, since hiding an item may raise events that change the list during the loop.
    const auto items = _notificationItems;
    for (const auto& item : items) {
        if (item) {
            // Unhooked before hiding, so the end of the fade does not come back to a manager that
            // has already forgotten the item. Queued and parked notifications are left alone and
            // may still appear later.
            Unhook(item.Get());
            item->Hide();
        }
    }
    _notificationItems.clear();
}

void NotificationManager::OnChatUnlock(const void*, const Base::EventArgs&) {
    const auto account = AccountModule();
    // The own account id is the key for parking, so without a loaded profile the unlock message is
    // not shown.
    if (!account || !account->Profile()) return;
    AddPendingNotification(NotificationType::Common, account->Profile()->Id,
                           std::make_shared<PendingCommonAnnouncementData>(static_cast<int>(CommonAnnouncementType::ChatUnlock), false));
}

void NotificationManager::OnFriendRequest(const void*, const WebService::Friend::FriendRequestArgs& e) {
    // The event brings only the account id, so the name is looked up among the open requests. If
    // none matches it stays empty, and a late profile then leads to the guest name.
    std::string name;
    if (auto friends = Popup::Inbox::FriendModule())
        for (const auto& request : friends->Requests())
            if (request.AccountId == e.AccountId) name = request.Name();
    AddPendingNotification(NotificationType::FriendRequest, e.AccountId, nullptr, name);
}

void NotificationManager::OnGiftReceived(const void*, const WebService::Gift::ReceivedArgs& e) {
    // No data is parked: a gift notification needs only the id, name and picture, and e.Name
    // serves as the fallback if the profile is late.
    AddPendingNotification(NotificationType::GiftRequest, e.AccountId, nullptr, e.Name);
}

void NotificationManager::OnInvitation(const void*, const Smartfox::Invitation::InvitationManager::InvitationReceivedArgs& e) {
    const auto& invitation = e.Invitation;
    // The variant, bet and team flag are copied into the parked data, because the event's args may
    // be gone by the time the profile arrives.
    AddPendingNotification(NotificationType::GameInviteRequest, invitation.FromId,
                           std::make_shared<PendingGameInvitationData>(invitation.Variant, invitation.Bet, invitation.IsSameTeam));
}

void NotificationManager::OnSlotJackpot(const void*, const Smartfox::Slot::SlotJackpotArgs& e) {
    // SelfReward is passed as the delay flag: when it is set, the announcement waits
    // _delayNotification seconds after the profile is there; otherwise it is pushed at once.
    CreateSlotJackpotNoti(e.AccountId, e.Jackpot, e.SelfReward);
}

void NotificationManager::OnSlotReward(const void*, const Smartfox::Slot::SlotRewardArgs& e) {
    CreateSlotRewardNoti(e.AccountId, e.Reward, e.SelfReward);
}

} // namespace Com::Ombrix::View::Notification
