/*
 * Declares the two ranking tabs of the arena popup and the rows they fill: the current season as
 * fixed top rows plus a scrolling list, and last season as a set of top rows plus the player's
 * own. Both row classes share one base, which holds the account shown and the handler for its
 * profile answer. The current-season panel is also the scroll's delegate, so the list asks it for
 * a row's type, size and data by index, and for a new row by type. Panels and rows pair OnAddEvent
 * with OnRemoveEvent and hold their manager through a weak pointer.
 */
#pragma once

#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "webservice/arena/ArenaRecords.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Forward declarations are enough because these types appear here only inside Ref, weak_ptr or a
// const reference; a source file that calls into them needs their full headers.
class GameObject;
}
namespace Engine::Gui {
class Image;
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::WebService::Account {
class AccountManager;
class PlayerProfileLoadedArgs;
}
namespace Com::Ombrix::WebService::Arena {
class ArenaManager;
}

namespace Com::Ombrix::View::Popup::Arena {

namespace Scroll = View::Component::Control::Scroll;
using WebService::Arena::ArenaRank;
using WebService::Arena::ArenaStatisticsAccount;

// A player's avatar that opens the profile once the player's name and picture are known, and shows
// only the profile answer of the account it holds.
class ArenaPlayerView : public BaseView {
public:
    int AccountId() const { return _accountId; }

    Engine::Ref<View::Component::PlayerAvatar> Avatar;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void RequestProfile();
    void ResetPlayer();

    // -1 stands for no account, the state of a view that has not been given a player yet.
    int _accountId = -1;
    std::string _name;
    std::string _facebookId;
    std::string _avatar;

private:
    void OnProfileLoaded(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& args);
    void OnClickAvatar(const void* sender, const Base::EventArgs& args);
    // Weak, so a row does not keep the manager alive. Lock it before each use and expect an empty
    // result once the manager is gone.
    std::weak_ptr<WebService::Account::AccountManager> _account;
};

// A place of the current season: a fixed top row or a row of the scrolling list.
class ArenaLeaderboardItem : public ArenaPlayerView, public Scroll::IEnhancedScrollItem {
public:
    // `itemIndex` -1 for a fixed top row, which keeps the plain colour.
    void UpdateData(const ArenaRank& rank, int nameLimit, int itemIndex, bool cutAtSpace);
    void Reset();
    Engine::Vector2 GetSize();

    int Index() const override { return _index; }
    // Stores the position as given, without a range check. The field starts at 0, so an index of 0
    // alone does not prove that the row was placed.
    void SetIndex(int index) override { _index = index; }
    // Forwards the scroll interface's call to the view's own transform. The BaseView qualifier is
    // required: without it the call would resolve to this override and recurse without end.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    // Deliberately does nothing, so a row keeps its player and texts through this call; clearing
    // it takes a separate Reset.
    void OnDeactive() override {}
    void Dispose() override;
    // Names the class rather than the object's dynamic type, so a subclass that does not override
    // this still reports ArenaLeaderboardItem.
    Scroll::ItemType GetType() const override { return typeid(ArenaLeaderboardItem); }

    Engine::Ref<Engine::Gui::Image> Background;
    // All four colours start white, so rows look alike until different values are assigned.
    Engine::Color HighLightColor = Engine::Color::White();
    Engine::Color NormalColor = Engine::Color::White();
    Engine::Color OddColor = Engine::Color::White();
    Engine::Color EvenColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::RichTextLabel> PlayerRank;
    Engine::Ref<Engine::Gui::RichTextLabel> PlayerName;
    Engine::Ref<Engine::Gui::RichTextLabel> PlayerChip;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    Engine::Ref<Engine::GameObject> DefaultAvatar;

private:
    int _index = 0;
};

// The current season of the active arena's variant: the top places and every ranked player, the
// list centred on the player's own row.
class ArenaLeaderboardPanel : public View::Component::Tab::TabContent, public Scroll::IEnhancedScrollDelegate {
public:
    static constexpr int TopNameLimit = 10;
    static constexpr int ListNameLimit = 15;

    void Show() override;
    void Hide() override;
    // A reset through the tab interface runs CleanUp, so anything added to CleanUp also happens on
    // each such reset.
    void Reset() override { CleanUp(); }
    void CleanUp();
    void ClearAll();
    void GetTopRankData();
    void GetArenaLeaderboard();
    void UpdateNoticeContent();
    // The first row of the own ranked account, -1 when none.
    int GetRankIndex() const;
    // Hands out the panel's own vector, not a copy. References to its elements become invalid when
    // the vector is refilled or cleared, so copy what must outlive that.
    const std::vector<ArenaRank>& PlayerRanks() const { return playerRanks; }

    // The result is the interface pointer, so the prefab's row must implement IEnhancedScrollItem,
    // as ArenaLeaderboardItem does.
    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    // The row arrives as the interface type; reaching ArenaLeaderboardItem::UpdateData from here
    // needs a cast to that class.
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Engine::Gui::RichTextLabel> PageTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _topTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _contentText;
    Engine::Prefab BaseArenaLeaderboardItem;
    std::vector<Engine::Ref<ArenaLeaderboardItem>> TopItems;
    Engine::Ref<Scroll::EnhancedScroll> ScrollView;
    Engine::Ref<Engine::GameObject> Content;

protected:
    void OnInit() override;
    void OnChangeLanguage() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnSeasonMasterLoaded(const void* sender, const WebService::Arena::SeasonMasterLoadedArgs& args);
    void OnLeaderboardLoaded(const void* sender, const WebService::Arena::LeaderboardLoadedArgs& args);
    void ShowNotice();
    Engine::Vector2 TemplateSize();

    std::vector<ArenaRank> playerRanks;
    bool _scrollReady = false;
    // Optional, so that "no size yet" stays distinct from a real size of zero.
    std::optional<Engine::Vector2> _templateSize;
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
};

// A player of last season's top, or the own place.
class ArenaLastSeasonItem : public ArenaPlayerView {
public:
    // None: the empty look.
    void UpdateData(const ArenaStatisticsAccount* account);
    void UpdateProfileData(int accountId, const std::string& name, const std::string& avatar);
    void UpdateProfileMedal(const std::string& path);
    void Reset();

    Engine::Ref<Engine::Gui::RichTextLabel> PlayerName;
    Engine::Ref<Engine::GameObject> DefaultAvatar;
    Engine::Ref<View::Component::Control::DownloadableImage> BadgeItem;

protected:
    // Calls AddEvent as part of initialisation, so whoever creates the row does not have to.
    void OnInit() override { AddEvent(); }
};

// Last season: the top players and the player's own place, best streak, wins and chips won.
class ArenaLastSeasonPanel : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;
    void Reset() override { ResetElement(); }
    void ResetElement();
    void UpdateOwnData(const ArenaStatisticsAccount* statistics);
    void UpdateNullPlayer();
    void LoadRankData();

    Engine::Ref<Engine::Gui::RichTextLabel> _pageTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _topRankTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _myRankTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _positionLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _bestStreakLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _winLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipWinLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _positionValue;
    Engine::Ref<Engine::Gui::RichTextLabel> _bestStreakValue;
    Engine::Ref<Engine::Gui::RichTextLabel> _winValue;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipWinValue;
    Engine::Ref<ArenaLastSeasonItem> _myRankItem;
    std::vector<Engine::Ref<ArenaLastSeasonItem>> _topRankItems;

protected:
    void OnInit() override;
    void OnChangeLanguage() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnLastSeasonMasterLoaded(const void* sender, const WebService::Arena::LastSeasonMasterLoadedArgs& args);

    int _topRankElementCount = 0;
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
};

} // namespace Com::Ombrix::View::Popup::Arena
