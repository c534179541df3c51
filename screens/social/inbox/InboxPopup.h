/*
 * Keeps the inbox's two badges in step with the rest of the game. Events about friends,
 * invitations, messages, penalties and news each end in one of two update calls, one for each
 * badge. The inline handlers drop the event's arguments, so an event only says that something
 * changed and the count has to come from current state.
 */
#pragma once

#include "screens/social/inbox/InboxRows.h"

#include "core/port/PopupName.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/MessageCount.h"
#include "ui/widgets/TabGroup.h"

#include "realtime/invitation/InvitationManager.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::WebService::Friend {
struct FriendEventArgs;
}
namespace Com::Ombrix::WebService::Message {
struct AcceptArgs;
}
namespace Com::Ombrix::WebService::News {
struct ReadNewsEventArgs;
}

namespace Com::Ombrix::View::Popup::Inbox {

// The inbox: the notifications tab and the news tab, each with its badge. It opens on what waits
// for the player, else on the tab last shown.
class InboxPopup final : public BasePopup {
public:
    static constexpr int TAB_NOTIFICATIONS = 0;
    static constexpr int TAB_NEWS = 1;

    PopupName Name() const override { return PopupName::Inbox; }
    POPUP_ANIM_TYPE AnimType() const override { return POPUP_ANIM_TYPE::SLIDE; }

    // Everything waiting in the notifications tab.
    static int CountNoti();
    // Target of six handlers below. It takes no arguments, so it can also be called at a moment
    // when no event has come in.
    void UpdateNotificationCounter();
    void UpdateNewsCounter();

    Engine::Ref<View::Component::Tab::TabGroup> Tabs;
    Engine::Ref<View::Component::MessageCount> NotificationCount;
    Engine::Ref<View::Component::MessageCount> NewsCount;

protected:
    // The handlers are members bound to this popup, so whatever is added here has to be taken off
    // again in OnRemoveEvent, or an event could reach a popup that is gone.
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnTabChangeHandler(const void* sender, const Base::EventArgs& e);
    void OnUpdateNotification(const void*, const Base::EventArgs&) { UpdateNotificationCounter(); }
    void OnFriend(const void*, const WebService::Friend::FriendEventArgs&) { UpdateNotificationCounter(); }
    void OnInvitationReceived(const void*, const Smartfox::Invitation::InvitationManager::InvitationReceivedArgs&) {
        UpdateNotificationCounter();
    }
    void OnInvitationAnswer(const void*, const Smartfox::Invitation::InvitationManager::InvitationAnswerArgs&) {
        UpdateNotificationCounter();
    }
    void OnMessageAccepted(const void*, const WebService::Message::AcceptArgs&) { UpdateNotificationCounter(); }
    void OnPenalty(const void*, const WebService::Game::PenaltyUpdatedArgs&) { UpdateNotificationCounter(); }
    // News has its own pair of handlers, so reading an article leaves the notification badge
    // alone.
    void OnUpdateNews(const void*, const Base::EventArgs&) { UpdateNewsCounter(); }
    void OnReadNews(const void*, const WebService::News::ReadNewsEventArgs&) { UpdateNewsCounter(); }
};

Engine::GameObject* BuildInboxPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Inbox
