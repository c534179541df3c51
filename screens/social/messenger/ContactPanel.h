/*
 * Declares the contact list of the messenger and its three kinds of row. ContactPanel holds the
 * entries as a variant of friend, heading text and chat user, and each alternative has one row
 * class and one prefab. As the scroll's delegate it picks the class for an index, creates the row
 * and fills it through UpdateData. A tap travels back through the SelectPlayer callback, which the
 * panel copies into the player rows. Both player rows remember their account and refresh
 * themselves from manager events.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "realtime/chat/ChatRecords.h"
#include "webservice/friend/FriendRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Gui {
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class BusyIcon;
}
namespace Com::Ombrix::View::Component {
class MessageCount;
class PlayerAvatar;
}

namespace Com::Ombrix::Smartfox::Chat {
// A forward declaration is enough, since the classes below hold the managers only through
// weak_ptr.
class ChatManager;
}
namespace Com::Ombrix::WebService::Friend {
class FriendManager;
}

namespace Com::Ombrix::View::Popup::Messenger {

namespace Scroll = View::Component::Control::Scroll;
using SelectPlayerAction = std::function<void(int)>;

// A row of the contact list: a friend who is online.
class FriendItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    // The length limit given to the text cutter, which marks a shortened name with "...".
    static constexpr int NAME_LIMIT = 12;

    // Binds the row to a friend. It may be called repeatedly, and the first call needs an id other
    // than -1 to fill in name and avatar.
    void UpdateData(const WebService::Friend::Friend& friendRecord);
    void UpdateFriendState(WebService::Friend::FriendState state);
    // Reads the count from the chat manager, showing 0 where there is no conversation.
    void UpdateUnread();
    int AccountId() const { return _accountId; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // Both bases offer a transform; this override answers the scroll's interface with the view's
    // own.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    // Nothing is released here: the row keeps its account, texts and handlers, so filling it again
    // for the same account can skip name and avatar.
    void OnDeactive() override {}
    void Dispose() override;
    // Must name the same type that ContactPanel::GetType gives for a friend entry, or row and
    // entry would not match.
    Scroll::ItemType GetType() const override { return typeid(FriendItem); }

    Engine::Ref<View::Component::PlayerAvatar> _avatar;
    Engine::Ref<BusyIcon> _busyIcon;
    Engine::Ref<Engine::Gui::RichTextLabel> Name;
    Engine::Ref<View::Component::MessageCount> _messageCount;
    Engine::Color _maleColor = Engine::Color::White();
    Engine::Color _femaleColor = Engine::Color::White();
    // The colour given to the name whenever the row changes account.
    Engine::Color _unknowColor = Engine::Color::White();
    Engine::Ref<EnhancedButton> _button;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    // Receives the account id of a tapped row. ContactPanel sets it at each binding and OnDestroy
    // clears it; while it is empty, a tap does nothing.
    SelectPlayerAction SelectPlayer;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnClickContact(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnFriendChanged(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnPrivateMessageUpdated(const void* sender, const Smartfox::Chat::PrivateMessageUpdatedArgs& args);

    // The account shown, or -1 before the first binding. Event handlers compare against it to
    // ignore other accounts.
    int _accountId = -1;
    int _index = 0;
    // The managers OnInit attached to. Weak, so a row does not prolong their lives and can tell on
    // destruction whether they still exist.
    std::weak_ptr<Smartfox::Chat::ChatManager> _chat;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

// A row of the contact list: a stranger of the room with whom the player exchanged private lines.
class ChatUserItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    static constexpr int NAME_LIMIT = 12;

    void UpdateData(const Smartfox::Chat::ChatUser& user);
    // Leaves the shown count alone when the chat has no conversation with the account, where
    // FriendItem would show 0.
    void UpdateUnread();
    int AccountId() const { return _accountId; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(ChatUserItem); }

    Engine::Ref<View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> Name;
    Engine::Ref<View::Component::MessageCount> _messageCount;
    Engine::Color _maleColor = Engine::Color::White();
    Engine::Color _femaleColor = Engine::Color::White();
    Engine::Color _unknowColor = Engine::Color::White();
    Engine::Ref<EnhancedButton> _button;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    SelectPlayerAction SelectPlayer;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnClickContact(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnPrivateMessageUpdated(const void* sender, const Smartfox::Chat::PrivateMessageUpdatedArgs& args);

    // Starts at -1 and changes only when UpdateData brings another user; a tap and the message
    // filter both use it.
    int _accountId = -1;
    int _index = 0;
    std::weak_ptr<Smartfox::Chat::ChatManager> _chat;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

// A group heading of the contact list.
class ContactGroupItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    // Takes text that is already translated.
    void UpdateData(const std::string& content);

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(ContactGroupItem); }

    Engine::Ref<Engine::Gui::RichTextLabel> Content;
    Engine::Ref<Engine::Gui::LayoutElement> layoutElement;

private:
    int _index = 0;
};

// The online friends and, under a heading, the strangers of the room the player recently wrote
// with privately; a tapped row hands its account to the popup.
class ContactPanel : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    using Entry = std::variant<WebService::Friend::FriendPtr, std::string, Smartfox::Chat::ChatUser>;

    void Show();
    void Hide();
    // Forgets the strangers only. Rows already listed stay until the next UpdateContactList.
    void Reset() { _recentStrangerChat.clear(); }
    // Called on opening and from the event handlers; it replaces all entries rather than patching
    // them.
    void UpdateContactList();

    const std::vector<Entry>& ContactData() const { return _contactData; }
    const std::vector<int>& RecentStrangerChat() const { return _recentStrangerChat; }

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    // Answers typeid(void) for an index out of range, and CreateObject answers that type with
    // null.
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    // Expects a row of the type GetType gave for this index and ignores any other.
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Scroll::EnhancedScroll> _scrollView;
    // Each prefab must carry its row class as a component, because CreateObject returns null when
    // the component is missing.
    Engine::Prefab _baseFriendItem;
    Engine::Prefab _baseChatUserItem;
    Engine::Prefab _baseContactGroupItem;
    // The friend row's preferred size, which every row takes.
    Engine::Vector2 _friendItemSize{300, 100};
    // Best set before Show, since rows receive their copy when they are filled.
    SelectPlayerAction SelectPlayer;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnReceivedMessage(const void* sender, const Smartfox::Chat::PrivateMessageUpdatedArgs& args);
    void OnUserLeftRoom(const void* sender, const Smartfox::Chat::RoomEventArgs& args);
    void OnNewFriendAdded(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnFriendsChanged(const void* sender, const WebService::Friend::FriendEventArgs& args);

    // The rows in display order; a scroll index is an index into this vector.
    std::vector<Entry> _contactData;
    // Account ids without duplicates. A new stranger joins at the end and moves to the front with
    // the next message; becoming a friend or leaving the room removes the id.
    std::vector<int> _recentStrangerChat;
    std::weak_ptr<Smartfox::Chat::ChatManager> _chat;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

} // namespace Com::Ombrix::View::Popup::Messenger
