/*
 * Declares the toast panels built on NotificationItem, one class per kind of message, and the
 * function that builds their manager. Content arrives through UpdateData, while taps and removal
 * come back through the OnClickNotification and OnRemovePanel overrides. Panels with buttons also
 * declare handlers of their own next to the OnAddEvent and OnRemoveEvent pair. Game invitations
 * share one abstract base that handles the answer and leaves the wording to a subclass.
 */
#pragma once

#include "screens/social/toast/NotificationManager.h"

#include "ui/controls/EnhancedButton.h"

#include "platform/engine/Ref.h"

#include <string>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

namespace Com::Ombrix::View::Notification {

using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

// Something new in the inbox: a tap opens its news tab.
class InboxNotification final : public NotificationItem {
public:
    // The data is dropped, so calling this changes nothing on the panel.
    void UpdateData(const NotificationDataPtr&) override {}

protected:
    void OnInit() override;
    void OnClickNotification(const void* sender, const Base::EventArgs& e) override;
    void OnRemovePanel(const void* sender, const Base::EventArgs& e) override;
};

// The click handlers receive a sender and event arguments but no notification data, so the account
// they act on has to be remembered in the private fields.
class GiftRequestNotification final : public NotificationItem {
public:
    void UpdateData(const NotificationDataPtr& data) override;

    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<EnhancedButton> _openButton;
    Engine::Ref<View::Component::PlayerAvatar> _avatar;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;
    void OnClickNotification(const void* sender, const Base::EventArgs& e) override;
    void OnRemovePanel(const void* sender, const Base::EventArgs& e) override;

private:
    void OpenMessengerPopup();
    // Takes the button's pointer arguments, whereas OnClickNotification takes the base ones: the
    // button and the panel as a whole are separate sources of clicks.
    void OnClickOpen(const void* sender, const ClickArgs& e);

    int _accountId = 0;
    std::string _name;
};

// Holds the account id and name between UpdateData and a later press, because neither button
// handler is handed the request itself.
class FriendRequestNotification final : public NotificationItem {
public:
    void UpdateData(const NotificationDataPtr& data) override;

    Engine::Ref<View::Component::PlayerAvatar> Avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> Content;
    Engine::Ref<EnhancedButton> AcceptButton;
    Engine::Ref<EnhancedButton> RefuseButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;
    void OnClickNotification(const void* sender, const Base::EventArgs& e) override;
    void OnRemovePanel(const void* sender, const Base::EventArgs& e) override;

private:
    void OnClickAccept(const void* sender, const ClickArgs& e);
    void OnClickRefuse(const void* sender, const ClickArgs& e);
    void SetButtons(bool enabled);

    int _friendAccountId = 0;
    std::string _friendName;
};

// A game report about the player: fixed text, nothing to tap.
class WarningNotification final : public NotificationItem {
public:
    void UpdateData(const NotificationDataPtr&) override {}

protected:
    // The empty body replaces the base handling of a tap. OnRemovePanel is not overridden here, so
    // removal still follows the base class.
    void OnClickNotification(const void*, const Base::EventArgs&) override {}
};

// Abstract because of GetContent, so only a subclass that words the invitation can be created.
class GameInvitationNotification : public NotificationItem {
public:
    void UpdateData(const NotificationDataPtr& data) override;
    virtual std::string GetContent(const GameInvitationData& data) const = 0;
    // Gives plain digits with no grouping or currency, so a bet of 5000 reads "5000"; a subclass
    // can override it to format the amount.
    virtual std::string GetChipInfo(int bet) const { return std::to_string(bet); }

    Engine::Ref<View::Component::PlayerAvatar> Avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> Content;
    Engine::Ref<EnhancedButton> AcceptButton;
    Engine::Ref<EnhancedButton> RefuseButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;
    void OnClickNotification(const void* sender, const Base::EventArgs& e) override;
    void OnRemovePanel(const void* sender, const Base::EventArgs& e) override;

private:
    // Both buttons end here and differ only in the flag. The invitation is not a parameter, so it
    // has to be known from _invitationId.
    void Answer(bool isAccepted);
    void OnClickAccept(const void*, const ClickArgs&) { Answer(true); }
    void OnClickRefuse(const void*, const ClickArgs&) { Answer(false); }

    int _invitationId = 0;
};

// Supplies only the text; it inherits the plain-digit GetChipInfo and the whole accept and refuse
// flow.
class DornvaleGameInvitationNotification final : public GameInvitationNotification {
public:
    std::string GetContent(const GameInvitationData& data) const override;
};

// Another player's slot jackpot or big win.
class GlobalAnnouncement final : public NotificationItem {
public:
    void UpdateData(const NotificationDataPtr& data) override;

    Engine::Ref<View::Component::Control::DownloadableImage> Avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> Content;

protected:
    void OnInit() override;
    void OnClickNotification(const void* sender, const Base::EventArgs& e) override;
    void OnRemovePanel(const void* sender, const Base::EventArgs& e) override;
};

// Ignores taps like the warning panel, but takes its content from the data.
class CommonAnnouncement final : public NotificationItem {
public:
    void UpdateData(const NotificationDataPtr& data) override;

    Engine::Ref<View::Component::Control::DownloadableImage> _avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;

protected:
    void OnClickNotification(const void*, const Base::EventArgs&) override {}
};

// The manager on its own canvas over every screen, with its slots and a template per kind.
Engine::GameObject* BuildNotificationManager(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Notification
