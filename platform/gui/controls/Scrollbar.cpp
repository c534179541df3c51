/*
 * Keeps a value from 0 to 1 and shows it by setting the handle's anchors within its parent.
 * Dragging runs the other way: the pointer's place in the parent becomes a value, and the handle
 * is then redrawn from that value rather than moved directly. Both directions share the same
 * travel, the part of the bar the handle does not cover, so they must be changed together.
 */
#include "platform/gui/controls/Scrollbar.h"

#include "platform/gui/Axis.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::Gui {

void Scrollbar::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Scrollbar::Value() const {
    // Rounding happens on reading, while _value keeps the unrounded number. Five steps make four
    // intervals: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. With 0 or 1 steps the value is
    // continuous.
    if (_numberOfSteps <= 1) return _value;
    const float steps = static_cast<float>(_numberOfSteps - 1);
    return std::nearbyint(_value * steps) / steps;
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _numberOfSteps = std::max(steps, 0);
    Set(_value, true);
    UpdateVisuals();
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* handle = _handleRect.Get();
    if (!MayDrag() || !handle || !ContainerRect()) return;
    // Where the press took the handle; the drag begins some way from there.
    const Vector2 press = eventData.pointerPressRaycast.screenPosition;
    // A press outside the handle leaves this at zero, so the handle centres on the pointer; a
    // press on it keeps the grabbed point under the pointer.
    _offset = {};
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, press, eventData.enterEventCamera.Get()))
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, press, eventData.pressEventCamera.Get()))
            _offset = *local - handle->GetRect().Center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    RectTransform* container = ContainerRect();
    RectTransform* handle = _handleRect.Get();
    if (!MayDrag() || !container || !handle) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, eventData.position,
                                                                                eventData.pressEventCamera.Get());
    if (!local) return;
    const int axis = Engine::Gui::AxisOf(_direction);
    const Rect bar = container->GetRect();
    // The handle's lower corner, measured from the bar's lower corner; only the anchored part of
    // the handle's length travels, as in the visuals.
    const Vector2 anchoredSize = handle->GetRect().Size() - handle->SizeDelta();
    const Vector2 handleCorner = *local - _offset - bar.Min() - anchoredSize * 0.5f;
    // A bar of 200 with size 0.25 leaves 150 to travel, so a handle corner at 75 gives 0.5. A
    // handle as long as the bar has no travel, and the value stays as it is rather than dividing
    // by zero.
    const float travel = AxisOf(bar.Size(), axis) * (1 - _size);
    if (travel <= 0) return;
    const float along = std::clamp(AxisOf(handleCorner, axis) / travel, 0.0f, 1.0f);
    SetValue(IsReversed(_direction) ? 1 - along : along);
}

// Without the threshold even a small movement starts moving the handle.
void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    const float before = Value();
    _value = std::clamp(value, 0.0f, 1.0f);
    // Compares the rounded values, so moves within one step neither redraw nor notify. The handle
    // is placed before the event, so listeners see it up to date.
    if (Value() == before) return;
    UpdateVisuals();
    if (notify) _onValueChanged.Raise(this, {Value()});
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (!handle) return;
    const int axis = Engine::Gui::AxisOf(_direction);
    // Value 0.2 with size 0.5 gives a movement of 0.1 and anchors from 0.1 to 0.6, or from 0.4 to
    // 0.9 when reversed. Across the bar the anchors span the full width.
    const float movement = Value() * (1 - _size);
    Vector2 anchorMin{0, 0}, anchorMax{1, 1};
    if (IsReversed(_direction)) {
        AxisOf(anchorMin, axis) = 1 - movement - _size;
        AxisOf(anchorMax, axis) = 1 - movement;
    } else {
        AxisOf(anchorMin, axis) = movement;
        AxisOf(anchorMax, axis) = movement + _size;
    }
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

// The handle's anchors are fractions of its parent, so drags are measured there too. Null without
// a handle or when the parent has no rectangle.
RectTransform* Scrollbar::ContainerRect() const {
    const RectTransform* handle = _handleRect.Get();
    return handle ? dynamic_cast<RectTransform*>(handle->Parent()) : nullptr;
}

} // namespace Engine::Gui
