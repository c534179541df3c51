/*
 * Declares the three views of the daily login screen: the tab, the day items in its row and the
 * rescue panel. The tab receives a DailyLoginInfo and passes figures down to the items, while the
 * rescue panel reads the manager itself. Their public references are the parts they work on, and
 * the code tests these before use, so a part may be left unset. Each view also keeps a weak
 * pointer to the manager it subscribed to.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/widgets/TabGroup.h"

#include "webservice/dailylogin/DailyLoginInfo.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine::Gui {
class Image;
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class EnhancedSwitchButton;
class ProgressBar;
}
namespace Com::Ombrix::WebService::DailyLogin {
class DailyLoginManager;
}

namespace Com::Ombrix::View::Popup::Quest {

using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

// One day of the login row: its chips and whether it is taken, next, claimable or still ahead.
class DailyLoginRewardItem : public BaseView {
public:
    // WAIT_FOR_CLAIM and CLAIMABLE both describe the day right after the last one taken; they
    // differ in whether the manager says it can be received now.
    enum class REWARD_STATE { NONE = 0, WAIT_FOR_CLAIM = 1, CLAIMABLE = 2, CLAIMED = 3 };

    // Needs the item's Init to have run for clicks and countdowns to work, since OnInit subscribes
    // to them. Can be called again to reuse the item for new data.
    void UpdateData(int index, int day, int chip, int currentRewardIndex, bool isSpecial);
    REWARD_STATE State() const { return _state; }

    Engine::Ref<Engine::Gui::RichTextLabel> _dayTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipLbl;
    Engine::Ref<Engine::Gui::RichTextLabel> _cooldownText;
    Engine::Ref<EnhancedButton> _claimBtn;
    Engine::Ref<Engine::GameObject> _claimedObj;
    Engine::Ref<Engine::GameObject> _cooldownObj;
    Engine::Ref<Engine::GameObject> _noneObj;
    Engine::Ref<Engine::Gui::Image> _bgImg;
    Engine::Gui::SpritePtr _normalBgSprt;
    Engine::Gui::SpritePtr _specialBgSprt;
    Engine::Color _normalTextColor = Engine::Color::White();
    Engine::Color _specialTextColor = Engine::Color::White();
    // Both widths start at 0 and replace the rect's own width on each UpdateData, so they must be
    // set beforehand for the item to have any width.
    float _normalWidth = 0;
    float _specialWidth = 0;

protected:
    void OnInit() override;
    void OnDestroy() override;
    void OnChangeLanguage() override;

private:
    void SetState();
    void SetUIState();
    void SetUI(bool isSpecial);
    void AnalyticTrack();
    void OnClickClaim(const void* sender, const ClickArgs& args);
    void OnRewardTime(const void* sender, const WebService::DailyLogin::UpdateRewardTimeArgs& args);

    int _day = 0;
    int _chip = 0;
    // Counts from 0 while _day counts from 1. It is compared with the reward index and with the
    // index in countdown events.
    int _index = 0;
    // The index of the last reward taken; -1 stands before the first item, so nothing counts as
    // claimed.
    int _currentRewardIndex = -1;
    // Derived from the indexes and the manager's CanReceive at the last UpdateData, so it does not
    // follow later changes by itself.
    REWARD_STATE _state = REWARD_STATE::NONE;
    std::weak_ptr<WebService::DailyLogin::DailyLoginManager> _dailyLogin;
};

// A broken streak rescued by watching ads, then the last day's chips claimed.
class DailyLoginRescuePanel : public BaseView {
public:
    // Also serves as a refresh: it rereads the ad counts and enables both buttons again.
    void Show();
    void Hide();

    Engine::Ref<Engine::Gui::RichTextLabel> _dayTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _rescueTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _progressTxt;
    Engine::Ref<ProgressBar> _progressBar;
    Engine::Ref<EnhancedButton> _claimBtn;
    Engine::Ref<EnhancedButton> _watchAdsBtn;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void ShowAds();
    // Runs after an interstitial shown by ShowAds and reports the watched ad to the manager.
    void OnWatchedAdsWhenPlay();
    void ShowProgress(int adsCount, int adsRescue);
    void ShowComplete();
    void OnClickWatch(const void* sender, const ClickArgs& args);
    void OnClickClaim(const void* sender, const ClickArgs& args);
    void OnAdsRescue(const void* sender, const WebService::DailyLogin::AdsRescueArgs& args);

    // Weak, so an open panel does not keep the manager alive.
    std::weak_ptr<WebService::DailyLogin::DailyLoginManager> _dailyLogin;
};

// Owns no rewards of its own: it keeps the latest info, spreads it over the row and starts or
// stops the rescue panel to match.
class DailyLoginTabContent : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;
    // Accepts empty info, which only clears the stored copy.
    void OnLoad(const std::optional<WebService::DailyLogin::DailyLoginInfo>& info);

    // In day order, with at least as many entries as there are rewards; surplus items are hidden
    // and null entries skipped.
    std::vector<Engine::Ref<DailyLoginRewardItem>> _item;
    Engine::Ref<Engine::Gui::RectTransform> _layout;
    Engine::Ref<Engine::GameObject> _notiObj;
    Engine::Ref<EnhancedSwitchButton> _notiBtn;
    Engine::Ref<DailyLoginRescuePanel> _rescuePanel;
    Engine::Ref<Engine::GameObject> _circleTimeObj;
    Engine::Ref<Engine::Gui::RichTextLabel> _circleTime;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void SetCirleTimeUI();
    void AnalycticTrack();
    void OnClickNoti(const void* sender, const Base::EventArgs& args);
    // Passing the info on wraps it in an optional, which copies it, so the tab does not depend on
    // the event's own object.
    void OnLoadInfo(const void* sender, const WebService::DailyLogin::DailyLoginInfo& info) { OnLoad(info); }
    void OnUpdateCircleTime(const void* sender, const WebService::DailyLogin::UpdateCircleTimeArgs& args);

    // Empty until the first info arrives; the countdown is not touched until then.
    std::optional<WebService::DailyLogin::DailyLoginInfo> _data;
    std::weak_ptr<WebService::DailyLogin::DailyLoginManager> _dailyLogin;
};

} // namespace Com::Ombrix::View::Popup::Quest
