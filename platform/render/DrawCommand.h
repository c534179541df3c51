#pragma once

#include "platform/render/Quad.h"

#include <cstdint>

namespace Engine::Gui {
class Graphic;
}

namespace Engine::Render::Detail {

// One graphic as the walk found it, to be drawn in list order.
struct Command {
    enum class Kind { Image, RawImage, RichText, Text, Caret, Other };
    Kind kind = Kind::Other;
    const Gui::Graphic* graphic = nullptr;
    Quad unit;  // local space to frame pixels: the local origin and the local unit vectors
    Quad quad;  // the rectangle
    Clip clip;
    std::uint32_t color = 0;
    bool hasShadow = false;
    std::uint32_t shadowColor = 0;
    float shadowX = 0, shadowY = 0;
    int sortingOrder = 0;
    int firstTurnedMask = 0;  // where its clip's turned masks start in the frame's list
};

} // namespace Engine::Render::Detail
