#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace World {

// A picture drawn from a few filled shapes, smoothed at their edges. Shapes are placed in design
// units: the origin at the picture's centre, y downwards, and the shorter side running from -50 to
// 50, so that a drawing keeps its proportions at any size and a tall picture has room above and
// below. Each shape is laid over what is drawn already.
class PictureCanvas {
public:
    PictureCanvas(int width, int height);

    // Half the picture's width and height in design units: at least 50 each.
    Engine::Vector2 Extent() const { return _extent; }

    // Later shapes are drawn `scale` times their size with their origin at `offset`, so that one
    // drawing can be placed small within another; Place({0, 0}, 1) puts them back as given.
    void Place(Engine::Vector2 offset, float scale);
    // Later shapes show only inside this disc (in design units, as placed now), until Unclip.
    void ClipToDisc(Engine::Vector2 centre, float radius);
    void Unclip() { _clip.reset(); }

    // The whole picture, wherever shapes are placed.
    void Fill(Engine::Color color);
    void Disc(Engine::Vector2 centre, float radius, Engine::Color color);
    void Ellipse(Engine::Vector2 centre, Engine::Vector2 radii, Engine::Color color);
    // The band between two radii, from one angle to the other (radians, clockwise from the right,
    // as y runs downwards).
    void Arc(Engine::Vector2 centre, float inner, float outer, float from, float to, Engine::Color color);
    void Box(Engine::Vector2 min, Engine::Vector2 max, Engine::Color color, float corner = 0);
    // A thick segment with round ends.
    void Line(Engine::Vector2 from, Engine::Vector2 to, float width, Engine::Color color);
    // Inside by the even-odd rule, so a polygon may be concave.
    void Polygon(std::span<const Engine::Vector2> points, Engine::Color color);

    std::vector<std::uint8_t> EncodeToPNG() const { return _texture.EncodeToPNG(); }

private:
    struct Clip {
        Engine::Vector2 centre;
        float radius;
    };

    template <typename Inside>
    void Shape(Engine::Vector2 min, Engine::Vector2 max, Engine::Color color, const Inside& inside);
    void Blend(int x, int y, Engine::Color color, float coverage);

    Engine::Texture _texture;
    float _scale;  // pixels per design unit
    Engine::Vector2 _extent;
    std::optional<Clip> _clip;
    Engine::Vector2 _offset;
    float _placeScale = 1;
};

} // namespace World
