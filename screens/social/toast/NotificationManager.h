/*
 * Gathers events from friends, gifts, invitations, news and slot wins and shows them as small
 * toasts. An event goes into a queue of type and record, or is first parked under an account id
 * until that player's name and picture are known. The type selects what CloneNotification creates,
 * and UpdateData is where a toast takes its record. Toasts report back through their own events,
 * which the manager uses to pause timing during a press and to notice hiding and removal. Waiting
 * entries, live toasts and parked events sit in three separate containers.
 */
#pragma once

#include "screens/social/toast/NotificationRecords.h"

#include "realtime/invitation/InvitationManager.h"
#include "ui/core/BaseView.h"
#include "ui/panel/DragablePanel.h"

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Account {
class PlayerProfileLoadedArgs;
}
namespace Com::Ombrix::WebService::Friend {
struct FriendRequestArgs;
}
namespace Com::Ombrix::WebService::Gift {
struct ReceivedArgs;
}
namespace Com::Ombrix::Smartfox::Slot {
struct SlotJackpotArgs;
struct SlotRewardArgs;
}

namespace Com::Ombrix::View::Notification {

// The toast base: a draggable, fading panel that takes its place among the manager's slots.
class NotificationItem : public BaseView {
public:
    // NotificationManager declares its own constant with this name and value, so a change here
    // does not carry over there.
    static constexpr float _moveTime = 1.0f;

    // OnPublishNews and OnReport push a null record, so an override must be ready for null as well
    // as for a record of another kind.
    virtual void UpdateData(const NotificationDataPtr& data) = 0;
    // Each toast keeps its own copy of the slots; later edits to the manager's
    // NotificationPosition do not reach it.
    void SetPositions(std::vector<Engine::Vector2> positions) { _positions = std::move(positions); }
    // Changes the number and nothing else: the panel stays put until Move() is called.
    void IncreaseIndexPosition() { ++_indexPosition; }
    int IndexPosition() const { return _indexPosition; }
    // Fades in at slot 0, slides to its slot, or fades out in the last one.
    void Move();
    void Hide();

    Engine::Ref<DragablePanel> dragablePanel;
    // These events pass the toast itself as sender, so one listener serving several toasts can
    // tell which was touched.
    Base::Event<> PointerDownHandler;
    Base::Event<> PointerUpHandler;
    Base::Event<> HideHandler;
    Base::Event<> RemoveHandler;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    // OnPanelClick, which is not virtual, forwards here, so a subclass picks its tap behaviour
    // without subscribing to the panel.
    virtual void OnClickNotification(const void* sender, const Base::EventArgs& e) = 0;
    // An override must still call this one, or RemoveHandler listeners never learn that the toast
    // was thrown away.
    virtual void OnRemovePanel(const void* sender, const Base::EventArgs& e) { RemoveHandler.Raise(this); }

private:
    // These forwarders replace the panel's sender with the toast, since listeners work with toasts
    // and not with the panel inside.
    void OnPanelDown(const void*, const Base::EventArgs&) { PointerDownHandler.Raise(this); }
    void OnPanelUp(const void*, const Base::EventArgs&) { PointerUpHandler.Raise(this); }
    void OnPanelHidden(const void*, const Base::EventArgs&) { HideHandler.Raise(this); }
    void OnPanelClick(const void* sender, const Base::EventArgs& e) { OnClickNotification(sender, e); }

    int _indexPosition = 0;
    std::vector<Engine::Vector2> _positions;
};

// Shows short toasts over every screen for what happens to the player elsewhere. An event about
// another player waits, per account, for that player's profile; at a table only some kinds show,
// and a toast that may not show holds back the ones queued behind it.
class NotificationManager : public BaseView {
public:
    static constexpr float _moveTime = 1.0f;
    static constexpr float _fadeTime = 1.0f;
    static constexpr float _viewTime = 3.0f;
    static constexpr float _delayNotification = 3.0f;
    // How long a parked event waits for its player's profile before it shows with what it has.
    static constexpr float _profileWaitTime = 10.0f;

    // The reference starts out empty, so callers must be prepared for null.
    static NotificationManager* Instance() { return _instance.Get(); }

    // Looks at the waiting queue alone; toasts on screen and events parked for a profile do not
    // count.
    bool IsRemainNotification() const { return !_notificationList.empty(); }
    int ShownCount() const { return static_cast<int>(_notificationItems.size()); }
    const std::vector<Engine::Ref<NotificationItem>>& Items() const { return _notificationItems; }

    void PushNotification(NotificationType type, NotificationDataPtr data);
    void AddDelayNotification(NotificationType type, NotificationDataPtr data);
    // The known name belongs to the account and not to the event, as Parked holds one for its
    // whole group.
    void AddPendingNotification(NotificationType type, int accountId, PendingDataPtr data, std::string knownName = {});
    void CreateSlotJackpotNoti(int accountId, int jackpot, bool isDelay);
    void CreateSlotRewardNoti(int accountId, int reward, bool isDelay);
    void ShowNotifications();
    void RemoveNotification(NotificationItem* item);
    void StartDisplayTimer();
    void StartHideSweep();
    void StopTimers();

    // BuildNotificationManager fills the fields from here to the prefabs after the component has
    // been added, so the constructor cannot rely on them.
    Engine::Ref<Engine::Transform> ParentTransform;
    Engine::Vector2 InitPos{};
    std::vector<Engine::Vector2> NotificationPosition;
    Engine::Prefab InboxNotificationItem;
    Engine::Prefab GiftRequestNotificationItem;
    Engine::Prefab FriendRequestNotificationItem;
    Engine::Prefab GameInvitationNotificationItem;
    Engine::Prefab AnnouncementItem;
    Engine::Prefab _warningNotificationItem;
    Engine::Prefab _commonNotificationItem;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    virtual NotificationItem* CloneNotification(NotificationType type);

private:
    // One entry per account: several events about the same player share a single deadline and
    // known name.
    struct Parked {
        std::vector<PendingNotification> events;
        float deadline = 0;
        std::string knownName;
    };

    bool ProcessNewNotification();
    void Release(int accountId, const std::string& name, const std::string& avatar);
    void Hook(NotificationItem* item);
    void Unhook(NotificationItem* item);
    Base::Enumerator DisplayTimer();
    Base::Enumerator HideSweep();
    Base::Enumerator PushDelayNotification(NotificationType type, NotificationDataPtr data);

    void OnLoadPlayerProfile(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& e);
    // Being at a table limits which kinds may show, so a status change gives the held-back queue
    // another try.
    void OnTableStatus(const void*, const Base::EventArgs&) { ShowNotifications(); }
    void OnJoinTable(const void* sender, const Base::EventArgs& e);
    void OnChatUnlock(const void* sender, const Base::EventArgs& e);
    void OnPublishNews(const void*, const Base::EventArgs&) { PushNotification(NotificationType::Inbox, nullptr); }
    void OnFriendRequest(const void* sender, const WebService::Friend::FriendRequestArgs& e);
    void OnGiftReceived(const void* sender, const WebService::Gift::ReceivedArgs& e);
    void OnInvitation(const void* sender, const Smartfox::Invitation::InvitationManager::InvitationReceivedArgs& e);
    void OnReport(const void*, const Base::EventArgs&) { PushNotification(NotificationType::GameReport, nullptr); }
    void OnSlotJackpot(const void* sender, const Smartfox::Slot::SlotJackpotArgs& e);
    void OnSlotReward(const void* sender, const Smartfox::Slot::SlotRewardArgs& e);

    // Holding a toast stops the clock so it does not leave under the player's finger; letting go
    // starts the display timer again.
    void OnItemDown(const void*, const Base::EventArgs&) { StopTimers(); }
    void OnItemUp(const void*, const Base::EventArgs&) { StartDisplayTimer(); }
    void OnItemHidden(const void* sender, const Base::EventArgs&);
    void OnItemRemoved(const void* sender, const Base::EventArgs&);

    static inline Engine::Ref<NotificationManager> _instance;
    std::vector<Notification> _notificationList;
    std::vector<Engine::Ref<NotificationItem>> _notificationItems;
    std::map<int, Parked> _pendingNotifications;
    // An empty optional means that no such coroutine is held.
    std::optional<Engine::Coroutine> _displayTimer;
    std::optional<Engine::Coroutine> _hideSweep;
    std::vector<Base::Subscription> _subscriptions;
};

} // namespace Com::Ombrix::View::Notification
