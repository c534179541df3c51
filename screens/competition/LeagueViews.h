/*
 * Declares the views of the league popup and of the popup shown after a cycle. Widgets are public
 * references that may be unset, and the methods test them before use. Rows share one base that
 * accepts a variant of band or player, so the list can fill either kind through a single virtual
 * call. Views that listen to LeagueManager hold it weakly and use the reference only to
 * unsubscribe, while data is read from a fresh lookup. Tabs pair Show with Hide, which releases or
 * clears what Show filled.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "webservice/league/LeagueRecords.h"

#include "platform/base/Enumerator.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Gui {
// These declarations let the reference and weak pointer members below be declared without
// including the full widget headers.
class CanvasGroup;
class Image;
class LayoutElement;
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class LeagueStar;
class PlayerAvatar;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::Dornvale::View::Component {
class CenterScrollItemComponent;
}
namespace Com::Ombrix::WebService::League {
class LeagueManager;
}

namespace Com::Ombrix::View::Popup::League {

using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
using WebService::League::LeaguePlayerRank;
using WebService::League::LeagueReward;
using DownloadableImage = View::Component::Control::DownloadableImage;

// The time left in the league cycle.
class LeagueCountdown : public BaseView {
public:
    // Days and hours from one day on, else a clock time.
    static std::string GetTimeString(Base::TimeSpan time);

    Engine::Ref<Engine::Gui::RichTextLabel> _countdownLabel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Rewrites the label from the time carried in the arguments; no local clock is kept.
    void OnUpdateRemainTime(const void* sender, const WebService::League::RemainTimeUpdatedArgs& args);
    // Set while subscribed, empty otherwise.
    std::weak_ptr<WebService::League::LeagueManager> _league;
};

// Loads the league's thumbnail when shown and resets it when hidden.
class DescriptionTab : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;

    Engine::Ref<DownloadableImage> _thumbnail;
};

// Stars lit up to a count, the rest dimmed.
class MedalStar : public BaseView {
public:
    void SetStar(int star);

    // Order matters: stars light up from the first entry onwards.
    std::vector<Engine::Ref<Engine::Gui::Image>> _starImages;
    Engine::Gui::SpritePtr _enableSprite;
    Engine::Gui::SpritePtr _disableSprite;
};

// A row of the ranking: a reward band or a player.
class LeagueLeaderboardItem : public BaseView {
public:
    using Data = std::variant<LeagueReward, LeaguePlayerRank>;

    int Index() const { return _index; }
    // Overrides call this first so that the index is set before they look at the variant.
    virtual void UpdateData(const Data& data, int index) { _index = index; }
    virtual void Dispose();
    virtual void OnDeactive() {}
    Engine::Vector2 GetSize();

    // May be left unset; GetSize then finds it on the row's own object.
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;

protected:
    // Position in the mixed list of bands and players, not the player's rank.
    int _index = 0;
};

// Fills itself only from player data; given a band, it updates its index and leaves the widgets
// alone.
class PlayerRewardItem : public LeagueLeaderboardItem {
public:
    static constexpr int NameLength = 10;

    void UpdateData(const Data& data, int index) override;
    int AccountId() const { return _accountId; }

    // Used for the own row, while _normalColor is used for the others. Both start as white, so the
    // own row stands out only once they differ.
    Engine::Color _highlightColor = Engine::Color::White();
    Engine::Color _normalColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> _name;
    Engine::Ref<Engine::Gui::RichTextLabel> _point;
    Engine::Ref<Engine::Gui::RichTextLabel> _rank;
    Engine::Ref<EnhancedButton> _viewProfileButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickProfile(const void* sender, const ClickArgs& args);
    // Account shown by the row, and the one whose profile a click opens. It is 0 until the first
    // player data arrives.
    int _accountId = 0;
    std::string _accountName;
};

// Header row of a band. Player data changes nothing here but the index.
class RewardItem : public LeagueLeaderboardItem {
public:
    void UpdateData(const Data& data, int index) override;
    // Empty until the row has received band data.
    const std::optional<LeagueReward>& Band() const { return _leagueReward; }

    Engine::Ref<DownloadableImage> _downloadableImage;
    Engine::Ref<MedalStar> _medalStar;
    Engine::Ref<Engine::Gui::RichTextLabel> _reward;

protected:
    void OnDestroy() override;

private:
    std::optional<LeagueReward> _leagueReward;
};

// How many games are still needed before the player joins a division.
class RequiredGameComponent : public BaseView {
public:
    // Only subscribes; the text and the visibility change with the next manager event.
    void Show() { AddEvent(); }
    void Hide();

    Engine::Ref<Engine::Gui::RichTextLabel> _requiredGameLabel;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnUpdate(const void* sender, const Base::EventArgs& args);
    std::weak_ptr<WebService::League::LeagueManager> _league;
};

// The own division, grouped under the reward band each place falls into, the own row centred.
class LeaderboardList : public BaseView {
public:
    // Each band holding players, followed by its players in division order.
    static std::vector<LeagueLeaderboardItem::Data> Group(const std::vector<LeaguePlayerRank>& divisions,
                                                          const std::optional<std::vector<LeagueReward>>& rewards);

    // Only subscribes, so rows appear once the rewards have loaded. UpdateData can fill the list
    // directly.
    void Show() { AddEvent(); }
    void Hide();
    void UpdateData(const std::vector<LeaguePlayerRank>& divisions, const std::optional<std::vector<LeagueReward>>& rewards);
    int GetCenterIndex() const;
    const std::vector<LeagueLeaderboardItem::Data>& ItemDatas() const { return _itemDatas; }

    // Must carry a LeagueLeaderboardItem component, as must the player prefab, or its rows are
    // left out of the list.
    Engine::Prefab _baseRankItem;
    Engine::Prefab _basePlayerRankItem;
    // Parent of the rows; the list's own transform is used when it is unset.
    Engine::Ref<Engine::Transform> _container;
    // Optional: without it the list is built but not scrolled to the own row.
    Engine::Ref<Dornvale::View::Component::CenterScrollItemComponent> _centerItemComp;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnDataUpdated(const void* sender, const Base::EventArgs& args);
    void ClearRows();
    void CreateObjects();
    Base::Enumerator CenterSelf();

    // Row objects owned by the list and destroyed on every rebuild. It can be shorter than
    // _itemDatas when a prefab gives no usable row.
    std::vector<Engine::Ref<LeagueLeaderboardItem>> _itemsUI;
    std::vector<LeagueLeaderboardItem::Data> _itemDatas;
    // The own player's row within _itemsUI, or null when the own account is not in the division.
    Engine::Ref<PlayerRewardItem> _selfPlayerRank;
    std::weak_ptr<WebService::League::LeagueManager> _league;
};

// Drives the ranking and the required-games hint together, and stops both when hidden or disabled.
class LeaderboardTab : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;

    Engine::Ref<LeaderboardList> _leaderboard;
    Engine::Ref<RequiredGameComponent> _requiredGameComponent;

protected:
    void OnInit() override;
    void OnDisable() override;
};

// One step of the ladder: the tier's medal picture and its range of rewards.
class TierReward : public BaseView {
public:
    void UpdateData(const WebService::League::LeagueMedal& medal);
    void Reset();

    Engine::Ref<Engine::Gui::RichTextLabel> _reward;
    Engine::Ref<DownloadableImage> _icon;
};

class TierLadderTab : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;

    // Each of these shows the same picture, the first tier's medal.
    std::vector<Engine::Ref<DownloadableImage>> _divisionIcons;
    std::vector<Engine::Ref<TierReward>> _tierIcons;
    // Matched to the tiers by index, like _tierIcons; either list may be shorter than the tier
    // list.
    std::vector<Engine::Ref<Engine::GameObject>> _tierPanels;
};

// The league: description, tier ladder, the division's ranking and the ruby shop, on four tabs.
class LeaguePopup : public BasePopup {
public:
    // Position of the shop in the tab bar. It is compared with the tab group's index, so moving
    // the tab means changing this value.
    static constexpr int ShopTabIndex = 3;

    PopupName Name() const override { return PopupName::League; }
    POPUP_ANIM_TYPE AnimType() const override { return POPUP_ANIM_TYPE::SLIDE; }

    Engine::Ref<View::Component::Tab::TabGroup> _tabGroup;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnHideComplete() override;

private:
    // Stores the new tab, or turns the player back from the shop while no avatar is set.
    void OnTabIndexChanged(const void* sender, const Base::EventArgs& args);
};

// The cycle just ended: the place, the rubies and the old medal giving way to the new one.
class LeagueRewardPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::LeagueReward; }

    Engine::Ref<Engine::Gui::Image> _oldMedal;
    Engine::Ref<Engine::Gui::Image> _newMedal;
    Engine::Ref<View::Component::LeagueStar> _oldStar;
    Engine::Ref<View::Component::LeagueStar> _newStar;
    // Medal sprites by tier, with tier 1 at index 0.
    std::vector<Engine::Gui::SpritePtr> _medals;
    // The three canvases carry the fades: old medal out, new medal in, then the button.
    Engine::Ref<Engine::Gui::CanvasGroup> _oldMedalCanvas;
    Engine::Ref<Engine::Gui::CanvasGroup> _newMedalCanvas;
    Engine::Ref<Engine::Gui::CanvasGroup> _buttonCanvas;
    Engine::Ref<Engine::Gui::RichTextLabel> _rankLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _rubyLabel;
    Engine::Ref<Engine::Gui::Image> _background;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnCycleEnded(const void* sender, const Base::EventArgs& args);
    std::weak_ptr<WebService::League::LeagueManager> _league;
};

} // namespace Com::Ombrix::View::Popup::League
