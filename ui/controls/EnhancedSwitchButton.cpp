/*
 * Drives an on/off switch: the knob slides between two mirrored places while the main image takes
 * the colour of the state. SetValue shows a value without raising anything, while Change also
 * raises ClickHandler and then calls OnChangeValue. Start falls back to off unless a value was set
 * before it, and TakePlaces has to read the knob's position before the first tween moves it.
 */
#include "ui/controls/EnhancedSwitchButton.h"

#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/Text.h"

#include <cmath>

namespace Com::Ombrix::View {

void SwitchButtonBase::Awake() { TakePlaces(); }

void SwitchButtonBase::Start() {
    if (!isSetValue) SetValue(false);
}

// Also on a first value that comes before the switch was ever active, so the knob's place as built
// is read before anything moves it.
void SwitchButtonBase::TakePlaces() {
    if (_placesTaken || !PanelObject) return;
    _placesTaken = true;
    if (!imageMain)
        if (Engine::Transform* parent = PanelObject->Parent()) imageMain = parent->GetComponent<Engine::Gui::Image>();
    // The knob may be built on either side: an x of -24 or of 24 gives posHide -24 and posShow 24.
    const float distance = std::abs(PanelObject->AnchoredPosition().x);
    posHide = -distance;
    posShow = distance;
}

void SwitchButtonBase::SetValue(bool value) {
    TakePlaces();
    isSetValue = true;
    _value = value;
    ShowValue(value);
}

void SwitchButtonBase::ShowValue(bool value) {
    if (PanelObject) TweenView::AnchoredMoveX(PanelObject.Get(), value ? posShow : posHide, SlideTime)->Start();
    if (imageMain) TweenView::ColorTo(imageMain.Get(), value ? OnColor : OffColor, SlideTime)->Start();
}

void SwitchButtonBase::SetIsEnable(bool enable) {
    if (enable == Interactable) return;
    Interactable = enable;
    // Found or added only when the enabled state first changes.
    if (!canvasGroup) canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    canvasGroup->SetAlpha(enable ? 1.0f : DisabledAlpha);
}

std::optional<std::string> SwitchButtonBase::Text() const {
    if (!Label) return std::nullopt;
    // Inside a class named Text that name means the class itself, so the getter is reached through
    // the base.
    return static_cast<const Engine::Gui::TextGraphic*>(Label.Get())->Text();
}

void SwitchButtonBase::SetText(std::string text) {
    if (Label) Label->SetText(std::move(text));
}

void SwitchButtonBase::Change(bool value) {
    SetValue(value);
    ClickHandler.Raise(this);
    OnChangeValue(value);
}

void SwitchButtonBase::OnPointerClick(Engine::Gui::PointerEventData&) {
    // The value stays as it is here; a click is only reported.
    if (Interactable) ClickHandler.Raise(this);
}

void SwitchButtonBase::OnPointerEnter(Engine::Gui::PointerEventData& eventData) { RaisePointerEnter(&eventData); }

void SwitchButtonBase::OnPointerExit(Engine::Gui::PointerEventData& eventData) { RaisePointerExit(&eventData); }

} // namespace Com::Ombrix::View
