#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Slot {
struct BetChangedArgs;
class SlotManager;
struct SlotRewardArgs;
}
namespace Com::Ombrix::WebService::Credit {
struct UpdateCreditEventArgs;
}

namespace Com::Ombrix::View::Component::Slot {

// One reel: a strip of seven symbols drawn twice, so the spin animation can wrap around it.
class SlotReel : public BaseView {
public:
    static constexpr int CellCount = 14;
    static constexpr int StripLength = 7;

    // The server's 1-based reel value.
    void SetPrizeIndex(int value) { _prizeIndex = value - 1; }
    int PrizeIndex() const { return _prizeIndex; }

    // Rests on a random symbol, never the clover.
    void Show();
    void SetPrize();
    // The blurred strip shown while the reel runs.
    void OnStart();
    void Spin(bool isNudge);
    void ShowResult();

    std::array<Engine::Ref<Engine::Gui::Image>, CellCount> _slotElements;
    std::vector<Engine::Gui::SpritePtr> _slotSprites;
    std::vector<Engine::Gui::SpritePtr> _slotSpritesBlur;
    Engine::Ref<Engine::Animator> _animator;

private:
    int SymbolCount() const { return static_cast<int>(_slotSprites.size()); }
    int _prizeIndex = 5;
};

// The bet selector over the slot module's price list; the choice is kept across sessions.
class SlotPrice : public BaseView {
public:
    void UpdateSlotInfo();
    void SetBet();
    void Disable();
    void Enable() { UpdateSlotInfo(); }
    void Show() { UpdateSlotInfo(); }
    // -1 while the index lies outside the list, e.g. before the prices are loaded.
    int _price() const;

    Engine::Ref<EnhancedButton> _increase;
    Engine::Ref<EnhancedButton> _decrease;
    Engine::Ref<Engine::Gui::RichTextLabel> _betLabel;
    int _priceIndex = 0;
    std::vector<int> _prices;

protected:
    void Awake() override { Init(); }
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnClickIncrease(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickDecrease(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnLoadConfig(const void* sender, const Base::EventArgs& args);
    void Select(int index);
    // The slot module may come after the selector wakes; it is subscribed once it is there.
    void SubscribeSlot();
    bool _subscribed = false;
    std::weak_ptr<WebService::Slot::SlotManager> _slot;
};

// The jackpot, the player's chips and the last win.
class SlotCredit : public BaseView {
public:
    void Show();
    void Hide();

    Engine::Ref<Engine::Gui::RichTextLabel> _slotJackpot;
    Engine::Ref<Engine::Gui::RichTextLabel> _playerChips;
    Engine::Ref<Engine::Gui::RichTextLabel> _reward;

protected:
    void OnDestroy() override;

private:
    void OnJackpotUpdate(const void* sender, const int& jackpot);
    void OnUpdateCredit(const void* sender, const WebService::Credit::UpdateCreditEventArgs& args);
    void OnReceivedReward(const void* sender, const WebService::Slot::SlotRewardArgs& args);
};

// The manual and the auto spin buttons; the auto button's label names the action it offers.
class SpinControl : public BaseView {
public:
    using ClickAutoEventHandler = Base::Event<bool>;

    ClickAutoEventHandler ClickSpinAutoHandler;
    Base::Event<> ClickSpinManualHandler;

    void UpdateUI(bool isAuto);
    void SetCanSpin(bool canSpin);
    void SetAuto(bool isAuto);
    bool IsAuto() const { return _isAuto; }
    void Show() { UpdateUI(_isAuto); }
    void Hide();
    void OnClickSpinAuto(bool isAuto) { ClickSpinAutoHandler.Raise(this, isAuto); }
    void OnClickSpinManual() { ClickSpinManualHandler.Raise(this, {}); }

    Engine::Ref<EnhancedButton> _autoSpin;
    Engine::Ref<EnhancedButton> _manualSpin;
    Engine::Ref<Engine::Gui::Image> _autoButtonImage;
    Engine::Gui::SpritePtr _onStatus;
    Engine::Gui::SpritePtr _offStatus;
    Engine::Ref<Engine::Gui::RichTextLabel> _label;

protected:
    void OnInit() override;
    void OnDestroy() override;
    void OnChangeLanguage() override { UpdateUI(_isAuto); }

private:
    void OnClickAuto(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickManual(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    bool _isAuto = false;
};

// The host decides whether the machine is heard: the lobby popup is, the table panel is not.
class SlotSoundControl : public BaseView {
public:
    void Enable() { _isEnable = true; }
    void Disable() { _isEnable = false; }
    bool IsEnable() const { return _isEnable; }
    void PlaySpinSFX();
    void PlayWinWithCloverSFX();
    void PlayWinWithOthersSFX();

private:
    bool _isEnable = false;
};

} // namespace Com::Ombrix::View::Component::Slot
