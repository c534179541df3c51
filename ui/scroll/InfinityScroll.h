#pragma once

#include "ui/scroll/IScrollRect.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/RectTransform.h"

#include <functional>
#include <stdexcept>

namespace Com::Ombrix::View::Component::Control::Scroll {

class EnhancedHorizontalLayoutGroup;
class EnhancedVerticalLayoutGroup;

// Init could not build the carousel; it stays idle.
class InfinityScrollError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A carousel that moves its content itself: it follows the finger with smoothing and coasts after
// a release with decaying inertia. The content's active children are templates; it shows clones
// of them in template order and, looping, keeps adding clones at the end it moves toward and
// dropping those far out on the other side, so the strip never ends. The content's enhanced row
// or column layout keeps the items on screen in place while clones come and go.
// The view (its own rectangle) is expected to have its pivot at its centre.
class InfinityScroll : public Engine::Behaviour,
                       public IScrollRect,
                       public Engine::Gui::IInitializePotentialDragHandler,
                       public Engine::Gui::IBeginDragHandler,
                       public Engine::Gui::IDragHandler,
                       public Engine::Gui::IEndDragHandler {
public:
    // Makes a clone of a template object; required.
    using ParseFunc = std::function<Engine::GameObject*(Engine::GameObject* templateObject)>;
    // Disposes of a clone object; unset, the engine destroys it.
    using DestroyFunc = std::function<void(Engine::GameObject* clone)>;

    // Scene settings. `Enabled` is the looping mode (the behaviour's own flag is SetEnabled).
    bool Enabled = true;
    Engine::Ref<Engine::Gui::RectTransform> Content;
    bool Horizontal = true;
    bool Vertical = false;
    float Deceleration = 0.2f;  // of the remaining drag offset, per frame
    float DecelerationInertia = 0.1f;  // of the coasting speed, lost per frame
    float MaxInertia = 50;  // content units per frame
    float StopRate = 1;  // movement per frame at which a released carousel counts as stopped
    ParseFunc ParseFunction;
    DestroyFunc DestroyFunction;

    int CurrentNextObject = 0;  // template index of the next clone to append
    int CurrentPrevObject = 0;  // template index of the next clone to prepend

    // Throws InfinityScrollError when the content lacks the axis's layout or no ParseFunction is set.
    void Init();
    void ClearAll();
    void MoveX(float distance);
    void EndMove();
    void InitWithoutInfinity();
    void InfinityNextOject();
    void InfinityPrevOject();
    bool IsInit() const { return isInit; }
    bool IsRun() const { return isRun; }
    float SpeedInertia() const { return _speedInertia; }

    // IScrollRect.
    Engine::Gui::RectTransform* ContentScroll() const override { return Content.Get(); }
    Engine::Gui::RectTransform* ViewRect() override;
    const RectList& ListClone() const override { return _listClone; }
    const RectList& ListRoot() const override { return rects; }
    bool IsInfinityMode() const override { return true; }
    void UpdateContent(Engine::Gui::RectTransform* target) override;

    void OnBeginDrag() { BeginDragHandler.Raise(this); }
    void OnDrag() { DragHandler.Raise(this); }
    void OnEndDrag() { EndDragHandler.Raise(this); }
    void OnBeginMove() { BeginMoveHandler.Raise(this); }
    void OnStopScroll() { StopScrollHandler.Raise(this); }
    void OnDisposeScroll() { DisposeHandler.Raise(this); }

    void OnBeginDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(Engine::Gui::PointerEventData&) override {}
    void OnEndDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnDrag(Engine::Gui::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    bool Looping() const { return Enabled; }
    // Along the axis: the item's scaled length, and its centre's offset from the view's pivot.
    float LengthOf(const Engine::Gui::RectTransform& item) const;
    float PositionOf(const Engine::Gui::RectTransform& item);
    float ContentLength() const;
    float ViewLength();
    float GetSize(const Engine::Gui::RectTransform& clone) const;
    void GatherTemplates();
    void Layout();
    Engine::Gui::RectTransform* MakeClone(int templateIndex);
    Engine::Gui::RectTransform* AppendClone();
    void PrependClone();
    void DropFirst();
    void DropLast();
    void DestroyClone(Engine::Gui::RectTransform* clone);
    void MoveContent(float distance);
    void StepLoop();
    float AxisOf(Engine::Vector2 v) const { return Horizontal ? v.x : v.y; }

    RectList rects;
    RectList _listClone;
    Engine::Ref<EnhancedHorizontalLayoutGroup> horizontalLayouth;
    Engine::Ref<EnhancedVerticalLayoutGroup> verticalLayouth;
    Engine::Ref<Engine::Gui::RectTransform> _viewRect;
    Engine::Vector2 _pointerStartLocalCursor;
    Engine::Vector2 _pointerLocalCursorInertia;
    Engine::Vector2 _positionContentTo;
    Engine::Vector2 _positionContent;
    float _starContentX = 0, _starContentY = 0;
    float _speedInertia = 0;
    Engine::Vector3 _oldPositionContent;
    bool isInit = false;
    bool isRun = false;
    bool isAvaliableStopScrollHandler = false;
};

} // namespace Com::Ombrix::View::Component::Control::Scroll
