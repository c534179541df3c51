/*
 * Sizes a rectangle from one of its own sides, or from its parent's rectangle, so that width over
 * height equals the ratio. The setters and OnEnable go through SetDirty, which asks for a layout
 * rebuild and also fits at once. SetLayoutHorizontal runs the same Fit again whenever the layout
 * calls it.
 */
#include "platform/gui/AspectRatioFitter.h"

#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    _aspectMode = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Zero or a negative ratio leaves the old one in place, since Fit divides by it.
    if (ratio <= 0) return;
    _aspectRatio = ratio;
    SetDirty();
}

void AspectRatioFitter::SetDirty() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect || !IsActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    Fit(*rect);
}

void AspectRatioFitter::SetLayoutHorizontal() {
    if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) Fit(*rect);
}

void AspectRatioFitter::Fit(RectTransform& rect) const {
    using Axis = RectTransform::Axis;
    switch (_aspectMode) {
    case AspectMode::None:
        return;
    case AspectMode::WidthControlsHeight:
        rect.SetSizeWithCurrentAnchors(Axis::Vertical, rect.Width() / _aspectRatio);
        return;
    case AspectMode::HeightControlsWidth:
        rect.SetSizeWithCurrentAnchors(Axis::Horizontal, rect.Height() * _aspectRatio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const auto* parent = dynamic_cast<const RectTransform*>(rect.Parent());
        if (!parent) return;
        const Vector2 parentSize = parent->GetRect().Size();
        Vector2 size{parentSize.x, parentSize.x / _aspectRatio};
        const bool tooTall = size.y > parentSize.y;
        // The trial size takes the parent's full width. In a 200 x 100 parent, ratio 1 gives 200 x
        // 200, too tall: FitInParent changes to 100 x 100, EnvelopeParent keeps it. Ratio 4 gives
        // 200 x 50: FitInParent keeps it, EnvelopeParent changes to 400 x 100.
        if (tooTall == (_aspectMode == AspectMode::FitInParent)) size = {parentSize.y * _aspectRatio, parentSize.y};
        // Centred in the parent, whatever the anchors were.
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::One());
        rect.SetAnchoredPosition(Vector2::Zero());
        // With the anchors on the parent's corners, the size delta is the difference from the
        // parent's size: 100 x 100 in 200 x 100 needs (-100, 0).
        rect.SetSizeDelta(size - parentSize);
        return;
    }
    }
}

} // namespace Engine::Gui
