/*
 * Raises DragHandler after the base slider has handled each drag step.
 */
#include "ui/controls/EnhancedSlider.h"

namespace Com::Ombrix::View {

void EnhancedSlider::OnDrag(Engine::Gui::PointerEventData& eventData) {
    Slider::OnDrag(eventData);
    DragHandler.Raise(this);
}

} // namespace Com::Ombrix::View
