/*
 * Setters for what an image shows, each of which returns early on an unchanged value so that no
 * needless rebuild is queued. A new sprite or the native size marks layout and vertices dirty,
 * while the other settings touch only the vertices.
 */
#include "platform/gui/Image.h"

#include "platform/gui/RectTransform.h"

#include <algorithm>

namespace Engine::Gui {

void Image::SetSprite(SpritePtr sprite) {
    if (_sprite == sprite) return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (_type == type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (_fillMethod == method) return;
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (_fillAmount == amount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (_fillOrigin == origin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (_fillClockwise == clockwise) return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    if (_fillCenter == fill) return;
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (_preserveAspect == preserve) return;
    _preserveAspect = preserve;
    SetVerticesDirty();
}

// A sprite of size 64 by 32 at 50 pixels per unit becomes 128 by 64, since 100 / 50 doubles it.
void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!_sprite || !rect || _sprite->PixelsPerUnit() <= 0) return;
    // A canvas draws 100 reference pixels per unit: a sprite of 100 pixels per unit shows at its pixel size.
    const Vector2 size = _sprite->Size() * (ReferencePixelsPerUnit / _sprite->PixelsPerUnit());
    // Brings the anchors together before the size is set, so the rectangle no longer stretches
    // between them.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
    SetAllDirty();
}

} // namespace Engine::Gui
