/*
 * Holds a graphic's colour, its tint fade and its dirty flag, and folds repeated changes into one
 * geometry rebuild. Changes go through SetVerticesDirty, which registers the graphic once; Rebuild
 * then clears the flag and calls UpdateGeometry. The tint is not stepped each frame but computed
 * from the clock whenever it is read.
 */
#include "platform/gui/Graphic.h"

#include "platform/engine/Time.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Layout.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Registry.h"

#include <algorithm>

namespace Engine::Gui {
namespace {

Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void Graphic::SetColor(Engine::Color color) {
    if (_color == color) return;
    _color = color;
    SetVerticesDirty();
}

Engine::Color Graphic::TintColor() const {
    // A duration of zero or less counts as a finished fade and keeps the division below away from
    // zero. The default tint takes this path and gives white.
    if (_tint.duration <= 0) return _tint.to;
    const double now = _tint.unscaled ? Time::UnscaledSeconds() : Time::SecondsAsDouble();
    // Half a second into a two-second fade t is 0.25; past the end the clamp holds it at 1.
    const float t = std::clamp(static_cast<float>((now - _tint.start) / _tint.duration), 0.0f, 1.0f);
    return Lerp(_tint.from, _tint.to, t);
}

void Graphic::CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before _tint is replaced, so a fade begun during another starts from the colour reached
    // so far.
    const Engine::Color current = TintColor();
    if (!useAlpha) target.a = current.a;
    _tint = {current, target, ignoreTimeScale ? Time::UnscaledSeconds() : Time::SecondsAsDouble(), duration, ignoreTimeScale};
    SetVerticesDirty();
}

Engine::Color Graphic::DrawnColor() const {
    const Engine::Color tint = TintColor();
    const float groupAlpha = CanvasGroup::GroupAlpha(*GetGameObject());
    return {_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a * groupAlpha};
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        if (Canvas* canvas = Detail::Registry::CanvasOn(*t->GetGameObject()); canvas && canvas->IsActiveAndEnabled())
            return canvas;
    return nullptr;
}

void Graphic::SetVerticesDirty() {
    // A set flag means the graphic is already registered. A disabled one is skipped because
    // OnEnable marks it again.
    if (_verticesDirty || !IsActiveAndEnabled()) return;
    _verticesDirty = true;
    Detail::Registry::MarkDirty(*this);
}

void Graphic::SetLayoutDirty() {
    if (!IsActiveAndEnabled()) return;
    if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::Rebuild() {
    if (!_verticesDirty || !IsActiveAndEnabled()) return;
    // Cleared first, so a change made inside UpdateGeometry can mark the graphic dirty again.
    _verticesDirty = false;
    UpdateGeometry();
}

void Graphic::OnEnable() {
    if (RectTransform* rect = GetRectTransform()) rect->_graphics.push_back(this);
    // A graphic disabled while dirty keeps its flag, and SetVerticesDirty would then return
    // without registering it.
    _verticesDirty = false;
    SetAllDirty();
}

void Graphic::OnDisable() {
    if (RectTransform* rect = GetRectTransform()) {
        std::erase(rect->_graphics, this);
        LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

} // namespace Engine::Gui
