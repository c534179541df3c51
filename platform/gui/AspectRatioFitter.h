/*
 * Declares a layout component that fits its rectangle when enabled, when its mode or ratio is set,
 * and in the horizontal layout pass.
 */
#pragma once

#include "platform/gui/Layout.h"

#include "platform/engine/Behaviour.h"

namespace Engine::Gui {

class RectTransform;

// Keeps its rectangle at a width-over-height ratio, by one side or against the parent.
class AspectRatioFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return _aspectMode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    // Empty because Fit, run from the horizontal pass, already sets the height too where the mode
    // asks for it.
    void SetLayoutVertical() override {}

protected:
    void OnEnable() override { SetDirty(); }

private:
    void SetDirty();
    void Fit(RectTransform& rect) const;

    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1;
};

} // namespace Engine::Gui
