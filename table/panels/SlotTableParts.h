#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
} // namespace Engine::Gui
namespace Com::Ombrix::View {
class DropDownIcon;
}
namespace Com::Ombrix::View::Component {
class ObjectRotation;
}

// The table-side parts around the slot machine: the panel's three places, the spin price chooser,
// the spinning decoration, the on/off sprite and the blitz button. The machine itself, its reels,
// pay table and sounds belong to the competition screens.
namespace Com::Ombrix::View::InGame::Slot {

enum class SlotLayoutState { MINIMIZED = 0, NORMAL = 1, MAXIMIZED = 2 };

// Slides the slot panel and its pay table between minimised, normal and maximised.
class SlotLayoutController : public BaseView {
public:
    static constexpr float MOVE_TIME = 0.2f;

    Engine::Ref<EnhancedButton> OpenSlotButton;
    Engine::Ref<EnhancedButton> OpenRewardListButton;
    Engine::Ref<DropDownIcon> OpenRewardIcon;
    Engine::Ref<Engine::Transform> LayoutTransform;
    Engine::Ref<Engine::Transform> SlotShowTransform;
    Engine::Ref<Engine::Transform> SlotHideTransform;
    Engine::Ref<Engine::Transform> RewardsTransform;
    Engine::Ref<Engine::Transform> RewardsShowTransform;
    Engine::Ref<Engine::Transform> RewardsHideTransform;

    SlotLayoutState slotState() const { return _slotState; }
    void SetSlotState(SlotLayoutState state);
    void SetMinimized() { SetSlotState(SlotLayoutState::MINIMIZED); }
    void SetMaximized();
    void Show() { AddEvent(); }
    void Hide() { RemoveEvent(); }

protected:
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnClickOpenSlot(const void* sender, const ClickArgs& args);
    void OnClickOpenRewardList(const void* sender, const ClickArgs& args);
    static void MoveTo(const Engine::Ref<Engine::Transform>& part, const Engine::Ref<Engine::Transform>& anchor);

    SlotLayoutState _slotState = SlotLayoutState::MINIMIZED;
};

// Chooses the spin price among the slot configuration's prices and keeps the choice across sessions.
class SlotPriceComponent : public BaseView {
public:
    Engine::Ref<EnhancedButton> IncreaseBet;
    Engine::Ref<EnhancedButton> DecreaseBet;

    // Reloads the slot information.
    void Show() { Reload(); }
    void SetBet();
    int Price() const { return _price(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    int _price() const;
    void Reload();
    void Step(int by);
    void OnClickIncrease(const void* sender, const ClickArgs& args) { Step(1); }
    void OnClickDecrease(const void* sender, const ClickArgs& args) { Step(-1); }
    void OnLoadConfig(const void* sender, const Base::EventArgs& args) { Reload(); }

    Engine::Ref<Engine::Gui::RichTextLabel> _betLabel;
    int _priceIndex = 0;
    std::vector<int> _prices;
};

// Spins its decoration while the spin button shows.
class SlotSpinComponent : public BaseView {
public:
    static constexpr float SPEED = 20;

    Engine::Ref<EnhancedButton> SpinButton;
    Engine::Ref<View::Component::ObjectRotation> SpinComponent;

protected:
    void Awake() override;
    void Update() override;

private:
    int _shown = -1;  // the button's state last seen; -1 before the first look
};

class SlotStatusComponent : public BaseView {
public:
    Engine::Ref<Engine::Gui::Image> StatusImage;
    Engine::Gui::SpritePtr ActiveSprite;
    Engine::Gui::SpritePtr DeactiveSprite;

    void SetActive(bool active);
};

// An on/off button whose icon turns, grows and takes a colour when on. Nothing else reads its state.
class BlitzModeButton : public BaseView {
public:
    static constexpr float TIME = 0.1f;

    Engine::Ref<Engine::Gui::Image> Icon;
    Engine::Color ActiveColor = Engine::Color::White();
    float _angle = 0;

    bool IsEnable() const { return _isEnable; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void UpdateState();

    Engine::Ref<EnhancedButton> _blitzModeButton;
    bool _isEnable = false;
};

} // namespace Com::Ombrix::View::InGame::Slot
