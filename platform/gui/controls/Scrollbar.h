#pragma once

#include "platform/base/Event.h"
#include "platform/gui/controls/Selectable.h"
#include "platform/gui/controls/SlideDirection.h"
#include "platform/gui/controls/ValueArgs.h"

namespace Engine::Gui {

class RectTransform;

// A bar whose handle covers `Size` of its length and sits at `Value` (0 to 1) of the rest, moved
// by dragging the handle. A scroll rect drives it and follows it.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SlideDirection;

    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    // Snapped to the steps when there are more than one.
    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return _size; }
    void SetSize(float size);
    int NumberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps);
    Base::Event<ValueArgs<float>>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    RectTransform* ContainerRect() const;
    bool MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }

    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _value = 0;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    Vector2 _offset;  // where the handle was taken, from its centre
    Base::Event<ValueArgs<float>> _onValueChanged;
};

} // namespace Engine::Gui
