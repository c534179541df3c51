#pragma once

#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::Dornvale {
class DornvaleTableManager;
}
namespace Com::Ombrix::Dornvale::WebService::Game {
class DornvaleGameBet;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
class DornvaleGameManager;
}
namespace Com::Ombrix::Smartfox::Table {
struct LeaveTableArgs;
struct UpdateInfoEventArgs;
}
namespace Com::Ombrix::View {
class DornvaleClock;
}

namespace Com::Ombrix::Dornvale::View::Popup {

using Com::Ombrix::View::BasePopup;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::PopupName;

// Shown at the table while it waits for its players: what each place wins, the time window of the
// table's bet, and the countdown after which the player may start with bots. It closes itself when
// the game starts or the player leaves the table.
class DornvaleWaitingPopup : public BasePopup {
public:
    static constexpr const char* DEFAULT_NUMBERIC_VALUE = "0";

    PopupName Name() const override { return PopupName::Waiting; }

    // Stops the clock for 0 or less, else runs it for that many seconds.
    void SetCountDownTime(int value);
    // The table's credits for that place, or "0" when the server gave none.
    std::string GetPrizeStr(int index) const;

    std::vector<Engine::Ref<Engine::Gui::RichTextLabel>> _prizesStr;
    Engine::Ref<Com::Ombrix::View::DornvaleClock> _clock;
    Engine::Ref<Engine::GameObject> _cooldownObj;
    Engine::Ref<EnhancedButton> _playBotBtn;
    Engine::Ref<Engine::GameObject> _timeLockObj;
    Engine::Ref<Engine::Gui::Image> _timeLockImage;
    Engine::Gui::SpritePtr _timeLockOpenSprite;
    Engine::Gui::SpritePtr _timeLockCloseSprite;
    Engine::Ref<Engine::Gui::RichTextLabel> _timeLockInfoTxt;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnShowComplete() override;
    void OnHide() override;

private:
    void SetPrizeUI();
    void SetTimeLockState();
    void StartBotCountdown();
    void Close();

    void UpdateTableInfo(const void* sender, const Smartfox::Table::UpdateInfoEventArgs& e);
    void OnBotEnabled(const void* sender, const Base::EventArgs& e);
    void OnClickPlayWithBotHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnGameStartHandler(const void* sender, const Base::EventArgs& e);
    void OnTableLeaveHandler(const void* sender, const Smartfox::Table::LeaveTableArgs& e);

    std::weak_ptr<DornvaleTableManager> _tableManager;
    std::weak_ptr<Smartfox::Game::Dornvale::DornvaleGameManager> _gameManager;
    std::shared_ptr<WebService::Game::DornvaleGameBet> _betItem;
    int _playerNumber = 4;
};

} // namespace Com::Ombrix::Dornvale::View::Popup
