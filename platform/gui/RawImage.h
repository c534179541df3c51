#pragma once

#include "platform/gui/Graphic.h"
#include "platform/gui/RectTransform.h"

#include <memory>

namespace Engine {
class Texture;
}

namespace Engine::Gui {

// A graphic showing a texture, or the part of it that the uv rectangle selects.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // In texture fractions; the whole texture by default.
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect rect);

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine::Gui
