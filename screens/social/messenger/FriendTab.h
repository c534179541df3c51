#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/friend/FriendRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::Gui {
class Image;
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class LeagueMedal;
class PlayerAvatar;
}
namespace Com::Ombrix::WebService::Account {
class AccountManager;
class PlayerProfileLoadedArgs;
}
namespace Com::Ombrix::WebService::Friend {
class FriendManager;
}

namespace Com::Ombrix::View::Popup::Messenger {
class GiftComponent;
class GiftStatsComponent;
}

namespace Com::Ombrix::View::Popup::Messenger::Friend {

// One friend of the friends tab: picture, medal, name, when last seen, private chat and gifts.
class FriendItem final : public BaseView, public View::Component::Control::Scroll::IEnhancedScrollItem {
public:
    static constexpr int NAME_LIMIT = 10;
    // How long a tapped avatar waits for the profile before the loading indicator gives up.
    static constexpr float PROFILE_WAIT = 15;

    void UpdateData(int index, int accountId, const std::string& name, const std::string& avatar, bool isOnline,
                    int offlineTime);
    // Written once, when the row is built: the text does not age with the clock.
    void UpdateOfflineTime(bool isOnline, int offlineTime);
    // The translated text for a friend offline for that many seconds.
    static std::string OfflineText(int offlineTime);

    int AccountId() const { return _accountId; }
    const std::string& PlayerName() const { return _name; }
    bool IsRequestProfile() const { return _isRequestProfile; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;
    View::Component::Control::Scroll::ItemType GetType() const override { return typeid(FriendItem); }

    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RichTextLabel> _playerName;
    Engine::Ref<Engine::Gui::RichTextLabel> _lastLoginTime;
    Engine::Ref<EnhancedButton> _chatButton;
    Engine::Ref<View::Component::LeagueMedal> _medal;
    Engine::Ref<GiftComponent> _giftComponent;
    Engine::Ref<View::Component::PlayerAvatar> _playerAvatar;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnFriendStatus(const void* sender, const WebService::Friend::FriendEventArgs& e);
    void OnLoadPlayerProfile(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& e);
    void OnClickChat(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnClickAvatar(const void* sender, const Base::EventArgs& e);
    Base::Enumerator GiveUpProfile(int request);

    int _index = 0;
    int _accountId = -1;
    std::string _name;
    bool _isRequestProfile = false;
    int _profileRequest = 0;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
    std::weak_ptr<WebService::Account::AccountManager> _account;
};

// Every friend as a row, online first; online friends whose gift waits lead. All rows are rebuilt
// whenever a friend is added, removed or the list loads, shown or not.
class FriendList final : public BaseView {
public:
    void Show();
    void Hide();
    void UpdateFriendList();
    void ClearItems();

    // The rows in list order.
    const std::vector<Engine::Ref<FriendItem>>& Items() const { return _friendItems; }
    // Online friends with a waiting gift first, in one pass of pairwise swaps.
    static void SortGift(std::vector<WebService::Friend::FriendPtr>& friends);

    Engine::Prefab _baseFriendItem;
    Engine::Ref<Engine::Transform> _root;

protected:
    void OnInit() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void CreateObject();
    void OnFriendsChanged(const void* sender, const WebService::Friend::FriendEventArgs& e);
    void OnFriendsLoaded(const void* sender, const Base::EventArgs& e);

    // A copy: the order of the gifts is this tab's, not every reader's of the module's list.
    std::vector<WebService::Friend::FriendPtr> _friendList;
    std::vector<Engine::Ref<FriendItem>> _friendItems;
    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

} // namespace Com::Ombrix::View::Popup::Messenger::Friend

namespace Com::Ombrix::View::Popup::Messenger {

// Tab 0 of the messenger: the friend count against the limit, the invitation to the social network,
// the gift statistics and the friend list.
class FriendTab final : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;
    void UpdateTotalFriends();

    Engine::Ref<Engine::Gui::RichTextLabel> _totalFriend;
    Engine::Ref<EnhancedButton> _inviteFacebookButton;
    Engine::Ref<Friend::FriendList> _friendList;
    Engine::Ref<GiftStatsComponent> _giftStatsComponent;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnFriendsChanged(const void* sender, const WebService::Friend::FriendEventArgs& e);
    void OnFriendsLoaded(const void* sender, const Base::EventArgs& e);
    void OnClickInviteButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);

    std::weak_ptr<WebService::Friend::FriendManager> _friends;
};

} // namespace Com::Ombrix::View::Popup::Messenger
