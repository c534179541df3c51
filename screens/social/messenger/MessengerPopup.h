/*
 * Declares the messenger popup and its two chat pages, which share one message panel instead of
 * owning one each. The popup listens to the chat, mute and friend modules and to the tab group,
 * and hands the private page its partner after the tab has changed. Modules are held as weak
 * pointers from the moment of subscribing, so handlers can be removed from the same object without
 * extending its life.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Ref.h"
#include "realtime/chat/ChatRecords.h"
#include "webservice/chat/ChatRecords.h"
#include "webservice/friend/FriendRecords.h"

#include <memory>
#include <string>

namespace Com::Ombrix::Smartfox::Chat {
class ChatManager;
}
namespace Com::Ombrix::WebService::Chat {
class ChatManager;
}
namespace Com::Ombrix::WebService::Friend {
class FriendManager;
}

namespace Com::Ombrix::View::Popup::Messenger {

class BaseMessagePanel;
class ContactPanel;
class OptionPanel;

// The public chat page.
class PublicChatTab : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;

    // The same object as the popup's and the private page's panel, so hiding it here hides it for
    // them too.
    Engine::Ref<BaseMessagePanel> _messagePanel;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnMute(const void* sender, const WebService::Chat::MuteChatArgs& args);
    std::weak_ptr<WebService::Chat::ChatManager> _chat;
};

// The page of one private conversation, with the button that buys chips for the partner.
class PrivateChatTab : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;
    // Needed in addition to Show, which has no account to work with. It records the partner for
    // the offer button and opens the conversation in the shared panel.
    void ShowPrivateChat(int accountId);

    int AccountId() const { return _accountId; }

    Engine::Ref<BaseMessagePanel> _messagePanel;
    Engine::Ref<EnhancedButton> _offerButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnMute(const void* sender, const WebService::Chat::MuteChatArgs& args);
    void OnClickOffer(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    // -1 while no conversation is shown; a click on the offer button is then ignored.
    int _accountId = -1;
    std::weak_ptr<WebService::Chat::ChatManager> _chat;
};

// The chat and friends screen: the friends tab, the public room and one private conversation.
// It joins the room while it is open and leaves it when it closes, and every close resets it.
class MessengerPopup : public BasePopup {
public:
    // These are positions in the tab group's list of tabs and its list of pages, so the prefab
    // builder must add both in this order. The value is also saved between openings, so
    // renumbering would change what a stored tab means.
    static constexpr int TAB_FRIENDS = 0;
    static constexpr int TAB_PUBLIC_ID = 1;
    static constexpr int TAB_PRIVATE_ID = 2;

    PopupName Name() const override { return PopupName::Messenger; }
    POPUP_ANIM_TYPE AnimType() const override { return POPUP_ANIM_TYPE::SLIDE; }

    // The remaining-time text of a ban of that many seconds.
    static std::string BanTimeText(int seconds);

    Engine::Ref<View::Component::Tab::TabGroup> _tabGroup;
    Engine::Ref<OptionPanel> _optionPanel;
    Engine::Ref<ContactPanel> _contactPanel;
    Engine::Ref<BaseMessagePanel> _messagePanel;
    Engine::Ref<PrivateChatTab> _privateChatTab;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnShowComplete() override;
    void OnHideComplete() override;

private:
    void SelectPlayer(int accountId);
    void OnCloseOption();
    // Turns the private tab off if the account is its partner and not a friend. Both a removed
    // friend and a user leaving the room end up here.
    void CheckPrivateTab(int accountId);
    void OnChangeTab(const void* sender, const Base::EventArgs& args);
    void OnJoinPrivateChat(const void* sender, const Smartfox::Chat::JoinPrivateChatArgs& args);
    void OnFriendRemoved(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnUserLeaveRoom(const void* sender, const Smartfox::Chat::RoomEventArgs& args);
    void OnUpdateStat(const void* sender, const Smartfox::Chat::UpdateStatArgs& args);
    void OnMuteChat(const void* sender, const WebService::Chat::MuteChatArgs& args);
    void OnBanChat(const void* sender, const Smartfox::Chat::BanChatArgs& args);

    // Empty until OnAddEvent finds the module, in which case OnRemoveEvent skips it.
    std::weak_ptr<Smartfox::Chat::ChatManager> _chat;
    std::weak_ptr<WebService::Chat::ChatManager> _wsChat;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

} // namespace Com::Ombrix::View::Popup::Messenger
