#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/gui/controls/Button.h"

namespace Engine::Gui {
class CanvasGroup;
}

namespace Com::Ombrix::View {

// The button of every screen: ClickHandler at most once per 0.5 s of engine time and only while
// interactable, a disabled look by alpha instead of a tint, a small press zoom, and pointer events.
class EnhancedButton : public Engine::Gui::Button {
public:
    static constexpr float ClickInterval = 0.5f;
    static constexpr float DisabledAlpha = 0.5f;
    static constexpr float PressedScale = 1.05f;
    static constexpr float ZoomTime = 0.2f;

    struct PointerEventDataEventArgs {
        // Null when the click was raised by code.
        Engine::Gui::PointerEventData* EventData = nullptr;
    };

    // Raised when the button shows its normal look, and when it is pressed, for the companions that
    // recolour their labels and icons.
    Base::Event<> NormalStateHandler;
    Base::Event<> PressedStateHandler;
    Base::Event<PointerEventDataEventArgs> ClickHandler;
    Base::Event<PointerEventDataEventArgs> PointerDownHandler;
    Base::Event<PointerEventDataEventArgs> PointerUpHandler;
    Base::Event<PointerEventDataEventArgs> PointerEnterHandler;
    Base::Event<PointerEventDataEventArgs> PointerExitHandler;
    Base::Event<bool> ActiveStateChangeHandler;

    bool IsEnable() const { return Interactable(); }
    void SetIsEnable(bool enable);
    Engine::Gui::CanvasGroup* CanvasGroup();
    bool IsPointEnter() const { return _isPointEnter; }
    void SetIsPointEnter(bool isPointEnter) { _isPointEnter = isPointEnter; }

    // No debounce and no enabled check.
    void Click();
    // Raised only while interactable; an exit then always returns the button to its normal look.
    void PointerDown(Engine::Gui::PointerEventData* p);
    void PointerUp(Engine::Gui::PointerEventData* p);
    void PointerEnter(Engine::Gui::PointerEventData* p);
    void PointerExit(Engine::Gui::PointerEventData* p);
    void OnActiveStateChange(bool enable) { ActiveStateChangeHandler.Raise(this, enable); }

    void OnPointerClick(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerDown(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerUp(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerExit(Engine::Gui::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void DoStateTransition(SelectionState state, bool instant) override;

    virtual void OnNormalState();
    virtual void OnHighlightedState();

private:
    void ZoomTo(float scale);

    float _lastClick = 0;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;
    bool _isPointEnter = false;
};

// A button that carries a number.
class SuperiorButton : public EnhancedButton {
public:
    int ButtonValue() const { return buttonValue; }
    void SetButtonValue(int value) { buttonValue = value; }

    int buttonValue = 0;
};

} // namespace Com::Ombrix::View
