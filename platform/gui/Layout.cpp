/*
 * Combines the sizes that the elements of a rectangle report, and runs layout rebuilds over a
 * subtree. A rebuild makes four walks: horizontal input from the leaves up, widths from the root
 * down, then the same two for the vertical axis. Marking a rectangle only queues its layout root
 * in the registry, whereas ForceRebuildLayoutImmediate does the walks at once.
 */
#include "platform/gui/Layout.h"

#include "platform/gui/LayoutParts.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Registry.h"

#include <algorithm>
#include <climits>

namespace Engine::Gui {
namespace {

using Detail::LayoutPass;
using Detail::PartsOf;

// One layout value: the highest priority among the elements that report one wins, the largest on a tie.
class Property {
public:
    explicit Property(float fallback) : _value(fallback) {}
    // Offers of 50 at priority 0, then 30 and 40 at priority 1, end at 40; a following -1 at
    // priority 2 is skipped and does not raise the priority to beat.
    void Offer(float value, int priority) {
        if (value < 0 || priority < _priority) return;
        if (priority > _priority || value > _value) _value = value;
        _priority = priority;
    }
    float Value() const { return _value; }

private:
    float _value;
    // The lowest int, so an element's first real value is not turned away for its priority, even a
    // negative one.
    int _priority = INT_MIN;
};

float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const) {
    const LayoutPass pass;
    Property value(0);
    for (const ILayoutElement* element : PartsOf(*rect.GetGameObject()).elements)
        value.Offer((element->*property)(), element->LayoutPriority());
    return value.Value();
}

void PerformLayoutCalculation(RectTransform* rect, void (ILayoutElement::*calculate)()) {
    // A child whose transform is not a RectTransform arrives as null from the cast, which leaves
    // out everything below it too.
    if (!rect) return;
    const auto& parts = PartsOf(*rect->GetGameObject());
    // Below a rectangle that neither reports nor controls a layout nothing reads the children's
    // input; a controlling one gets its children's input before it places them.
    if (parts.elements.empty() && parts.controllers.empty()) return;
    for (Transform* child : rect->Children()) PerformLayoutCalculation(dynamic_cast<RectTransform*>(child), calculate);
    // Called after the children's walk, so a group can sum up values its children have just
    // computed.
    for (ILayoutElement* element : parts.elements) (element->*calculate)();
}

void PerformLayoutControl(RectTransform* rect, void (ILayoutController::*control)()) {
    if (!rect) return;
    const auto& controllers = PartsOf(*rect->GetGameObject()).controllers;
    // Deeper controllers under a rectangle without any are roots of their own.
    if (controllers.empty()) return;
    // Called before the children's walk, so a child's controllers start from the size this
    // rectangle has given it.
    for (ILayoutController* c : controllers) (c->*control)();
    for (Transform* child : rect->Children()) PerformLayoutControl(dynamic_cast<RectTransform*>(child), control);
}

} // namespace

// Axis 0 reads widths, any other value heights.
LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform& rect, int axis) {
    const LayoutPass pass;
    Property min(0), preferred(0), flexible(0);
    for (const ILayoutElement* element : PartsOf(*rect.GetGameObject()).elements) {
        const int priority = element->LayoutPriority();
        min.Offer(axis == 0 ? element->MinWidth() : element->MinHeight(), priority);
        preferred.Offer(axis == 0 ? element->PreferredWidth() : element->PreferredHeight(), priority);
        flexible.Offer(axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
    }
    // The two values may come from different elements and contradict each other: a minimum of 80
    // with a preferred size of 50 gives a preferred size of 80.
    return {min.Value(), std::max(min.Value(), preferred.Value()), flexible.Value()};
}

float LayoutUtility::GetMinWidth(const RectTransform& rect) { return GetLayoutProperty(rect, &ILayoutElement::MinWidth); }
// Goes through GetLayoutSizes, since GetLayoutProperty would return the preferred value without
// raising it to the minimum.
float LayoutUtility::GetPreferredWidth(const RectTransform& rect) { return GetLayoutSizes(rect, 0).preferred; }
float LayoutUtility::GetFlexibleWidth(const RectTransform& rect) {
    return GetLayoutProperty(rect, &ILayoutElement::FlexibleWidth);
}
float LayoutUtility::GetMinHeight(const RectTransform& rect) { return GetLayoutProperty(rect, &ILayoutElement::MinHeight); }
float LayoutUtility::GetPreferredHeight(const RectTransform& rect) { return GetLayoutSizes(rect, 1).preferred; }
float LayoutUtility::GetFlexibleHeight(const RectTransform& rect) {
    return GetLayoutProperty(rect, &ILayoutElement::FlexibleHeight);
}
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) { return GetLayoutSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    // Climbs as long as the direct parent has a live group. With groups on A and its child B,
    // marking a child of B queues A; a parent without a group ends the climb, even if a group sits
    // higher up.
    RectTransform* root = rect;
    for (auto* parent = dynamic_cast<RectTransform*>(root->Parent()); parent && Detail::HasLiveGroup(*parent->GetGameObject());
         parent = dynamic_cast<RectTransform*>(parent->Parent()))
        root = parent;
    // No group above and no controller here means no layout to run. A root found by climbing has a
    // group, so it needs no such test.
    if (root == rect && !Detail::HasLiveController(*root->GetGameObject())) return;
    Detail::Registry::QueueLayout(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    const LayoutPass pass;
    PerformLayoutCalculation(rect, &ILayoutElement::CalculateLayoutInputHorizontal);
    PerformLayoutControl(rect, &ILayoutController::SetLayoutHorizontal);
    // Must follow the width walk, or a wrapping text would report a height for its old width.
    PerformLayoutCalculation(rect, &ILayoutElement::CalculateLayoutInputVertical);
    PerformLayoutControl(rect, &ILayoutController::SetLayoutVertical);
}

void LayoutRebuilder::RebuildQueued() { Detail::Registry::RunQueuedLayouts(); }

} // namespace Engine::Gui
