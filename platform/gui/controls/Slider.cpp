/*
 * Turns presses and drags into a value in the slider's range and places the fill and handle by
 * their anchors. UpdateDrag converts a screen point to a fraction of the track, SetNormalizedValue
 * maps that to the range, and Set clamps, stores, redraws and notifies. OnPointerDown records the
 * grab offset that later drags subtract, so a drag relies on the press before it.
 */
#include "platform/gui/controls/Slider.h"

#include "platform/gui/Axis.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::Gui {
namespace {

RectTransform* ParentRect(const RectTransform* rect) {
    return rect ? dynamic_cast<RectTransform*>(rect->Parent()) : nullptr;
}

} // namespace

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Needed even after Set, which returns early when the value itself is unchanged: with value 5
    // and maximum 10, raising the minimum from 0 to 4 moves the fraction from 0.5 to about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

// Also works when the minimum exceeds the maximum: from 10 down to 0, a value of 2 gives -8 / -10
// = 0.8.
float Slider::NormalizedValue() const {
    if (std::abs(_maxValue - _minValue) < 1e-6f) return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag()) return;
    Selectable::OnPointerDown(eventData);
    _offset = {};
    RectTransform* handle = _handleRect.Get();
    // A press on the handle only records the offset and leaves the value alone; any other press
    // jumps with a zero offset.
    if (handle && ParentRect(handle) &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.enterEventCamera.Get())) {
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                                  eventData.pressEventCamera.Get()))
            _offset = *local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera.Get());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag()) UpdateDrag(eventData, eventData.pressEventCamera.Get());
}

// A slider follows the finger from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(_value, false);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Stops repeated events, and ends the recursion when a listener sets the same value again.
    if (_value == clamped) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) _onValueChanged.Raise(this, {_value});
}

float Slider::ClampValue(float value) const {
    // std::clamp needs its lower bound first, so the limits are ordered here to allow a reversed
    // range.
    float clamped = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) clamped = std::nearbyint(clamped);
    return clamped;
}

void Slider::UpdateVisuals() {
    const int axis = Engine::Gui::AxisOf(_direction);
    // At 0.3 left to right, the fill spans anchors 0 to 0.3 and the handle sits at 0.3; right to
    // left, the fill spans 0.7 to 1 and the handle sits at 0.7.
    const float shown = IsReversed(_direction) ? 1 - NormalizedValue() : NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 anchorMin{0, 0}, anchorMax{1, 1};
        Image* image = fill->GetGameObject()->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) image->SetFillAmount(NormalizedValue());
        else if (IsReversed(_direction)) AxisOf(anchorMin, axis) = shown;
        else AxisOf(anchorMax, axis) = shown;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 anchorMin{0, 0}, anchorMax{1, 1};
        AxisOf(anchorMin, axis) = AxisOf(anchorMax, axis) = shown;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* container = ParentRect(_handleRect.Get())) return container;
    return ParentRect(_fillRect.Get());
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* clickRect = ClickRect();
    const int axis = Engine::Gui::AxisOf(_direction);
    if (!clickRect) return;
    const Rect rect = clickRect->GetRect();
    const float length = AxisOf(rect.Size(), axis);
    if (length <= 0) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position, camera);
    if (!local) return;
    // With length 200, rect minimum -100, local position -44 and offset 6, this is (-44 + 100 - 6)
    // / 200 = 0.25; a reversed direction makes it 0.75.
    const float along = std::clamp(AxisOf(*local - rect.Min() - _offset, axis) / length, 0.0f, 1.0f);
    SetNormalizedValue(IsReversed(_direction) ? 1 - along : along);
}

} // namespace Engine::Gui
