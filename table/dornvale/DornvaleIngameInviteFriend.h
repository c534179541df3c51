#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/friend/FriendRecords.h"

#include <functional>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}
namespace Com::Ombrix::WebService::Friend {
struct FriendEventArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame::InviteFriend {

using FriendPtr = ::Com::Ombrix::WebService::Friend::FriendPtr;
using SelectFriend = std::function<void(const FriendPtr&)>;

// One friend of the invitation panel: picture, name and the button that invites them, which
// gives way to the sent mark once pressed.
class DornvaleIngameInviteFriendItem : public ::Com::Ombrix::View::BaseView {
public:
    static constexpr int MAX_NAME_LEN = 10;

    // Scene data; each may be absent.
    Engine::Ref<::Com::Ombrix::View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> _name;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _selectButton;
    Engine::Ref<Engine::GameObject> _sentObj;

    void UpdateData(FriendPtr friendRecord, SelectFriend selectHandler);
    void Dispose();
    const FriendPtr& FriendShown() const { return _friend; }

protected:
    void OnDestroy() override;

private:
    void OnClickSelect(const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& args);
    void Unsubscribe();

    FriendPtr _friend;
    SelectFriend _selectHandler;
    bool _subscribed = false;
};

// A row of friend slots, one parent each, over a background that alternates with the row's index:
// the form a list of friends takes when it shows several per line. No panel of the table uses it.
class DornvaleIngameInviteFriendItemGroup : public Engine::Behaviour {
public:
    // Scene data; each may be absent.
    std::vector<Engine::Ref<Engine::Transform>> _root;
    Engine::Ref<Engine::Gui::Image> _bg;
    Engine::Prefab _baseItem;

    // One row per slot that the list fills, up to the number of slots.
    void Initialize(const std::vector<FriendPtr>& list, SelectFriend selectHandler, int index);
};

// The panel an empty seat's invite button opens: the online friends who can take a table
// invitation and do not sit here, kept current while it is open. What to do with the chosen
// friend is the opener's.
class DornvaleIngameInviteFriend : public ::Com::Ombrix::View::BaseView {
public:
    static constexpr float SLIDE_TIME = 0.3f;

    static DornvaleIngameInviteFriend* Instance() { return _instance.Get(); }

    // Scene data; each may be absent.
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _closeButton;
    Engine::Prefab _baseItem;
    Engine::Ref<Engine::Transform> _container;
    Engine::Ref<Engine::Transform> _background;
    Engine::Ref<Engine::Transform> _showPosition;
    Engine::Ref<Engine::Transform> _hidePosition;

    void Show(SelectFriend selectFriendHandler);
    // The flag changes nothing.
    void Hide(bool force, float time);
    const std::vector<FriendPtr>& Friends() const { return _friends; }
    const std::vector<Engine::Ref<DornvaleIngameInviteFriendItem>>& Items() const { return _listItem; }

protected:
    void Awake() override { _instance = this; }
    void Start() override { Hide(false, SLIDE_TIME); }
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs;
    void OnClickClose(const void* sender, const ClickArgs& args);
    void OnFriendChanged(const void* sender, const ::Com::Ombrix::WebService::Friend::FriendEventArgs& args);
    void OnGameOrRoundStart(const void* sender, const Base::EventArgs& args);
    void OnSelect(const FriendPtr& friendRecord);
    void Rebuild();
    void ClearList();

    std::vector<Engine::Ref<DornvaleIngameInviteFriendItem>> _listItem;
    std::vector<FriendPtr> _friends;
    SelectFriend _selectFriendHandler;
    static inline Engine::Ref<DornvaleIngameInviteFriend> _instance;
};

} // namespace Com::Ombrix::Dornvale::View::InGame::InviteFriend
