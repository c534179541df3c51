#include "platform/gui/RawImage.h"

#include <cmath>

namespace Engine::Gui {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (_texture == texture) return;
    _texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect rect) {
    if (_uvRect == rect) return;
    _uvRect = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!_texture || !rect) return;
    // A flipped uv rectangle (negative width or height) shows as many pixels as an upright one.
    const Vector2 size{std::round(static_cast<float>(_texture->Width()) * std::abs(_uvRect.width)),
                       std::round(static_cast<float>(_texture->Height()) * std::abs(_uvRect.height))};
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
    SetAllDirty();
}

} // namespace Engine::Gui
