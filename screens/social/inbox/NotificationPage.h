#pragma once

#include "screens/social/inbox/InboxRows.h"

#include "realtime/invitation/InvitationManager.h"

#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <any>
#include <optional>
#include <vector>

namespace Com::Ombrix::WebService::Friend {
struct FriendEventArgs;
}
namespace Com::Ombrix::WebService::Message {
struct AcceptArgs;
}

namespace Com::Ombrix::View::Popup::Inbox {

// The inbox's notifications tab: friend requests, invitations, the last game result, a running
// penalty, the account-link reminder and the admin messages, in one recycling list kept current
// while the tab is shown.
class NotificationPage final : public View::Component::Tab::TabContent, public Scroll::IEnhancedScrollDelegate {
public:
    // The kinds an entry may be, each with its own row.
    enum class Kind { FriendRequest, AdminMessage, Invitation, GameHistory, GamePenalty, BindAccount };
    struct Entry {
        Kind kind;
        std::any data;
    };

    void Show() override;
    void Hide() override;

    void UpdateFriendRequests();
    void UpdateAdminMessage();
    void UpdateInvitationRequest();
    void UpdateGameHistory();
    void UpdateGamePenalty();
    void UpdateBindReminder();

    const std::vector<Entry>& Entries() const { return inboxRequests; }

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Scroll::EnhancedScroll> _mainScroll;
    Engine::Prefab _baseFriendRequestItem;
    Engine::Prefab _baseInvitationRequestItem;
    Engine::Prefab _baseGameHistoryItem;
    Engine::Prefab _baseGamePenaltyItem;
    Engine::Ref<MessageItemFactory> _messageItemFactory;
    Engine::Prefab _bindAccountItem;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    struct Template {
        const Engine::Prefab* prefab;
        Scroll::ItemType type;
        std::optional<Engine::Vector2> size;
    };
    // The template of a kind other than a message.
    Template* TemplateOf(Kind kind);
    InboxItem* TryGetBaseItem(Scroll::ItemType type);
    void RemoveKind(Kind kind);
    void Refresh();

    void OnFriends(const void*, const Base::EventArgs&) { UpdateFriendRequests(); }
    void OnFriend(const void*, const WebService::Friend::FriendEventArgs&) { UpdateFriendRequests(); }
    void OnInvitationReceived(const void*, const Smartfox::Invitation::InvitationManager::InvitationReceivedArgs&) {
        UpdateInvitationRequest();
    }
    void OnInvitationAnswer(const void*, const Smartfox::Invitation::InvitationManager::InvitationAnswerArgs&) {
        UpdateInvitationRequest();
    }
    void OnInvitations(const void*, const Base::EventArgs&) { UpdateInvitationRequest(); }
    void OnHistory(const void*, const Base::EventArgs&) { UpdateGameHistory(); }
    void OnMessageAccepted(const void*, const WebService::Message::AcceptArgs&) { UpdateAdminMessage(); }
    void OnMessages(const void*, const Base::EventArgs&) { UpdateAdminMessage(); }
    void OnPenalty(const void*, const WebService::Game::PenaltyUpdatedArgs&) { UpdateGamePenalty(); }
    void OnReminder(const void*, const Base::EventArgs&) { UpdateBindReminder(); }

    std::vector<Entry> inboxRequests;
    std::vector<Template> _templates;
};

// A vertical recycling list filling `parent`, its rows in a column under the list.
Scroll::EnhancedScroll* BuildInboxList(Engine::Transform* parent, const std::string& name);

// The page with its list and row templates, hidden until its tab is chosen.
NotificationPage* BuildNotificationPage(Engine::Transform* parent, Engine::Vector2 size);

} // namespace Com::Ombrix::View::Popup::Inbox
