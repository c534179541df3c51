/*
 * Passes a button's events on to labels, an icon or a two-state toggle. Start subscribes each
 * wrapper to its EnhancedButton; from then on a click is raised again with the wrapper as sender
 * or flips the toggle, while the normal and pressed events pick the colour to apply.
 */
#include "ui/controls/LabelButton.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

namespace Com::Ombrix::View {

void LabelButton::Start() {
    // The button is used right below, so one must be set or sit on this object.
    if (!Button) Button = GetComponent<EnhancedButton>();
    Button->ClickHandler.Add(this, &LabelButton::OnClickButtonHandler);
    Button->NormalStateHandler.Add(this, &LabelButton::OnNormalStateHandler);
    Button->PressedStateHandler.Add(this, &LabelButton::OnPressedStateHandler);
}

void LabelButton::OnClickButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    ClickHandler.Raise(this);
}

void LabelButton::ColorLabels(Engine::Color color) {
    if (!IsChangeColorLabel) return;
    for (auto label = Labels.rbegin(); label != Labels.rend(); ++label)
        if (*label) (*label)->SetColor(color);
}

Engine::Gui::RichTextLabel* EnhancedLabelButton::Label() {
    // A search that finds nothing is repeated on the next call.
    if (!_label) _label = GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
    return _label.Get();
}

void SpriteButton::Start() {
    if (!Button) return;
    Button->ClickHandler.Add(this, &SpriteButton::OnClickButtonHandler);
    Button->NormalStateHandler.Add(this, &SpriteButton::OnNormalStateHandler);
    Button->PressedStateHandler.Add(this, &SpriteButton::OnPressedStateHandler);
}

void SpriteButton::ColorIcon(Engine::Color color) {
    if (Icon && Icon->Color() != color) Icon->SetColor(color);
}

void ToggleButton::Start() {
    _isActive = false;
    Button->ClickHandler.Add(this, &ToggleButton::OnClickButtonHandler);
}

// Raises neither toggle event, unlike a click.
void ToggleButton::SetActive(bool active) {
    _isActive = active;
    if (IconImage) IconImage->SetSprite(active ? ActiveImage : InactiveImage);
}

void ToggleButton::OnClickButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Flipped before the event goes out, so a listener that reads Active sees the new state and
    // can hand it to SetActive to update the icon.
    _isActive = !_isActive;
    if (_isActive) OnActiveToggle();
    else OnInactiveToggle();
}

} // namespace Com::Ombrix::View
