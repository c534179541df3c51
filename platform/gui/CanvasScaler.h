#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine::Gui {

// Sets its canvas's scale factor from the screen's size, so that a tree laid out on a reference
// screen keeps its proportions on any other. Expand scales by the smaller of the two ratios (the
// whole reference stays in view), Shrink by the larger, MatchWidthOrHeight blends the two ratios
// geometrically by `match` (0 the width's, 1 the height's).
class CanvasScaler : public Behaviour {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 size);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // The factor for a screen of that size; 1 when either size is empty.
    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }

private:
    void Handle();

    Vector2 _referenceResolution{800, 600};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
};

} // namespace Engine::Gui
