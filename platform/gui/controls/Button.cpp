/*
 * Passes clicks on to the listeners, dropping them while disabled or non-interactable.
 */
#include "platform/gui/controls/Button.h"

namespace Engine::Gui {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) _onClick.Raise(this);
}

} // namespace Engine::Gui
