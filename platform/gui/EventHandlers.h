#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Camera.h"

namespace Engine::Gui {

// The topmost graphic under a pointer and where it was hit.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    Ref<Camera> eventCamera;  // null for a screen-space canvas
    bool IsValid() const { return gameObject != nullptr; }
};

// One pointer (a finger) as the event system tracks it between frames. Handlers receive it with
// every event; the objects it names are those of the gesture under way.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // now, in screen pixels
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (receives the release)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;
    std::vector<Ref<GameObject>> hovered;  // the entered objects, innermost first
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // an initialise-potential-drag handler may clear it
    int clickCount = 0;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

// Handlers of pointer events. Every enabled component of the receiving object that implements an
// interface receives the event.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

} // namespace Engine::Gui
