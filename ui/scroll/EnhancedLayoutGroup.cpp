/*
 * Places the active children one after another along the axis, in a pass that runs each frame and
 * can also be asked for directly. Each pass collects the children, notes where the reference child
 * is, places them all, then moves the group back by however far the reference shifted. The
 * reference is chosen at the end of a pass for use in the next, so the first pass has none and
 * makes no such correction.
 */
#include "ui/scroll/EnhancedLayoutGroup.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Com::Ombrix::View::Component::Control::Scroll {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

void EnhancedLayoutGroup::Start() { TakeRectTransform(); }

void EnhancedLayoutGroup::TakeRectTransform() {
    rectTransform = dynamic_cast<RectTransform*>(GetTransform());
    if (rectTransform) _sizeDelta = rectTransform->SizeDelta();
}

void EnhancedLayoutGroup::UpdateRect(RectTransform* newTarget) {
    // Null keeps the target chosen earlier, so the pass of every frame does not undo a caller's
    // choice.
    if (newTarget) target = newTarget;
    // A caller may ask for a layout before Start has run.
    if (!rectTransform) TakeRectTransform();
    RectTransform* own = rectTransform.Get();
    if (!own) return;
    const bool horizontal = _axis == 0;
    const Vector2 anchor = horizontal ? EnhancedHorizontalLayoutGroup::ANCHOR_MIN_ITEM : EnhancedVerticalLayoutGroup::ANCHOR_MIN_ITEM;
    const Vector2 anchorMax = horizontal ? EnhancedHorizontalLayoutGroup::ANCHOR_MAX_ITEM : EnhancedVerticalLayoutGroup::ANCHOR_MAX_ITEM;
    const Vector2 layoutPivot = horizontal ? EnhancedHorizontalLayoutGroup::PIVOT_BEFOR : EnhancedVerticalLayoutGroup::PIVOT_BEFOR;

    pivot = own->Pivot();
    size = {};
    if (own->ChildCount() == 0) {
        midRectTransform = nullptr;
        ListRectsItem.clear();
        return;
    }

    ListRectsItem.clear();
    bool targetIsChild = false;
    for (Engine::Transform* child : own->Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect) continue;
        // Tested before the active check, so a target that is merely inactive is kept; one that is
        // no longer a child is dropped below, and the middle child takes over.
        if (rect == target.Get()) targetIsChild = true;
        if (!rect->GetGameObject()->ActiveSelf()) continue;
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchorMax);
        ListRectsItem.emplace_back(rect);
    }
    if (!targetIsChild) target = nullptr;

    RectTransform* reference = midRectTransform.Get();
    if (reference) oldPos = reference->LocalPosition();

    // Children's local positions are measured from the parent's pivot, so it sits at the starting
    // edge while they are placed and is put back afterwards.
    own->SetPivot(layoutPivot);
    const Engine::Gui::RectOffset padding = RectOffset.value_or(Engine::Gui::RectOffset{});
    float previousPosition = 0, previousLength = 0;
    for (std::size_t i = 0; i < ListRectsItem.size(); ++i) {
        RectTransform* child = ListRectsItem[i].Get();
        const Engine::Gui::Rect rect = child->GetRect();
        const Vector3 scale = child->LocalScale();
        const bool first = i == 0, last = i + 1 == ListRectsItem.size();
        if (horizontal) {
            const float length = rect.width * scale.x;
            const float gap = first ? static_cast<float>(padding.left) : Space;
            // Centre to centre: half the previous child, half this one and the gap. With left
            // padding 10, Space 5 and widths 100 and 60, the centres fall at 60 and 60 + 50 + 30 +
            // 5 = 145, and size.x ends at 165. The lengths include the child's scale, so a
            // shrunken child takes less room.
            const float x = previousPosition + previousLength * 0.5f + length * 0.5f + gap;
            // Brings the child's middle onto the row's line whatever its vertical pivot: a pivot
            // of 0 on a height of 80 gives y -40.
            child->SetLocalPosition({x, -(rect.height * (0.5f - child->Pivot().y)), 0});
            child->ForceUpdateRectTransforms();
            size.x += length + (last ? 0 : Space);
            size.y = std::max(size.y, rect.height);
            previousLength = length;
            previousPosition = x;
        } else {
            const float length = rect.height * scale.y;
            const float gap = first ? static_cast<float>(padding.bottom) : Space;
            const float y = previousPosition + previousLength * 0.5f + length * 0.5f + gap;
            child->SetLocalPosition({-(rect.width * (0.5f - child->Pivot().x)), y, 0});
            size.y += length + (last ? 0 : Space);
            size.x = std::max(size.x, rect.width);
            previousLength = length;
            previousPosition = y;
        }
    }
    own->SetPivot(pivot);

    // The padding is added here, not in the loop: 165 with 10 left and 20 right makes 195. Without
    // a RectOffset the group keeps its own size.
    if (RectOffset)
        own->SetSizeDelta({size.x + static_cast<float>(padding.right + padding.left),
                           size.y + static_cast<float>(padding.top + padding.bottom)});

    if (reference) {
        // If the reference went from 300 to 200 because a clone before it was dropped, the group
        // moves by +100 and the item stays put on screen.
        own->SetLocalPosition(own->LocalPosition() - (reference->LocalPosition() - oldPos));
        if (horizontal) own->ForceUpdateRectTransforms();
    }

    if (!ListRectsItem.empty()) {
        // The middle of 5 children is index 2; of 4 it is 1, the earlier of the two.
        if (RectTransform* chosen = target.Get()) midRectTransform = chosen;
        else midRectTransform = ListRectsItem[(ListRectsItem.size() - 1) / 2];
    }
}

} // namespace Com::Ombrix::View::Component::Control::Scroll
