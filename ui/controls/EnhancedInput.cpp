#include "ui/controls/EnhancedInput.h"

#include "ui/popup/PopupManager.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/Text.h"
#include "platform/gui/text/TextGraphic.h"

#include <algorithm>

namespace Com::Ombrix::View {

void EnhancedInput::Start() {
    InputField::Start();
    SetShouldHideMobileInput(false);
}

void EnhancedInput::OnEnable() {
    InputField::OnEnable();
    _isSelected = false;
}

void EnhancedInput::OnDisable() {
    InputField::OnDisable();
    _isSelected = false;
}

// Once a frame, with the interface's own pass.
void EnhancedInput::LateUpdate() {
    if (_isSelected != IsFocused()) _isSelected = IsFocused();
}

void EnhancedInput::SetDefaultText(const std::string& text) {
    Engine::Transform* placeholder = GetTransform()->Find("Placeholder");
    if (!placeholder) return;
    if (auto* label = placeholder->GetComponent<Engine::Gui::Text>()) label->SetText(text);
}

void AutoResizeInput::Start() {
    rectTransform = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
    if (rectTransform) oldHeight = rectTransform->Height();
    if (Input) Input->OnValueChanged().Add(this, &AutoResizeInput::OnValueChanged);
}

void AutoResizeInput::OnDestroy() {
    if (Input) Input->OnValueChanged().Remove(this, &AutoResizeInput::OnValueChanged);
}

void AutoResizeInput::OnValueChanged(const void*, const Engine::Gui::ValueArgs<std::string>&) {
    const Engine::Gui::TextGraphic* text = Input ? Input->TextComponent() : nullptr;
    if (!text || !rectTransform) return;
    // Every line of the text at the text's own width, however far it runs past the rectangle.
    const float preferred = text->PreferredHeight();
    // Without a popup canvas, canvas units are taken as pixels.
    const PopupManager* popups = PopupManager::Instance();
    const float scale = popups ? popups->Scale().y : 1.0f;
    rectTransform->SetSizeWithCurrentAnchors(Engine::Gui::RectTransform::Axis::Vertical,
                                             std::max(oldHeight, preferred * scale));
}

void TextCaretArrange::Start() {
    FindCaret();
    if (_text) _text->OnSelectEvent().Add(this, &TextCaretArrange::OnSelect);
}

void TextCaretArrange::OnDestroy() {
    BaseView::OnDestroy();
    if (_text) _text->OnSelectEvent().Remove(this, &TextCaretArrange::OnSelect);
}

void TextCaretArrange::FindCaret() {
    if (auto* caret = GetComponentInChildren<Engine::Gui::SelectionCaret>(true))
        _caretRect = caret->GetRectTransform();
}

void TextCaretArrange::OnSelect(const void*, const Engine::Gui::ValueArgs<std::string>&) {
    // The field makes its caret when first enabled, which may come after this view started.
    if (!_caretRect) FindCaret();
    if (!_caretRect || !_textRect) return;
    _caretRect->SetLocalPosition(_textRect->LocalPosition());
    _caretRect->SetSizeDelta(_textRect->SizeDelta());
}

} // namespace Com::Ombrix::View
