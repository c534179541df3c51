#pragma once

#include "screens/competition/SlotComponents.h"

#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

#include <array>
#include <memory>
#include <optional>

namespace Engine {
class Animator;
}
namespace Com::Ombrix::WebService::Slot {
struct SlotResult;
}
namespace Com::Ombrix::Smartfox::Table {
class TableManager;
}

namespace Com::Ombrix::View::Component::Slot {

// The three-reel slot machine. The server decides every spin: the machine checks the chips, buys
// one spin and plays the answer back on the reels; it never computes chips itself.
class SlotMachine : public BaseView {
public:
    static constexpr int ReelCount = 3;

    void Show();
    void Hide();
    void StopAutoSpin();

    bool IsAuto() const { return _isAuto; }
    bool IsSpining() const { return _isSpining; }

    std::array<Engine::Ref<SlotReel>, ReelCount> _slotReels;
    Engine::Ref<SlotPrice> _price;
    Engine::Ref<SpinControl> _spinControl;
    Engine::Ref<SlotCredit> _credit;
    Engine::Ref<SlotSoundControl> _soundControl;
    Engine::Ref<Engine::Animator> _jackpotAnimator;
    Engine::Ref<Engine::Animator> _backdropAnimator;
    Engine::Ref<Engine::Animator> _creditAnimator;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDisable() override;

private:
    void OnClickSpinManual(const void* sender, const Base::EventArgs& args);
    void OnClickAuto(const void* sender, const bool& isAuto);
    void OnSpinSlot(const void* sender, const std::optional<WebService::Slot::SlotResult>& result);
    // Auto-spin at a table ends with the card game.
    void OnChangeStatusTable(const void* sender, const Base::EventArgs& args);

    void OnClickSpin();
    void EndAutoSpin();
    // Controls back, auto off: the machine is idle again.
    void BackToIdle();
    void Buy();
    void Spin(bool isWin, bool hasClover);
    void StartAnimations();
    void ShowResultAnimations();
    void PlayWinSound();
    bool AtTable() const;
    void TrackSlotStart();
    void TrackSlotComplete(int reward);

    Base::Enumerator SpinThread();
    Base::Enumerator ShowResult();
    Base::Enumerator EnableSpinButton();

    bool _isAuto = false;
    bool _isSpining = false;
    bool _isWin = false;
    bool _hasClover = false;
    bool _isNudge = false;
    // The spin answer still awaited; a second answer for one purchase is not played.
    bool _awaitingResult = false;
    std::weak_ptr<Smartfox::Table::TableManager> _table;
    bool _wasPlaying = false;

    std::shared_ptr<Engine::WaitForSeconds> _reelDelay = std::make_shared<Engine::WaitForSeconds>(0.3f);
    std::shared_ptr<Engine::WaitForSeconds> _delayTimeOfSpining = std::make_shared<Engine::WaitForSeconds>(0.7f);
    std::shared_ptr<Engine::WaitForSeconds> _delayTimeOfNudgeEffect = std::make_shared<Engine::WaitForSeconds>(0.4f);
    std::shared_ptr<Engine::WaitForSeconds> _delayTimeOfWinEffect = std::make_shared<Engine::WaitForSeconds>(2.1f);
    std::shared_ptr<Engine::WaitForSeconds> _delayTimeOfAutoSpin = std::make_shared<Engine::WaitForSeconds>(1.0f);
    std::shared_ptr<Engine::WaitForSeconds> _delayOfAutoSpinAndWinEffect = std::make_shared<Engine::WaitForSeconds>(3.1f);
};

} // namespace Com::Ombrix::View::Component::Slot
