/*
 * Plugs into the layout system as a controller of its own rectangle: the horizontal and vertical
 * callbacks share one routine, told apart by axis 0 and 1.
 */
#pragma once

#include "platform/gui/Layout.h"

#include "platform/engine/Behaviour.h"

namespace Engine::Gui {

// Sizes its own rectangle to the minimum or preferred size its layout elements report.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { SetDirty(); }
    // Disabling also asks for a rebuild, so the layout is worked out again without this fitter.
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    // With both axes unconstrained, a new fitter resizes nothing.
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Engine::Gui
