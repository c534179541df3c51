#pragma once

#include "platform/gui/RectTransform.h"
#include "platform/render/FillShape.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/Quad.h"
#include "platform/render/Surface.h"

#include <cstdint>

namespace Engine::Render::Detail {

// Each fills the pixels whose centres lie inside the quad and the clip (its turned masks included),
// blending over what the surface holds.

// In one colour.
void FillSolid(Surface& surface, const Quad& q, const Clip& clip, std::uint32_t color);
// In one colour, the share of the quad that the fill keeps.
void FillShaped(Surface& surface, const Quad& q, const Clip& clip, std::uint32_t color, const FillShape& fill);
// The texels of `uv` within the texture (v up), tinted by the colour or, for a shadow, in it;
// `keep`, when given, cuts them as a filled image is.
void FillTexture(Surface& surface, const Quad& q, const Clip& clip, const Texture& texture, Gui::Rect uv,
                 std::uint32_t color, bool shadow, const FillShape* keep);
// The glyph's coverage in the colour.
void FillGlyph(Surface& surface, const Quad& q, const Clip& clip, const Glyph& glyph, std::uint32_t color);

} // namespace Engine::Render::Detail
