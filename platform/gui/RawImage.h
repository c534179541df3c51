#pragma once

#include "platform/engine/Texture.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/RectTransform.h"

#include <memory>

namespace Engine::Gui {

// A graphic showing a texture, or the part of it that the uv rectangle selects.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // In texture fractions; the whole texture by default.
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect rect);

    // Sizes the rectangle to the shown part of the texture in whole pixels, one canvas unit each,
    // with the anchors brought together; without a texture nothing changes.
    void SetNativeSize();

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine::Gui
