#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseTableView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Ref.h"
#include "realtime/game/common/GameMessages.h"
#include "realtime/table/TableMessages.h"

#include <string>
#include <vector>

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleGameEndArgs;
}

namespace Com::Ombrix::View {

class BasePlayer;

// The table scene's root view and the base of the game's table controller. It becomes the live
// table screen when created, initialises its seat views, has the derived controller bind them to
// the card-game module's seats, and only then reports Ready: the scene switcher keeps the server's
// messages waiting until then. Every way of leaving the table goes through ExitGame.
class BaseInGame : public BaseTableView {
public:
    static constexpr const char* INIT_PLAYER_ERROR = "init player in orther game without base.OnInitPlayer()";
    static constexpr float OFFLINE_START_DELAY = 2.0f;

    static BaseInGame* Instance() { return dynamic_cast<BaseInGame*>(Current()); }

    // Scene data: the seat views in seat order (seat 0 is the player).
    std::vector<Engine::Ref<BasePlayer>> Players;

    // Asks for a confirmation while a game runs; otherwise leaves at once.
    virtual void ExitGame();
    virtual void ShowPopUpComfirm() {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

    // Binds seat view i to the module's seat i; a controller must override it.
    virtual void OnInitPlayer();
    virtual void OnGameEndHandler(const void* sender, const Smartfox::Game::GameEndEventArgs& args);

private:
    void OnPlayerInactive(const void* sender, const Base::EventArgs& args);
    void OnTableLeave(const void* sender, const Smartfox::Table::LeaveTableArgs& args);
    void OnBackButton(const void* sender, const Base::EventArgs& args);
    Base::Enumerator ThreadInitOfflineMode();
};

// The top bar's chat toggle and exit buttons, shown only at an online table.
class TopRight : public BaseView {
public:
    Engine::Ref<EnhancedButton> ExitButton;
    Engine::Ref<EnhancedButton> ChatButton;

protected:
    void Start() override { AddEvent(); }
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickExit(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickChat(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

// The table's exit button: it shrinks away when a game ends and zooms back in on a later join.
class ButtonControl : public BaseView {
public:
    static constexpr float ZOOM_TIME = 0.5f;
    Engine::Ref<EnhancedButton> ExitButton;

protected:
    void Start() override { AddEvent(); }
    void OnEnable() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickExit(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnGameEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& args);
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
};

// Reports which tab of the score notepad the player opens.
class TrackingNotepad : public BaseView {
public:
    std::string tabName;

protected:
    void Awake() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    Engine::Ref<EnhancedButton> _button;
};

} // namespace Com::Ombrix::View
