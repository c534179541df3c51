/*
 * Declares the rows of a notification list, from friend requests to penalties, along with the
 * factory and builder functions behind them. A row receives its entry through UpdateData as a
 * std::any, plus a flag for the alternating background, and reports its own class as its item type
 * so that the scroll can tell the kinds apart. Later changes reach a row through its private click
 * and service event handlers. Message entries go through MessageItemFactory first, which picks one
 * of two row classes from the message's type. UI parts sit in public references that are filled in
 * from outside the class.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include "realtime/invitation/InvitationRecords.h"
#include "realtime/setting/GameHistoryManager.h"
#include "webservice/friend/FriendRecords.h"
#include "webservice/message/AdminMessage.h"

#include <any>
#include <optional>
#include <string>

namespace Engine::Gui {
// Forward declarations are enough here because the rows hold these types through Ref or take them
// by reference. Code that calls into them needs their own headers.
class Image;
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class ProgressBar;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}
namespace Com::Ombrix::WebService::Account {
class PlayerProfileLoadedArgs;
}
namespace Com::Ombrix::WebService::Avatar::Cache {
struct AvatarLoadedArgs;
}
namespace Com::Ombrix::WebService::Game {
struct PenaltyUpdatedArgs;
}

namespace Com::Ombrix::View::Popup::Inbox {

namespace Scroll = Component::Control::Scroll;
using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

// A running game penalty as the notification list holds it.
struct GamePenaltyData {
    // Both arguments are plain ints and come in the opposite order to the fields, so a swapped
    // call still compiles. GamePenaltyData(3, 10) means PlayedGame 3 and PenaltyGame 10.
    GamePenaltyData(int playedGame, int penaltyGame) : PenaltyGame(penaltyGame), PlayedGame(playedGame) {}
    int PenaltyGame;
    int PlayedGame;
};

// Its presence in the list stands for the account-link reminder.
struct BindAccountItemData {};

// A row of the notification list. Rows of one kind share their template's size, measured once.
class InboxItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // The qualified call picks the BaseView version. Without the qualifier the method would call
    // itself without end.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;

    // A std::any gives its value back just for the exact type that was stored, with no
    // conversions. The list must therefore store the precise type that the row's UpdateData
    // unpacks.
    virtual void UpdateData(const std::any& data, bool isOdd) = 0;
    virtual Engine::Vector2 GetSize();

    Engine::Ref<Engine::Gui::LayoutElement> _layout;

protected:
    // The rows alternate: transparent first, then filled.
    static void SetBackground(Engine::Gui::Image* background, bool isOdd);

    int _index = 0;
    Engine::Vector2 _itemSize{};
};

// Unlike the other rows here, this one hooks into OnEnable and OnDisable rather than OnInit,
// OnAddEvent and OnRemoveEvent, so its setup and cleanup follow the object being switched on and
// off.
class FriendRequestItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    // A row class has to name itself here. Returning another row's typeid would give two kinds of
    // row the same item type.
    Scroll::ItemType GetType() const override { return typeid(FriendRequestItem); }

    Engine::Ref<Engine::Gui::RichTextLabel> _playerNameComponent;
    Engine::Ref<EnhancedButton> AcceptButton;
    Engine::Ref<EnhancedButton> RefuseButton;
    Engine::Ref<EnhancedButton> ViewProfileButton;
    Engine::Ref<Engine::Gui::Image> Background;
    Engine::Ref<View::Component::PlayerAvatar> FriendAvatar;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadAvatar(const void* sender, const WebService::Avatar::Cache::AvatarLoadedArgs& e);
    void OnClickViewProfile(const void* sender, const ClickArgs& e);
    void OnClickRefuse(const void* sender, const ClickArgs& e);
    void OnClickAccept(const void* sender, const ClickArgs& e);
    void SetButtons(bool enabled);

    // Empty until a request has been stored, so code must test it before reading; dereferencing an
    // empty optional is undefined behaviour.
    std::optional<WebService::Friend::FriendRequest> _friendRequest;
};

class InvitationRequestItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    Scroll::ItemType GetType() const override { return typeid(InvitationRequestItem); }
    // This is the one row here that replaces the empty OnDeactive of InboxItem, so a change to
    // when the scroll calls it affects invitations first.
    void OnDeactive() override;

    // Static, so the text can be built from the two numbers without a row or an invitation at
    // hand.
    static std::string GetGameInfo(int variant, int bet);

    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<EnhancedButton> _acceptButton;
    Engine::Ref<EnhancedButton> _refuseButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _gameInfo;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<View::Component::PlayerAvatar> _avatar;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnPlayerProfileLoaded(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& e);
    void GetInvitationContent(bool isSameTeam, int variant, const std::string& playerName);
    // Both buttons end here: accept passes true and refuse passes false, so the way an answer is
    // sent has a single place to change.
    void Answer(bool isAccepted);
    void OnClickAccept(const void*, const ClickArgs&) { Answer(true); }
    void OnClickRefuse(const void*, const ClickArgs&) { Answer(false); }

    std::optional<Smartfox::Invitation::Invitation> _invitation;
    // Starts at -1, while the friend and account ids of the message rows below start at 0. A test
    // for an unset id can't be copied from one row class to another.
    int _accountId = -1;
};

class AdminMessageItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    Scroll::ItemType GetType() const override { return typeid(AdminMessageItem); }

    std::string GetCredit(int amount, WebService::Message::CreditType creditType) const;

    Engine::Ref<View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<EnhancedButton> _acceptButton;
    Engine::Ref<EnhancedButton> _avatarButton;
    // Colour parts run from 0 to 1, so this is an opaque amber: full red, three quarters green and
    // no blue.
    Engine::Color _creditColor{1, 0.75f, 0, 1};

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnPlayerProfileLoaded(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& e);
    void UpdateAvatar(int friendId);
    void OnClickAvatar(const void* sender, const ClickArgs& e);
    void OnClickAcceptButton(const void* sender, const ClickArgs& e);

    // The click handlers receive just a sender and pointer data, so what they need to know about
    // the message has to be kept in the row. The starting type is Promotion, so that value is no
    // sign that a message has been loaded.
    int _messageId = 0;
    WebService::Message::MessageType _type = WebService::Message::MessageType::Promotion;
    int _friendId = 0;
    std::string _message;
};

// Takes the messages that MessageItemFactory does not count as admin ones. It has no avatar part,
// yet it still handles loaded profiles and keeps an account id.
class WarningMessageItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    Scroll::ItemType GetType() const override { return typeid(WarningMessageItem); }

    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<EnhancedButton> _acceptButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnPlayerProfileLoaded(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& e);
    void OnClickAcceptButton(const void* sender, const ClickArgs& e);

    int _messageId = 0;
    int _accountId = 0;
    std::string _message;
};

class GameHistoryItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    Scroll::ItemType GetType() const override { return typeid(GameHistoryItem); }

    // Works from plain values instead of a history record, so the text can be set without going
    // through the std::any of UpdateData.
    void UpdateContent(int streak, bool isWin, int reward, int rank);
    std::string GetString(int value) const;

    Engine::Ref<EnhancedButton> _acceptButton;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    // An opaque green and an opaque red, kept per row rather than shared, so changing them on one
    // row leaves the others as they are.
    Engine::Color _positive{0.1f, 0.6f, 0.2f, 1};
    Engine::Color _negative{0.85f, 0.15f, 0.15f, 1};

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickAccept(const void* sender, const ClickArgs& e);
};

class GamePenaltyItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    Scroll::ItemType GetType() const override { return typeid(GamePenaltyItem); }

    // Takes the counts in the same order as the GamePenaltyData constructor: played games first,
    // penalty games second. Both are ints, so the compiler will not catch a swap.
    void UpdateProgress(int playedGame, int penaltyGame);
    void UpdateContent(int penaltyGame);

    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<View::ProgressBar> _progressBar;
    Engine::Ref<Engine::Gui::RichTextLabel> _progressLabel;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnPenaltyUpdated(const void* sender, const WebService::Game::PenaltyUpdatedArgs& e);
};

// Its entry type, BindAccountItemData, has no fields, so such an entry tells the row nothing
// beyond the fact that it is listed.
class BindAccountItem final : public InboxItem {
public:
    void UpdateData(const std::any& data, bool isOdd) override;
    Scroll::ItemType GetType() const override { return typeid(BindAccountItem); }

    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<EnhancedButton> _bindButton;
    Engine::Ref<EnhancedButton> _remindButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickBind(const void* sender, const ClickArgs& e);
    void OnClickRemind(const void* sender, const ClickArgs& e);
};

// Chooses between the admin row (types 1 to 10) and the warning row (every other type).
class MessageItemFactory final : public BaseView {
public:
    // By the range above, types 1 and 10 both count as admin, while 0 and 11 go to the warning
    // row.
    static bool IsAdmin(const WebService::Message::AdminMessage& message);
    Scroll::ItemType GetType(const WebService::Message::AdminMessage& message) const;
    // Not const, unlike GetType, because a measured size is kept in the fields below for later
    // calls.
    Engine::Vector2 GetSize(const WebService::Message::AdminMessage& message);
    // A new row under `parent`, or null for a type neither template has.
    InboxItem* TryGetMessageItem(Scroll::ItemType type, Engine::Transform* parent) const;

    Engine::Prefab _baseAdminMessageItem;
    Engine::Prefab _baseWarningMessageItem;

private:
    // One cache per template, since the two may differ in size. An empty optional means not
    // measured yet, which a zero size could not express without being mistaken for a result.
    std::optional<Engine::Vector2> _adminSize, _warningSize;
};

// The template's size, measured once on a copy made under `parent` and dropped at once.
Engine::Vector2 MeasureTemplate(const Engine::Prefab& prefab, Engine::Transform* parent);

// The row templates, each a root with its row component and a layout element giving its size.
Engine::GameObject* BuildFriendRequestItem(Engine::Transform* parent);
// The builders share one shape, a parent in and the new root object out. BuildNewsItem has the
// same shape and is handed to Engine::Prefab as a function, so a builder must keep it to be usable
// that way.
Engine::GameObject* BuildInvitationRequestItem(Engine::Transform* parent);
Engine::GameObject* BuildAdminMessageItem(Engine::Transform* parent);
Engine::GameObject* BuildWarningMessageItem(Engine::Transform* parent);
Engine::GameObject* BuildGameHistoryItem(Engine::Transform* parent);
Engine::GameObject* BuildGamePenaltyItem(Engine::Transform* parent);
Engine::GameObject* BuildBindAccountItem(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Inbox
