#pragma once

namespace Engine::Gui {

class RectTransform;

// What a component on a layout child reports about its size. Negative values mean "no opinion":
// the layout then takes the value from the other components of the object, or 0. Among the
// components that do report a value, the one of the highest priority wins, the largest on a tie.
// The layout first asks every element of a subtree for its horizontal input (children before
// parents), then sets widths top-down, then the same vertically, so an element may compute its
// heights from the width it was given (a text wrapping to its width).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// A component that sets rectangles during a layout rebuild: its own (a self controller) or its
// children's (a layout group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// A child whose layout ignorer says so takes no part in its parent's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// The combined layout values of a rectangle along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;  // preferred is never below min
};

// Reads the combined layout values of a rectangle's enabled elements.
class LayoutUtility {
public:
    static LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect);
    static float GetPreferredWidth(const RectTransform& rect);  // never below the minimum
    static float GetFlexibleWidth(const RectTransform& rect);
    static float GetMinHeight(const RectTransform& rect);
    static float GetPreferredHeight(const RectTransform& rect);
    static float GetFlexibleHeight(const RectTransform& rect);
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

// Layout rebuilds. A rebuild is queued for the outermost rectangle above the changed one that is
// controlled by layout groups, and runs in the frame's canvas update, once per root.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Runs the layout of `rect` and its subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Runs every queued rebuild now.
    static void RebuildQueued();
};

} // namespace Engine::Gui
