/*
 * Turns drags, wheel steps, scrollbar changes and leftover speed into moves of the content's
 * anchored position. Input handlers move the content at once, while LateUpdate applies spring and
 * inertia, measures drag speed, then updates the scrollbars and raises the change event if
 * something differs from the last report. The limits come from CalculateOffset, which compares the
 * content's box with the view's box in the view's local space. A drag needs OnBeginDrag first,
 * since OnDrag works from the start positions stored there. Scrollbar events feed back into the
 * normalized position setters, except while this code is itself writing to the bars.
 */
#include "platform/gui/controls/ScrollRect.h"

#include "platform/engine/Time.h"
#include "platform/gui/Axis.h"
#include "platform/gui/Layout.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"
#include "platform/gui/controls/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Gui {
namespace {

// A critically damped spring from `current` toward `target` with a settling time of about
// `smoothTime`; `velocity` carries its speed from frame to frame. It never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the result has passed the target, or when the start was already on it. Landing
    // exactly there with no speed ends the motion.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// How far content pulled `overStretching` past an edge is drawn: less and less of each further unit.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the pull and approaches, but does not reach, the view's size.
    // In a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    const bool listening = _listening;
    // The old bar must be unsubscribed while the field still points to it; afterwards its handler
    // could no longer be removed from here. Listening resumes only if it was on, so setting a bar
    // on a disabled rect waits for OnEnable.
    ListenToScrollbars(false);
    _horizontalScrollbar = scrollbar;
    ListenToScrollbars(listening);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    const bool listening = _listening;
    ListenToScrollbars(false);
    _verticalScrollbar = scrollbar;
    ListenToScrollbars(listening);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

// Coasting stops as soon as a drag becomes possible, before any movement, so content can be caught
// and held.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    // The cursor is kept in the view's space, which stays put while the content moves under it. If
    // the point can't be projected, the view's local origin stands in.
    _pointerStartLocalCursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                   *ViewRect(), eventData.position, eventData.pressEventCamera.Get())
                                   .value_or(Vector2{});
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!_dragging || !IsActiveAndEnabled() || !content) return;
    const auto cursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), eventData.position,
                                                                                 eventData.pressEventCamera.Get());
    if (!cursor) return;
    // Computed from the start of the drag rather than from the last event, so rounding and
    // rubber-band shortening don't build up.
    Vector2 position = _contentStartPosition + (*cursor - _pointerStartLocalCursor);
    // CalculateOffset takes a move relative to where the content is now, hence the subtraction.
    // Adding the result puts the content exactly at the edge.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // Elastic movement then gives back part of the pull. Content dragged 100 too far right in a
    // view of 200 has offset -100: the position first drops by 100 to the edge, then subtracting
    // about -43 leaves it 43 past it.
    if (_movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (AxisOf(offset, axis) != 0)
                AxisOf(position, axis) -= RubberDelta(AxisOf(offset, axis), AxisOf(viewSize, axis));
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left as LateUpdate last measured it, and that is what the content coasts with.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    // The wheel's "up" shows what lies above: the content moves down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A single-axis rect takes the stronger wheel axis as its own.
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until the end of the next LateUpdate, where it triples the spring time so that the
    // pull back does not fight the wheel.
    if (eventData.scrollDelta.SqrMagnitude() > 0) _scrolling = true;
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Only clamped content is stopped here. Elastic content may go past the edge and is brought
    // back by the spring in LateUpdate.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() { ListenToScrollbars(true); }

// Clearing the drag state means a drag cut short by disabling does not resume, and the content
// does not coast when enabled again.
void ScrollRect::OnDisable() {
    ListenToScrollbars(false);
    _dragging = _scrolling = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    const float deltaTime = Time::UnscaledDeltaTime();
    // Measured before this frame's movement; the same value later shortens the scrollbar handles.
    const Vector2 offset = CalculateOffset({});
    // Skipped during a drag, when the pointer decides the position, and when the content is at
    // rest inside its limits. A zero frame time would move nothing.
    if (deltaTime > 0 && !_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(_velocity, axis);
            // Past an edge the spring takes over this axis even without inertia. It starts from
            // the current speed, so a fast release first carries on outward and then returns.
            if (_movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                const float from = AxisOf(position, axis);
                AxisOf(position, axis) =
                    SmoothDamp(from, from + AxisOf(offset, axis), speed, _scrolling ? _elasticity * 3 : _elasticity, deltaTime);
                if (std::abs(speed) < 1) speed = 0;
            } else if (_inertia) {
                // Raising the rate to the frame time makes the slowdown independent of frame rate:
                // at 0.135, two half-second frames each keep about 0.367, together 0.135. Speeds
                // under one unit per second are cut to zero, as the decay alone would not end.
                speed *= std::pow(_decelerationRate, deltaTime);
                if (std::abs(speed) < 1) speed = 0;
                AxisOf(position, axis) += speed * deltaTime;
            } else {
                speed = 0;
            }
        }
        // Inertia may have carried the content beyond an edge in this frame; this puts it back
        // before it is shown.
        if (_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && deltaTime > 0) {
        // The speed of the finger, smoothed over about a tenth of a second.
        const Vector2 frameVelocity = (content->AnchoredPosition() - _prevPosition) / deltaTime;
        // Each frame moves the estimate by ten times the frame time: 0.02 s blends in 20 percent,
        // and 0.1 s or more takes the new speed whole. This must run before _prevPosition is
        // updated below.
        _velocity = _velocity + (frameVelocity - _velocity) * std::min(deltaTime * 10, 1.0f);
    }
    const Bounds view = ViewBounds();
    const Bounds contentBounds = ContentBounds();
    // Boxes are compared as well as the position, because a resized view or content changes the
    // handle size and normalized position without a move.
    if (!(view == _prevViewBounds) || !(contentBounds == _prevContentBounds) || !(content->AnchoredPosition() == _prevPosition)) {
        UpdateScrollbars(offset);
        _onValueChanged.Raise(this, {NormalizedPosition()});
        _prevViewBounds = view;
        _prevContentBounds = contentBounds;
        // Read again after the event, so a move made by a listener is not mistaken for finger
        // speed in the next frame.
        _prevPosition = content->AnchoredPosition();
    }
    _scrolling = false;
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    if (!view) return {};
    const Rect rect = view->GetRect();
    return {rect.Min(), rect.Max()};
}

// All four corners are converted to the view's space and enclosed, so scaled or rotated content
// still gets an upright box. Without content or view the box is empty at the origin.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view) return {};
    constexpr float Inf = std::numeric_limits<float>::infinity();
    Vector2 min{Inf, Inf}, max{-Inf, -Inf};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 p = view->InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(viewSize, axis) - AxisOf(size, axis);
        if (excess <= 0) continue;
        // The pivot decides which side the extra room goes to. Content 100 tall in a view of 200
        // with pivot 1 has its centre lowered by 50, so the top edge stays and the box grows
        // downward. Short content thus rests against its pivot side instead of showing a gap at
        // both ends.
        AxisOf(center, axis) -= excess * (AxisOf(content->Pivot(), axis) - 0.5f);
        AxisOf(size, axis) = AxisOf(viewSize, axis);
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool moves[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        // A negative minOffset is a gap at the low edge, a positive maxOffset one at the high
        // edge. With a view of 0 to 100 and content from -150 to 50, maxOffset is 50, so the
        // content must move up by 50. The small tolerance keeps rounding noise from waking the
        // spring.
        const float minOffset = AxisOf(view.min, axis) - (AxisOf(content.min, axis) + AxisOf(delta, axis));
        const float maxOffset = AxisOf(view.max, axis) - (AxisOf(content.max, axis) + AxisOf(delta, axis));
        if (minOffset < -0.001f) AxisOf(offset, axis) = minOffset;
        else if (maxOffset > 0.001f) AxisOf(offset, axis) = maxOffset;
    }
    return offset;
}

// Callers must have checked that there is content. A switched-off axis keeps its current
// coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (!(position == current)) content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedPositionOnAxis(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
    // Content no longer than the view: at one end or the other.
    if (hidden <= 1e-5f) return AxisOf(view.min, axis) > AxisOf(content.min, axis) ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content from -50 to 250, 200 units are hidden and 50 lie below
    // the view, giving 0.25.
    return (AxisOf(view.min, axis) - AxisOf(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    LayoutRebuilder::RebuildQueued();  // the content's size may be waiting on its layout
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = AxisOf(bounds.Size(), axis) - AxisOf(view.Size(), axis);
    // The inverse of NormalizedPositionOnAxis: 0.25 with 200 hidden units puts the content's low
    // edge 50 below the view's. The value is not clamped, and neither the movement type nor the
    // axis switches are consulted.
    const float wantedMin = AxisOf(view.min, axis) - value * hidden;
    Vector2 position = content->AnchoredPosition();
    const float target = AxisOf(position, axis) + wantedMin - AxisOf(bounds.min, axis);
    if (std::abs(AxisOf(position, axis) - target) <= 0.01f) return;
    AxisOf(position, axis) = target;
    content->SetAnchoredPosition(position);
    // Otherwise leftover speed would carry the content away from the position just set.
    AxisOf(_velocity, axis) = 0;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    _updatingScrollbars = true;
    Scrollbar* bars[2] = {_horizontalScrollbar.Get(), _verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        const float length = AxisOf(content.Size(), axis);
        // The handle shrinks while content is pulled past an end: a view of 100 over content of
        // 400 gives 0.25, and a pull of 20 gives 80 / 400 = 0.2.
        const float shown = AxisOf(view.Size(), axis) - std::abs(AxisOf(offset, axis));
        bar->SetSize(length > 0 ? std::clamp(shown / length, 0.0f, 1.0f) : 1);
        bar->SetValue(NormalizedPositionOnAxis(axis));
    }
    _updatingScrollbars = false;
}

void ScrollRect::ListenToScrollbars(bool listen) {
    // One flag covers both bars, and repeated calls do nothing, so a handler is not added twice.
    if (_listening == listen) return;
    _listening = listen;
    if (Scrollbar* bar = _horizontalScrollbar.Get()) {
        if (listen) bar->OnValueChanged().Add(this, &ScrollRect::OnHorizontalScrollbarChanged);
        else bar->OnValueChanged().Remove(this, &ScrollRect::OnHorizontalScrollbarChanged);
    }
    if (Scrollbar* bar = _verticalScrollbar.Get()) {
        if (listen) bar->OnValueChanged().Add(this, &ScrollRect::OnVerticalScrollbarChanged);
        else bar->OnValueChanged().Remove(this, &ScrollRect::OnVerticalScrollbarChanged);
    }
}

void ScrollRect::OnHorizontalScrollbarChanged(const void*, const ValueArgs<float>& args) {
    if (!_updatingScrollbars) SetHorizontalNormalizedPosition(args.value);
}

void ScrollRect::OnVerticalScrollbarChanged(const void*, const ValueArgs<float>& args) {
    if (!_updatingScrollbars) SetVerticalNormalizedPosition(args.value);
}

} // namespace Engine::Gui
