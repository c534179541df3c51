#include "platform/gui/RawImage.h"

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

} // namespace Engine::Gui
