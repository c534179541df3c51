#pragma once

#include "ui/controls/EnhancedButton.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View {

// Forwards its button's click under its own sender and recolours its labels with the button's look.
class LabelButton : public Engine::Behaviour {
public:
    bool IsEnable() const { return Button->IsEnable(); }
    void SetIsEnable(bool enable) { Button->SetIsEnable(enable); }
    void Click() { Button->Click(); }

    Engine::Ref<EnhancedButton> Button;  // the button on this object when not set
    std::vector<Engine::Ref<Engine::Gui::Text>> Labels;
    Engine::Color NormalColor = Engine::Color::White();
    Engine::Color PressedColor = Engine::Color::White();
    bool IsChangeColorLabel = true;
    Base::Event<> ClickHandler;

protected:
    void Start() override;
    virtual void OnClickButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

private:
    void OnNormalStateHandler(const void* sender, const Base::EventArgs& args) { ColorLabels(NormalColor); }
    void OnPressedStateHandler(const void* sender, const Base::EventArgs& args) { ColorLabels(PressedColor); }
    void ColorLabels(Engine::Color color);
};

class EnhancedLabelButton : public LabelButton {
public:
    // The first rich-text label among the children, looked up once.
    Engine::Gui::RichTextLabel* Label();

private:
    Engine::Ref<Engine::Gui::RichTextLabel> _label;
};

// As LabelButton for an icon; without a button set it stays inert.
class SpriteButton : public Engine::Behaviour {
public:
    bool IsEnabled() const { return Button->IsEnable(); }

    Engine::Ref<EnhancedButton> Button;
    Engine::Color NormalColor = Engine::Color::White();
    Engine::Color PressedColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::Image> Icon;
    Base::Event<> ClickHandler;

protected:
    void Start() override;

private:
    void OnClickButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args) {
        ClickHandler.Raise(this);
    }
    void OnNormalStateHandler(const void* sender, const Base::EventArgs& args) { ColorIcon(NormalColor); }
    void OnPressedStateHandler(const void* sender, const Base::EventArgs& args) { ColorIcon(PressedColor); }
    void ColorIcon(Engine::Color color);
};

// A two-state button: a click flips the state and tells which state it is in now; the icon follows
// only when Active is set.
class ToggleButton : public Engine::Behaviour {
public:
    bool Active() const { return _isActive; }
    void SetActive(bool active);
    void OnActiveToggle() { ActiveToggleHandler.Raise(this); }
    void OnInactiveToggle() { InactiveToggleHandler.Raise(this); }

    Engine::Ref<EnhancedButton> Button;
    Engine::Ref<Engine::Gui::Image> IconImage;
    Engine::Gui::SpritePtr ActiveImage;
    Engine::Gui::SpritePtr InactiveImage;
    Base::Event<> ActiveToggleHandler;
    Base::Event<> InactiveToggleHandler;

protected:
    void Start() override;

private:
    void OnClickButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    bool _isActive = false;
};

} // namespace Com::Ombrix::View
