/*
 * Declares the slot panel's size switch and the parts that follow it. SlotLayout holds the current
 * state and calls OnStateChanged on its children, which swap a sprite or move to a marker. The two
 * buttons drive the state.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <vector>

namespace Engine::Gui {
class Image;
class RectTransform;
}

namespace Com::Ombrix::View::Component::Slot {

// Clicks go from MINIMIZED to NORMAL, between NORMAL and MAXIMIZED, and from either back to
// MINIMIZED; none leads from MINIMIZED straight to MAXIMIZED.
enum class SlotLayoutState { MINIMIZED = 0, NORMAL = 1, MAXIMIZED = 2 };

// A part of the table's slot panel that follows the panel's size.
class SlotLayoutChild : public BaseView {
public:
    virtual void OnStateChanged(SlotLayoutState state) = 0;
};

class SlotSpriteLayoutChild : public SlotLayoutChild {
public:
    void OnStateChanged(SlotLayoutState state) override;

    Engine::Ref<Engine::Gui::Image> _image;
    Engine::Gui::SpritePtr _minimizedSprite;
    Engine::Gui::SpritePtr _normalSprite;
    Engine::Gui::SpritePtr _maximizedSprite;
};

class SlotTransformLayoutChild : public SlotLayoutChild {
public:
    static constexpr float MoveTime = 0.2f;

    void OnStateChanged(SlotLayoutState state) override;

    Engine::Ref<Engine::Gui::RectTransform> _rectTransform;
    // Of a marker only the local y is used, so its x has no effect.
    Engine::Ref<Engine::Transform> _minimizedMarker;
    Engine::Ref<Engine::Transform> _normalMarker;
    Engine::Ref<Engine::Transform> _maximizedMarker;
};

// The slot panel's size switch: minimised, normal, or maximised with the pay table open.
class SlotLayout : public BaseView {
public:
    // Raised once a click has folded the panel. SetSlotState does not raise it, so a host that
    // folds the panel itself hears nothing.
    Base::Event<> MinimizeHandler;

    SlotLayoutState slotState() const { return _slotState; }
    void SetSlotState(SlotLayoutState state);

    std::vector<Engine::Ref<SlotLayoutChild>> _layoutChilds;
    Engine::Ref<EnhancedButton> _maximizedButton;
    Engine::Ref<EnhancedButton> _minimizedButton;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnClickMaximize(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickMinimize(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    SlotLayoutState _slotState = SlotLayoutState::MINIMIZED;
};

} // namespace Com::Ombrix::View::Component::Slot
