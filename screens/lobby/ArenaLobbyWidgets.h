#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "webservice/arena/ArenaRecords.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View {
class SwitchingPanel;
class SwitchingPanelItem;
}
namespace Com::Ombrix::Data {
struct DisconnectEventArgs;
}
namespace Com::Ombrix::Smartfox::Arena {
struct CannotStartGameArgs;
struct MatchReadyArgs;
struct StatusCheckArgs;
struct ArenaFindMatchTimerUpdateArgs;
}

// The lobby's arena panel. It works only where both arena modules (REST and game server) are
// registered; without them it stays hidden.
namespace Com::Ombrix::View::Widget {

// The running arena's announcement with the button that opens the arena popup, or the mode choice
// when several arenas run.
class ArenaAnnounceWidget : public BaseView {
public:
    void UpdateSubtitleText();

    Engine::Ref<View::SwitchingPanelItem> SwitchingPanelItem;
    Engine::Ref<Engine::Gui::RichTextLabel> Subtitle;
    Engine::Ref<EnhancedButton> OpenArenaPopupButton;

protected:
    void Start() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override { UpdateSubtitleText(); }

private:
    void OnClickOpenArenaPopup(const void*, const EnhancedButton::PointerEventDataEventArgs&);
    void OnCompleteLoadArena(const void*, const Base::EventArgs&) { UpdateSubtitleText(); }
};

// The choice between the first two arenas; it gives way to the announcement after a few seconds.
class ArenaSelectModeWidget : public BaseView {
public:
    static constexpr int GO_BACK_ITEM_DELAY = 3;

    ArenaSelectModeWidget();

    virtual void OnShowPanel();
    virtual void OnClickFirstModeButton();
    virtual void OnClickSecondModeButton();
    void ShowArenaPopup(int arenaId);

    Engine::Ref<View::SwitchingPanelItem> SwitchingPanelItem;
    Engine::Ref<EnhancedButton> SelectFirstModeButton;
    Engine::Ref<EnhancedButton> SelectSecondModeButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _firstModeLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _secondModeLabel;

protected:
    void Start() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnUpdateTimer();
    bool IsShownItem() const;
    // The arena of that place in the list shown last, or -1.
    int ArenaIdAt(std::size_t index) const;
    void ChooseMode(std::size_t index);
    void OnShow(const void*, const Base::EventArgs&) { OnShowPanel(); }
    void OnClickFirst(const void*, const EnhancedButton::PointerEventDataEventArgs&) { OnClickFirstModeButton(); }
    void OnClickSecond(const void*, const EnhancedButton::PointerEventDataEventArgs&) { OnClickSecondModeButton(); }
    void OnStartFindingMatch(const void*, const Base::EventArgs&) { goBackItemTimer.StopTimer(); }

    // The arenas as they were when the choice was last shown.
    std::vector<WebService::Arena::ArenaItem> _items;
    Helper::TimerManager::Timer goBackItemTimer;
};

// The running match search: the arena's mode and the time searched so far.
class ArenaLoadingWidget : public BaseView {
public:
    virtual void GetArenaMode();
    void OnShowPanel();
    void OnStartFindingMatch();

    Engine::Ref<View::SwitchingPanelItem> SwitchingPanelItem;
    Engine::Ref<Engine::Gui::RichTextLabel> Title;
    Engine::Ref<EnhancedButton> OpenArenaPopupButton;
    Engine::Ref<Engine::Gui::RichTextLabel> TimeCounter;

protected:
    void Start() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override { GetArenaMode(); }

private:
    void WriteTime(int seconds);
    void OnClickOpen(const void*, const EnhancedButton::PointerEventDataEventArgs&);
    void OnUpdateTime(const void*, const Smartfox::Arena::ArenaFindMatchTimerUpdateArgs& e);
    void OnShow(const void*, const Base::EventArgs&) { OnShowPanel(); }
    void OnMatchReady(const void*, const Smartfox::Arena::MatchReadyArgs&) {}
};

// Shows one of its three items: the announcement (0), the mode choice (1), the match search (2),
// following the arena list and the game server's match search; hidden without arenas or connection.
class ArenaPanel : public BaseView {
public:
    static constexpr int AnnounceItem = 0;
    static constexpr int SelectModeItem = 1;
    static constexpr int LoadingItem = 2;

    void Show();
    void Hide();
    void CheckAvailableArena();

    Engine::Ref<View::SwitchingPanel> SwitchingPanel;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void ShowItem(int index);
    void OnArenasChanged(const void*, const Base::EventArgs&) { CheckAvailableArena(); }
    void OnArenaRemoved(const void*, const WebService::Arena::ArenaRemovedArgs&) { CheckAvailableArena(); }
    void OnDisconnect(const void*, const Data::DisconnectEventArgs&) { Hide(); }
    void OnConnectionLost(const void*, const Base::EventArgs&) { Hide(); }
    void OnStartFindingMatch(const void*, const Base::EventArgs&) { ShowItem(LoadingItem); }
    void OnStopFindingMatch(const void*, const Base::EventArgs&) { ShowItem(AnnounceItem); }
    void OnMatchReady(const void*, const Smartfox::Arena::MatchReadyArgs&) { ShowItem(AnnounceItem); }
    void OnCannotStartMatch(const void*, const Smartfox::Arena::CannotStartGameArgs& e);
    void OnStatusCheck(const void*, const Smartfox::Arena::StatusCheckArgs& e);
};

// The panel with its three items, `size` large at `position` in its parent; its owner calls Init,
// then Show.
ArenaPanel* BuildArenaPanel(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size = {420, 150});

} // namespace Com::Ombrix::View::Widget
