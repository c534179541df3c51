#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/controls/ValueArgs.h"

namespace Engine::Gui {

class RectTransform;
class Scrollbar;

// Moves a content rectangle inside a viewport by dragging and by the scroll wheel. Movement is
// free (unrestricted), held inside the viewport (clamped), or allowed past the edges with a
// rubber-band pull that springs back over `Elasticity` seconds (elastic). After a release the
// content keeps its speed, losing all but `DecelerationRate` of it per second. Runs on real time
// after the updates; reports every change of position or size through OnValueChanged.
//
// The drag handlers are public so that a component on the same object can end a drag and begin
// it again from the current finger position, as when it moves the content under the finger.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The scroll rect's own rectangle when none is set.
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The share of the speed left after one second of coasting.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }
    Scrollbar* HorizontalScrollbar() const { return _horizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* VerticalScrollbar() const { return _verticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    // Content units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }

    // 0 at the left or bottom end, 1 at the right or top end; outside while pulled past an end.
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPositionOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPositionOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }
    // Raised with the normalized position.
    Base::Event<ValueArgs<Vector2>>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // An axis-aligned box in the viewport's local space.
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    // The content's box, widened to the viewport about the content's pivot where it is smaller.
    Bounds ContentBounds() const;
    // How far the content, moved by `delta`, must move back to sit inside the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPositionOnAxis(int axis) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void ListenToScrollbars(bool listen);
    void OnHorizontalScrollbarChanged(const void* sender, const ValueArgs<float>& args);
    void OnVerticalScrollbarChanged(const void* sender, const ValueArgs<float>& args);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;
    bool _listening = false;
    bool _updatingScrollbars = false;  // their echo must not move the content back inside

    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;  // a wheel turned this frame: springs back slower
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    // What the last report saw.
    Bounds _prevViewBounds, _prevContentBounds;
    Vector2 _prevPosition;
    Base::Event<ValueArgs<Vector2>> _onValueChanged;
};

} // namespace Engine::Gui
