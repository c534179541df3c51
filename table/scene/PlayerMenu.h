#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "realtime/game/common/BasePlayerInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Gui {
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class SwitchAvatar;
}
namespace Com::Ombrix::WebService::Statistics {
struct StatisticsLoadedArgs;
}
namespace Com::Ombrix::WebService::Friend {
struct FriendRequestArgs;
struct FriendEventArgs;
struct RequestSentArgs;
}
namespace Com::Ombrix::WebService::Account {
class PlayerProfileLoadedArgs;
}
namespace Com::Ombrix::Smartfox::Report {
struct ReportedArgs;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleRoundEndArgs;
}

namespace Com::Ombrix::View {

// What the report popup is opened with.
struct ReportPlayerData {
    int AccountId = 0;
    std::string Name;
};

// The player card of the table: a panel that slides in for a seated player with their picture,
// wins and win rate, and offers a friend request, mute or unmute, and a report. It closes after
// every action, at each round end and when its seat is reset; it is subscribed only while shown.
class PlayerMenu : public BaseView {
public:
    static constexpr float SLIDE_TIME = 0.3f;

    static PlayerMenu* Instance() { return _instance.Get(); }

    // Scene data; the muted mark and the mute button may be absent.
    Engine::Ref<Engine::Gui::RectTransform> _background;
    Engine::Ref<Engine::Gui::RectTransform> _showPosition;
    Engine::Ref<Engine::Gui::RectTransform> _hidePosition;
    Engine::Ref<Com::Ombrix::View::Component::SwitchAvatar> _avatarBox;
    Engine::Ref<Engine::GameObject> _disableChatIcon;
    Engine::Ref<EnhancedButton> _closeButton;
    Engine::Ref<EnhancedButton> _muteButton;
    Engine::Ref<Engine::GameObject> _friendObj;
    Engine::Ref<EnhancedButton> _addFriendButton;
    Engine::Ref<EnhancedButton> _reportButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _playerNameTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _victoriesTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _victoryRateTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _accountIdTxt;

    std::function<void()> OnShowHandler;

    // `time` is not used: the card always slides in over 0.3 s.
    void Show(const std::shared_ptr<Smartfox::Game::BasePlayerInfo>& playerInfo, float time = SLIDE_TIME);
    void Hide(float time);
    void SetIsFriend(bool value);
    void SetIsMuted(bool value);

    int AccountId() const { return _accountId; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void UpdateReportButton();
    void OnStatsLoaded(const void* sender, const WebService::Statistics::StatisticsLoadedArgs& args);
    void OnFriendRequestSent(const void* sender, const WebService::Friend::FriendRequestArgs& args);
    void OnFriendRemoved(const void* sender, const WebService::Friend::FriendEventArgs& args);
    void OnRequestSent(const void* sender, const WebService::Friend::RequestSentArgs& args);
    void OnBlockUser(const void* sender, const int& accountId);
    void OnUnblockUser(const void* sender, const int& accountId);
    void OnReported(const void* sender, const Smartfox::Report::ReportedArgs& args);
    void OnReportIdsUpdated(const void* sender, const Base::EventArgs& args);
    void OnProfileLoaded(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& args);
    void OnRoundEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& args);
    void OnClickAddFriend(const void* sender, const ClickArgs& args);
    void OnClickClose(const void* sender, const ClickArgs& args);
    void OnClickMute(const void* sender, const ClickArgs& args);
    void OnClickReport(const void* sender, const ClickArgs& args);
    void RefreshFriend();

    int _accountId = 0;
    std::string _name;
    bool _selfProfile = false;
    bool _isMute = false;

    static inline Engine::Ref<PlayerMenu> _instance;
};

} // namespace Com::Ombrix::View
