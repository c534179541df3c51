/*
 * Declares a messenger panel that deals with a single account at a time: Show receives the account
 * and whether its chat is private, and the class keeps that pair as its state. The chat,
 * invitation, friend and block managers are held weakly, so the panel does not keep them alive and
 * has to lock a pointer before each use. Handlers come in two groups, presses on the panel's own
 * buttons and news from the managers, while the private Update methods each cover one part of the
 * display.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "realtime/chat/ChatRecords.h"
#include "realtime/invitation/InvitationManager.h"
#include "webservice/friend/FriendRecords.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class MessageCount;
class SwitchAvatar;
}
namespace Com::Ombrix::Smartfox::Chat {
// A forward declaration is enough for a weak_ptr member. InvitationManager needs its full header
// instead, because a handler below takes a type nested inside it.
class ChatManager;
}
namespace Com::Ombrix::WebService::Friend {
class FriendManager;
}
namespace Com::Ombrix::WebService::Block {
class BlockManager;
}

namespace Com::Ombrix::View::Popup::Messenger {

// One other player and what the player may do with them: chat privately, invite, mute, buy chips
// for, see the profile of, and for moderators ban or warn.
class OptionPanel : public BaseView {
public:
    void Show(int accountId, bool isPrivate);
    void Hide();

    int AccountId() const { return _accountId; }
    bool IsPrivate() const { return _isPrivate; }

    Engine::Ref<View::Component::SwitchAvatar> Avatar;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<EnhancedButton> OfferChipButton;
    Engine::Ref<EnhancedButton> ChatButton;
    Engine::Ref<EnhancedButton> PlayWithButton;  // optional
    Engine::Ref<EnhancedButton> PlayAgainstButton;
    Engine::Ref<EnhancedButton> ViewProfileButton;
    Engine::Ref<EnhancedButton> MuteButton;
    Engine::Ref<EnhancedButton> BanButton;
    Engine::Ref<EnhancedButton> WarnButton;
    Engine::Ref<View::Component::MessageCount> UnreadMessageCount;
    Engine::Ref<Engine::GameObject> TopGroup;
    Engine::Ref<Engine::GameObject> BlockDisable;
    Engine::Ref<Engine::Gui::RichTextLabel> _playerName;
    // An empty std::function throws when called, so this has to be tested first if no owner has
    // set it.
    std::function<void()> CloseHandler;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

    void UpdateConversation();
    void UpdateUnread(int count);
    void UpdateInviteButtons();
    void UpdateChatButton(bool isPrivate);
    void UpdateBlockButton();
    void UpdateModeratorButton();
    void SetPlayWithVisibility();
    void Confirm(const std::string& questionKey, std::function<void(int)> action);

    void OnClickChat(const void* sender, const ClickArgs& args);
    void OnClickPlayAgainst(const void* sender, const ClickArgs& args);
    void OnClickPlayWith(const void* sender, const ClickArgs& args);
    void OnClickMute(const void* sender, const ClickArgs& args);
    void OnClickOffer(const void* sender, const ClickArgs& args);
    void OnClickProfile(const void* sender, const ClickArgs& args);
    void OnClickBan(const void* sender, const ClickArgs& args);
    void OnClickWarn(const void* sender, const ClickArgs& args);
    void OnClickClose(const void* sender, const ClickArgs& args);

    void OnJoinPrivateChat(const void* sender, const Smartfox::Chat::JoinPrivateChatArgs& args);
    void OnRoomLeave(const void* sender, const Smartfox::Chat::RoomEventArgs& args);
    void OnJoinGlobalChat(const void* sender, const Smartfox::Chat::JoinGlobalChatArgs& args);
    void OnPrivateMessageUpdated(const void* sender, const Smartfox::Chat::PrivateMessageUpdatedArgs& args);
    // The signature carries the base EventArgs, so unlike OnFriendChanged it offers no account id
    // to compare with _accountId.
    void OnFriendRequest(const void* sender, const Base::EventArgs& args);
    void OnFriendChanged(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnInvitationAnswer(const void* sender, const Smartfox::Invitation::InvitationManager::InvitationAnswerArgs& args);
    void OnInvitationSend(const void* sender, const Base::EventArgs& args);
    void OnBlockChanged(const void* sender, const int& accountId);

    // Starts at -1, which is no valid account, so a panel that has not been shown yet matches no
    // player.
    int _accountId = -1;
    std::string _name;
    bool _isPrivate = false;
    // Each of these can expire while the panel still exists: lock() then gives null, and the code
    // using it has to cope with that.
    std::weak_ptr<Smartfox::Chat::ChatManager> _chat;
    std::weak_ptr<Smartfox::Invitation::InvitationManager> _invitations;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
    std::weak_ptr<WebService::Block::BlockManager> _blocks;
};

} // namespace Com::Ombrix::View::Popup::Messenger
