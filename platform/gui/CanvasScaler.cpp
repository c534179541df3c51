/*
 * Derives one scale factor from the screen and the reference size and hands it to the canvas on
 * the same object. Setters apply it at once while the component is enabled; otherwise enabling
 * does.
 */
#include "platform/gui/CanvasScaler.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::Gui {

void CanvasScaler::SetReferenceResolution(Vector2 size) {
    _referenceResolution = size;
    if (IsActiveAndEnabled()) Handle();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    if (IsActiveAndEnabled()) Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    if (IsActiveAndEnabled()) Handle();
}

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // Written as a negated test so that NaN sizes also give 1, and the logarithms below see
    // positive ratios.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const float wide = screen.x / reference.x, high = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand: return std::min(wide, high);
    case ScreenMatchMode::Shrink: return std::max(wide, high);
    // Ratios 2 and 1 with match 0.5 have logarithms 1 and 0, blended to 0.5, so the factor is
    // about 1.41.
    default: return std::pow(2.0f, std::lerp(std::log2(wide), std::log2(high), match));
    }
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const float factor = ScaleFor(screen, _referenceResolution, _matchMode, _match);
    // This runs on every update, so the canvas is touched only when the factor differs.
    if (factor != canvas->ScaleFactor()) canvas->SetScaleFactor(factor);
}

} // namespace Engine::Gui
