#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/ValueArgs.h"

#include <string>

namespace Engine::Gui {
class RectTransform;
}

namespace Com::Ombrix::View {

// The plain input field: the device keyboard keeps its own line of the typed text, a screen sets
// the placeholder from a translation, and IsSelected tells whether the field is being edited.
class EnhancedInput : public Engine::Gui::InputField {
public:
    // The text of the "Placeholder" child; without it nothing changes.
    void SetDefaultText(const std::string& text);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected) { _isSelected = selected; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool _isSelected = false;
};

// Grows a multi-line input with its text, never below its height at start.
class AutoResizeInput : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::InputField> Input;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);

    Engine::Ref<Engine::Gui::RectTransform> rectTransform;
    float oldHeight = 0;
};

// Lays the caret of an input field over the field's text area each time the field is selected.
class TextCaretArrange : public BaseView {
public:
    Engine::Ref<Engine::Gui::RectTransform> _textRect;
    Engine::Ref<Engine::Gui::InputField> _text;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSelect(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);
    void FindCaret();

    Engine::Ref<Engine::Gui::RectTransform> _caretRect;
};

} // namespace Com::Ombrix::View
