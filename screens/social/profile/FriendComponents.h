#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "webservice/friend/FriendRecords.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Friend {
class FriendManager;
}
namespace Com::Ombrix::WebService {
class Response;
}

namespace Com::Ombrix::View::Popup::Profile {

// The base of the profile's friend actions: each decides by itself, from the friend module's
// state, whether it shows for the account it was given, and follows the module's events for as
// long as it exists.
class ProfileFriendComponent : public BaseView {
public:
    // Keeps both, then re-evaluates.
    void UpdateData(int accountId, const std::string& name);
    virtual void Show() = 0;
    void Hide();
    void Reset() { _accountId = -1; }

    int AccountId() const { return _accountId; }
    const std::string& PlayerName() const { return _name; }

protected:
    void OnInit() override { AddEvent(); }
    void OnDestroy() override;
    void SetVisible(bool visible);
    std::shared_ptr<WebService::Friend::FriendManager> Friends() const;
    // Shows the list-full message with the last name shown.
    void ShowFullMessage(const std::string& contentKey) const;

    int _accountId = -1;
    std::string _name;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

// Sends a friend request to a player who is neither a friend nor asking to be one.
class AddFriendComponent final : public ProfileFriendComponent {
public:
    void Show() override;

    Engine::Ref<EnhancedButton> _addFriend;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickAddFriend(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnRequestSent(const void* sender, const WebService::Friend::RequestSentArgs& args);
    void OnFriendAdded(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnFriendRemoved(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnRequestDenied(const void* sender, const WebService::Friend::RequestDeniedArgs& args);
};

// Accepts or refuses the shown player's pending friend request.
class FriendRequestComponent final : public ProfileFriendComponent {
public:
    void Show() override;

    Engine::Ref<EnhancedButton> _acceptButton;
    Engine::Ref<EnhancedButton> _deniedButton;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickAccept(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickDenied(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnAccepted(const WebService::Response& response);
    void OnFriendAdded(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnRequestDenied(const void* sender, const WebService::Friend::RequestDeniedArgs& args);
};

// Removes the shown friend after the player confirms.
class RemoveFriendComponent final : public ProfileFriendComponent {
public:
    static constexpr int NAME_LIMIT = 16;

    void Show() override;

    Engine::Ref<EnhancedButton> _removeFriend;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickRemoveFriend(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnFriendAdded(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnFriendRemoved(const void* sender, const WebService::Friend::FriendEventArgs& args);
};

} // namespace Com::Ombrix::View::Popup::Profile
