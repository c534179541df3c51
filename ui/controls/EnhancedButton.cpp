/*
 * Turns raw pointer input into button events and drives the zoom and the dimmed look. Each pointer
 * override first lets the base class react, then raises its event if the button is interactable;
 * clicks must also pass a time limit. Looks go through DoStateTransition, which picks the zoom and
 * tells the state listeners. Enabling, disabling and a pointer exit call it directly to force the
 * normal look.
 */
#include "ui/controls/EnhancedButton.h"

#include "ui/core/TweenView.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/tween/Tweens.h"

namespace Com::Ombrix::View {

void EnhancedButton::Start() {
    Button::Start();
    // A disabled button is dimmed by alpha, never tinted.
    Engine::Gui::ColorBlock colors = Colors();
    colors.disabledColor = Engine::Color::White();
    SetColors(colors);
}

void EnhancedButton::OnDestroy() {
    Button::OnDestroy();
    // The zoom tween runs on the graphic's transform, so it is stopped here before it can act on a
    // destroyed button. ZoomTo starts none outside play, so there is nothing to stop then.
    if (TargetGraphic() && Engine::Application::IsPlaying()) Engine::Tween::Kill(TargetGraphic()->GetTransform());
}

void EnhancedButton::SetIsEnable(bool enable) {
    // Setting the current state again raises no event and leaves alpha and zoom as they are.
    if (enable == Interactable()) return;
    SetInteractable(enable);
    OnActiveStateChange(enable);
    // Enabling does not set the flag back: it stays false until the next pointer enter or a
    // SetIsPointEnter call.
    if (!enable) _isPointEnter = false;
    if (GetTransition() != Transition::None) CanvasGroup()->SetAlpha(enable ? 1.0f : DisabledAlpha);
    // Runs for disabling too, so a button disabled while pressed goes back to scale 1 and
    // NormalStateHandler is raised.
    DoStateTransition(SelectionState::Normal, false);
}

Engine::Gui::CanvasGroup* EnhancedButton::CanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    return _canvasGroup.Get();
}

void EnhancedButton::Click() { ClickHandler.Raise(this, {}); }

void EnhancedButton::PointerDown(Engine::Gui::PointerEventData* p) {
    if (IsInteractable()) PointerDownHandler.Raise(this, {p});
}

void EnhancedButton::PointerUp(Engine::Gui::PointerEventData* p) {
    if (IsInteractable()) PointerUpHandler.Raise(this, {p});
}

void EnhancedButton::PointerEnter(Engine::Gui::PointerEventData* p) {
    if (IsInteractable()) PointerEnterHandler.Raise(this, {p});
}

void EnhancedButton::PointerExit(Engine::Gui::PointerEventData* p) {
    if (IsInteractable()) PointerExitHandler.Raise(this, {p});
    // Undoes the press zoom whatever state the UI layer keeps after the release.
    DoStateTransition(SelectionState::Normal, false);
}

void EnhancedButton::OnPointerClick(Engine::Gui::PointerEventData& eventData) {
    Button::OnPointerClick(eventData);
    const float now = Engine::Time::Seconds();
    // After a click accepted at 10.0 s, one at 10.3 is dropped and one at 10.6 passes, because a
    // dropped click does not move _lastClick.
    if (now - _lastClick < ClickInterval || !IsInteractable()) return;
    // Stored before the event, so a click that arrives while the handlers run already counts as
    // too early.
    _lastClick = now;
    ClickHandler.Raise(this, {&eventData});
}

void EnhancedButton::OnPointerDown(Engine::Gui::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    PointerDown(&eventData);
}

void EnhancedButton::OnPointerUp(Engine::Gui::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    PointerUp(&eventData);
}

void EnhancedButton::OnPointerEnter(Engine::Gui::PointerEventData& eventData) {
    // Set before the base call and even while the button is not interactable, so handlers raised
    // from here on read the new value.
    _isPointEnter = true;
    Button::OnPointerEnter(eventData);
    PointerEnter(&eventData);
}

void EnhancedButton::OnPointerExit(Engine::Gui::PointerEventData& eventData) {
    _isPointEnter = false;
    Button::OnPointerExit(eventData);
    PointerExit(&eventData);
}

void EnhancedButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    switch (state) {
    case SelectionState::Normal:
        OnNormalState();
        NormalStateHandler.Raise(this);
        break;
    case SelectionState::Highlighted:
        OnHighlightedState();
        break;
    case SelectionState::Pressed:
        // Highlighted and Pressed share the same zoom; what sets a press apart is the event.
        // Selected and Disabled leave the scale where it is.
        OnHighlightedState();
        PressedStateHandler.Raise(this);
        break;
    case SelectionState::Selected:
    case SelectionState::Disabled:
        break;
    }
}

void EnhancedButton::OnNormalState() { ZoomTo(1.0f); }

void EnhancedButton::OnHighlightedState() { ZoomTo(PressedScale); }

void EnhancedButton::ZoomTo(float scale) {
    if (!TargetGraphic() || GetTransition() == Transition::None || !Engine::Application::IsPlaying()) return;
    Engine::Transform* target = TargetGraphic()->GetTransform();
    // Every button of a screen being built comes to rest at rest: no tween is needed for that.
    const Engine::Vector3 now = target->LocalScale();
    // The tween test matters on a quick release: the scale may still be 1 while a tween to 1.05
    // has just begun. Returning on the scale alone would let that tween finish and leave the
    // button enlarged.
    if (now.x == scale && now.y == scale && !Engine::Tween::IsTweening(target)) return;
    TweenView::ScaleTo(target, scale, ZoomTime)->SetMulti(true).Start();
}

} // namespace Com::Ombrix::View
