#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

#include <array>
#include <vector>

namespace Engine::Gui {

class Canvas;
class Graphic;

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 point) const { return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax(); }

    friend constexpr bool operator==(Rect, Rect) = default;
};

// A component told when the rectangle of its object's rect transform changes (its size or its
// pivot), whatever changed it: its own settings, its parent's rectangle, a layout. It is told after
// the children were placed in the new rectangle; a behaviour only while active and enabled.
class IRectTransformDimensionsHandler {
public:
    virtual ~IRectTransformDimensionsHandler() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

// The placement of a 2D element inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the element's corners sit at the anchors plus its offsets, and its pivot (a
// fraction of its own rectangle) sits at the anchors' reference point plus the anchored position.
// The local position follows from these and is kept in step whenever they or the parent's
// rectangle change; setting the local position directly moves the anchored position instead.
// Under a parent that is no rect transform, the parent's rectangle is empty and at its origin.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors;
    // both (0, 0) with anchors (0, 0) and (1, 1) fills the parent.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // In local space: the pivot is the origin.
    Rect GetRect() const;
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The size along one axis, keeping the anchors (the size delta absorbs the change).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent at `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Placement is always current; kept for callers that force it before reading.
    void ForceUpdateRectTransforms() { Place(); }

    // What this rectangle draws: its enabled graphics, in the order they were enabled, and the
    // canvas on its object, if any.
    const std::vector<Graphic*>& Graphics() const { return _graphics; }
    Canvas* CanvasComponent() const { return _canvas; }

protected:
    void OnTransformParentChanged() override;
    void OnLocalPlacementChanged() override;
    void OnTransformChildrenChanged() override;

private:
    friend class Canvas;
    friend class Graphic;

    static Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
    Rect ParentRect() const;
    // Where the anchors put the pivot, in the parent's space, before the anchored position.
    Vector2 AnchorReference(const Rect& parent) const;
    // Recomputes the size and local position from the anchors and the parent; places the children
    // and tells the object's handlers when the rectangle changed.
    void Place();
    void PlaceChildrenIfResized();
    void NotifyDimensionsChange() const;
    void AdoptLocalPosition();  // the anchored position from the local position

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Vector2 _size{100, 100};  // the rectangle's size, derived
    Vector3 _placedPosition;  // the local position Place() last set
    Rect _placedRect{-50, -50, 100, 100};  // the rectangle the children were last placed in
    const Transform* _placedUnder = nullptr;  // the parent at the last placement
    bool _placing = false;
    bool _localIsTruth = false;  // the local position was set by hand since the last placement
    std::vector<Graphic*> _graphics;
    Canvas* _canvas = nullptr;
};

} // namespace Engine::Gui
