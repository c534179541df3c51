#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"

#include <optional>
#include <string>

namespace Engine::Gui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

namespace Com::Ombrix::View::Component::Control {

struct ValueChangedArgs {
    bool Value = false;
};

struct PointerEventDataEventArgs {
    Engine::Gui::PointerEventData* EventData = nullptr;
};

} // namespace Com::Ombrix::View::Component::Control

namespace Com::Ombrix::View {

// A slide switch: the knob glides between its off and on places while the background is tinted. A
// tap only reports itself; the screen that owns the setting writes Value back. The knob's place in
// the scene gives the distance: off at minus, on at plus its anchored x.
class SwitchButtonBase : public Engine::Behaviour,
                         public Engine::Gui::IPointerClickHandler,
                         public Engine::Gui::IPointerEnterHandler,
                         public Engine::Gui::IPointerExitHandler {
public:
    static constexpr float SlideTime = 0.3f;
    static constexpr float DisabledAlpha = 0.5f;

    bool Value() const { return _value; }
    // Slides and tints to the value, also when it is the current one; raises nothing.
    void SetValue(bool value);
    bool IsEnable() const { return Interactable; }
    void SetIsEnable(bool enable);
    // The caption's text; nothing without a caption.
    std::optional<std::string> Text() const;
    void SetText(std::string text);

    // Sets the value, then raises ClickHandler and the value-changed event.
    void Change(bool value);
    void OnClick() { ClickHandler.Raise(this); }
    virtual void OnChangeValue(bool value) = 0;

    void OnPointerClick(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerExit(Engine::Gui::PointerEventData& eventData) override;

    Base::Event<> ClickHandler;

    bool Interactable = true;
    Engine::Ref<Engine::Gui::Text> Label;
    Engine::Color OnColor{0, 1, 0, 1};
    Engine::Color OffColor{1, 0, 0, 1};
    Engine::Ref<Engine::Gui::RectTransform> PanelObject;  // the knob
    Engine::Ref<Engine::Gui::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Gui::Image> imageMain;  // the knob's parent's image
    float posHide = 0;
    float posShow = 0;
    bool isSetValue = false;

protected:
    void Awake() override;
    void Start() override;

    // The tweens of a value: the knob and the background.
    virtual void ShowValue(bool value);
    virtual void RaisePointerEnter(Engine::Gui::PointerEventData* eventData) = 0;
    virtual void RaisePointerExit(Engine::Gui::PointerEventData* eventData) = 0;

private:
    void TakePlaces();

    bool _value = false;
    bool _placesTaken = false;
};

class EnhancedSwitchButton : public SwitchButtonBase {
public:
    void OnChangeValue(bool value) override { OnChangeValueHandler.Raise(this, {value}); }

    Base::Event<::Com::Ombrix::View::Component::Control::ValueChangedArgs> OnChangeValueHandler;
    Base::Event<::Com::Ombrix::View::Component::Control::PointerEventDataEventArgs> PointerEnterHandler;
    Base::Event<::Com::Ombrix::View::Component::Control::PointerEventDataEventArgs> PointerExitHandler;

protected:
    void RaisePointerEnter(Engine::Gui::PointerEventData* eventData) override {
        PointerEnterHandler.Raise(this, {eventData});
    }
    void RaisePointerExit(Engine::Gui::PointerEventData* eventData) override {
        PointerExitHandler.Raise(this, {eventData});
    }
};

} // namespace Com::Ombrix::View
