#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/Sprite.h"

#include <functional>
#include <string>

// How the client's pictures are made without art: each pixel's colour computed in code, with edges
// smoothed by how much of the pixel a shape covers.
namespace Com::Ombrix::View::Look {

// A picture of `width` × `height` pixels whose colour at each pixel centre `paint` gives, in pixels
// from the top left; `border` pixels on every side keep their size when the picture is sliced.
Engine::Gui::SpritePtr Painted(const std::string& name, int width, int height,
                               const std::function<Engine::Color(float, float)>& paint, float border = 0);

// How much of a pixel lies inside an edge that is `distance` away (negative: inside).
float Cover(float distance);

// Signed distance to a rectangle of half size (hw, hh) centred at (cx, cy) with corners of radius r.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r);

// Signed distance to the segment from (ax, ay) to (bx, by) drawn `half` thick on each side.
float Segment(float x, float y, float ax, float ay, float bx, float by, float half);

Engine::Color WithCover(Engine::Color color, float cover);

// `top` laid over `under` by its alpha.
Engine::Color Over(Engine::Color under, Engine::Color top);

} // namespace Com::Ombrix::View::Look
