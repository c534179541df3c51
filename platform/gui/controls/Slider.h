#pragma once

#include "platform/base/Event.h"
#include "platform/gui/controls/Selectable.h"
#include "platform/gui/controls/SlideDirection.h"
#include "platform/gui/controls/ValueArgs.h"

namespace Engine::Gui {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill
// rectangle stretches to the value (a filled image fills to it instead) and the handle sits at it.
// A press on the handle keeps the point it was taken by; a press elsewhere jumps the value there.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SlideDirection;

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    // Values are rounded to whole numbers (halves to even).
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Base::Event<ValueArgs<float>>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    bool MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }
    // The rectangle a drag is measured in: the handle's parent, else the fill's.
    RectTransform* ClickRect() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Vector2 _offset;  // where the handle was taken, from its pivot
    Base::Event<ValueArgs<float>> _onValueChanged;
};

} // namespace Engine::Gui
