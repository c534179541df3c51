/*
 * Setters and enabling or disabling merely mark the rectangle for a layout rebuild; the resizing
 * itself is done in Fit, one axis at a time.
 */
#include "platform/gui/ContentSizeFitter.h"

#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_horizontalFit == mode) return;
    _horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_verticalFit == mode) return;
    _verticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    // An unconstrained axis keeps whatever size it has, as does an object without a RectTransform.
    if (!rect || mode == FitMode::Unconstrained) return;
    const LayoutSizes sizes = LayoutUtility::GetLayoutSizes(*rect, axis);
    const float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// The cast gives null on a plain Transform, and that null is passed on.
void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(GetTransform()));
}

} // namespace Engine::Gui
