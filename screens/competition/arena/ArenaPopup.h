/*
 * Declares the arena popup, whose buttons are drawn from two managers: one for the arena and the
 * player's entry over the web service, one for the live match search. Static functions turn phase
 * and entry into text keys, the update methods apply them, and the private handlers call those
 * updates when a manager reports a change. The widgets are public because the prefab builder
 * assigns them after creating the component. The managers are held weakly, so the popup does not
 * prolong their lives.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "webservice/arena/ArenaRecords.h"

#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
// These types appear here just by reference or inside Ref and weak_ptr, so their names are enough
// and the full headers stay with the sources that use them.
class GameObject;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Arena {
class ArenaManager;
}
namespace Com::Ombrix::Smartfox::Arena {
class ArenaManager;
struct ArenaEliminatedArgs;
struct ArenaFindMatchTimerUpdateArgs;
struct ArenaWarningArgs;
struct CannotStartGameArgs;
struct MatchReadyArgs;
}

namespace Com::Ombrix::View::Popup::Arena {

class ArenaRewardPanel;

// The find-match button's text key and whether it may be tapped, by the arena's phase and the
// player's entry.
struct FindMatchState {
    // A language key, not finished text. It stays empty when there is no arena to describe.
    std::string Key;
    // Covers phase and entry alone; UpdateFindMatchButton also requires that no search is running.
    bool Enabled = false;
};

// The arena's hub: its tabs and prize ladder, and the buttons that register, search for a match,
// cancel the search and collect or retire, each following the arena's phase and the player's entry.
class ArenaPopup : public BasePopup {
public:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

    // An empty entry means the player has not registered. Published and Ended give the same answer
    // with or without one.
    static FindMatchState FindMatchButtonState(WebService::Arena::ArenaStatus status,
                                               std::optional<WebService::Arena::ArenaAccountStatus> entry);
    static std::string CollectButtonKey(WebService::Arena::ArenaAccountStatus entry);

    PopupName Name() const override { return PopupName::Arena; }

    // The update methods read the managers afresh each time and take no arguments, so they can be
    // called in any state, even with no manager or arena.
    void UpdateFindMatchButton();
    void UpdateClaimRewardButton();
    void UpdateFindingMatchComponent();
    void UpdateRewardPanels();

    // The widgets may be unset: the code tests each before using it, so a layout without one of
    // them still works.
    Engine::Ref<ArenaRewardPanel> RewardPanel;
    Engine::Ref<View::Component::Tab::TabGroup> Tabs;
    Engine::Ref<EnhancedButton> FindMatchBtn;
    Engine::Ref<Engine::Gui::RichTextLabel> FindMatchBtnLabel;
    Engine::Ref<EnhancedButton> CollectRewardBtn;
    Engine::Ref<Engine::Gui::RichTextLabel> CollectRewardBtnLabel;
    // Shares its place with FindMatchBtn, so the two must not be visible together; the search flag
    // picks one.
    Engine::Ref<EnhancedButton> CancelBtn;
    Engine::Ref<Engine::Gui::RichTextLabel> CancelBtnLabel;
    Engine::Ref<Engine::GameObject> FindingObj;
    Engine::Ref<Engine::Gui::RichTextLabel> FindingMatchLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> CountTimeValue;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnHide() override;
    void OnHideComplete() override;
    void OnChangeLanguage() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickFindMatch(const void* sender, const ClickArgs& args);
    void OnClickCancel(const void* sender, const ClickArgs& args);
    void OnCollectReward(const void* sender, const ClickArgs& args);

    // Start, stop and a refused start all change whether a search is running, so the three share
    // one full refresh.
    void OnStartFindMatch(const void* sender, const Base::EventArgs& args) { RefreshSearch(); }
    void OnArenaMatchReady(const void* sender, const Smartfox::Arena::MatchReadyArgs& args);
    void OnStopFindMatch(const void* sender, const Base::EventArgs& args) { RefreshSearch(); }
    void OnCannotStartMatch(const void* sender, const Smartfox::Arena::CannotStartGameArgs& args) { RefreshSearch(); }
    void UpdateCountingTime(const void* sender, const Smartfox::Arena::ArenaFindMatchTimerUpdateArgs& args);
    void OnEliminated(const void* sender, const Smartfox::Arena::ArenaEliminatedArgs& args);
    void OnArenaNotAvailable(const void* sender, const Base::EventArgs& args);
    void OnPlayerStreakMax(const void* sender, const Base::EventArgs& args);
    void OnArenaStatusChanged(const void* sender, const Base::EventArgs& args);
    // Refreshes the collect button alone and leaves the warning's own contents unread.
    void OnArenaWarning(const void* sender, const Smartfox::Arena::ArenaWarningArgs& args) { UpdateClaimRewardButton(); }
    void OnActiveArenaRemoved(const void* sender, const Base::EventArgs& args);
    void OnArenaUpdateStatus(const void* sender, const Base::EventArgs& args);
    void OnLoadArenaAccount(const void* sender, const Base::EventArgs& args);
    void OnRewardClaimed(const void* sender, const WebService::Arena::RewardClaimedArgs& args);
    void OnArenaRegistered(const void* sender, const WebService::Arena::RegisterArgs& args);

    // The find button, the search indicator and the collect button, in that order.
    void RefreshSearch();
    void ShowTime(int seconds);
    // Every call with true needs a later one with false, usually from another handler.
    void SetLoading(bool shown);
    // Needs an entry to search with: callers register first or check that one exists.
    void SendFindMatch();
    void OnRetireComplete();

    // Set in OnAddEvent and used just to unsubscribe. Other methods ask RestArena() and
    // RealtimeArena() for the current managers.
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
    std::weak_ptr<Smartfox::Arena::ArenaManager> _realtime;
};

} // namespace Com::Ombrix::View::Popup::Arena
