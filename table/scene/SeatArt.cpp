/*
 * Paints the table's symbols in code, as sprites that need no image files. Each symbol function
 * gives Painted a lambda that turns a point into a colour; its tests run in order and the first
 * match decides, so shapes tested earlier lie on top. In these coordinates y grows downward. The
 * result sits in a function-local static: it is painted at the first call and shared by all later
 * callers, so changing a returned sprite would change it everywhere.
 */
#include "table/scene/SeatArt.h"

#include "ui/core/DrawnShapes.h"

#include "platform/engine/Texture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Com::Ombrix::View::Prefab::SeatArt {

namespace {

using ::Com::Ombrix::View::Shapes::Distance;

using Engine::Color;

constexpr Color Clear = Color::Clear();


} // namespace

Engine::Gui::SpritePtr Painted(const std::string& name, int size, const std::function<Color(float, float)>& paint) {
    auto texture = std::make_shared<Engine::Texture>(size, size);
    // Samples at pixel centres: a size of 64 gives 0.5 to 63.5, which lies evenly around the
    // middle, 32.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, paint(x + 0.5f, y + 0.5f));
    const auto side = static_cast<float>(size);
    return std::make_shared<Engine::Gui::Sprite>(name, Engine::Vector2{side, side}, 100.f, texture);
}

Engine::Gui::SpritePtr DefaultAvatar() {
    static const Engine::Gui::SpritePtr sprite = Painted("avatar_default", 64, [](float x, float y) {
        if (Distance(x, y, 32, 32) > 32) return Clear;
        constexpr Color Figure{0.74f, 0.78f, 0.86f, 1};
        const bool head = Distance(x, y, 32, 25) <= 11;
        // An ellipse around (32, 60), 22 wide and 20 high to each side. Its top at y 40 leaves a
        // gap of 4 under the head, which ends at 36, and the disc test above trims its sides.
        const float sx = (x - 32) / 22, sy = (y - 60) / 20;
        const bool shoulders = sx * sx + sy * sy <= 1;
        return head || shoulders ? Figure : Color{0.36f, 0.42f, 0.55f, 1};
    });
    return sprite;
}

Engine::Gui::SpritePtr ClockRing() {
    static const Engine::Gui::SpritePtr sprite = Painted("clock_ring", 128, [](float x, float y) {
        const float d = Distance(x, y, 64, 64);
        // A band 12 pixels wide along the edge, white so that the image's own colour can tint it.
        return d <= 64 && d >= 52 ? Color::White() : Clear;
    });
    return sprite;
}

Engine::Gui::SpritePtr InviteSymbol() {
    static const Engine::Gui::SpritePtr sprite = Painted("invite_plus", 48, [](float x, float y) {
        if (Distance(x, y, 24, 24) > 24) return Clear;
        // Two crossing bars, each 8 thick and 28 long, from 10 to 38.
        const bool bar = (std::abs(x - 24) <= 4 && std::abs(y - 24) <= 14) || (std::abs(y - 24) <= 4 && std::abs(x - 24) <= 14);
        return bar ? Color::White() : Color{0.2f, 0.45f, 0.85f, 1};
    });
    return sprite;
}

Engine::Gui::SpritePtr SurpriseSymbol() {
    static const Engine::Gui::SpritePtr sprite = Painted("surprise_gift", 32, [](float x, float y) {
        constexpr Color Ribbon{1, 0.84f, 0.3f, 1};
        // Tested before the box because the loops reach down to y 11, one pixel past the lid at
        // 10.
        const bool bow = Distance(x, y, 12, 7) <= 4 || Distance(x, y, 20, 7) <= 4;
        if (bow) return Ribbon;
        if (x < 3 || x > 29 || y < 10 || y > 30) return Clear;
        if (std::abs(x - 16) <= 2.5f || std::abs(y - 16) <= 2) return Ribbon;
        return Color{0.85f, 0.2f, 0.3f, 1};
    });
    return sprite;
}

Engine::Gui::SpritePtr ChatSymbol() {
    static const Engine::Gui::SpritePtr sprite = Painted("chat_bubble", 48, [](float x, float y) {
        if (Distance(x, y, 24, 24) > 24) return Clear;
        // An oval with a tail at its lower left, three dots of text in it.
        const float ex = (x - 24) / 15, ey = (y - 21) / 10.5f;
        const bool oval = ex * ex + ey * ey <= 1;
        // The left edge slants from x 13 at y 27 to x 22 at y 37, where it meets the straight
        // right edge in a point.
        const bool tail = y >= 27 && y <= 37 && x >= 13 && x <= 22 && (x - 13) >= (y - 27) * 0.9f;
        const bool dot = Distance(x, y, 17, 21) <= 2.5f || Distance(x, y, 24, 21) <= 2.5f || Distance(x, y, 31, 21) <= 2.5f;
        if ((oval || tail) && !dot) return Color::White();
        return Color{0.2f, 0.62f, 0.42f, 1};
    });
    return sprite;
}

Engine::Gui::SpritePtr ExitSymbol() {
    static const Engine::Gui::SpritePtr sprite = Painted("exit_door", 48, [](float x, float y) {
        if (Distance(x, y, 24, 24) > 24) return Clear;
        // The opening runs to the same y 37 as the frame, so the door has no sill.
        constexpr Color Door{0.85f, 0.25f, 0.25f, 1};
        // The frame of the door on the left, its opening dark, and an arrow pointing out to the right.
        const bool frame = x >= 11 && x <= 25 && y >= 11 && y <= 37 && !(x >= 14 && x <= 22 && y >= 14 && y <= 37);
        const bool shaft = x >= 18 && x <= 31 && std::abs(y - 24) <= 2.5f;
        // Narrows from 7.2 to each side at x 30 to a tip at x 39.
        const bool head = x >= 30 && x <= 39 && std::abs(y - 24) <= (39 - x) * 0.8f;
        if (frame || shaft || head) return Color::White();
        return Door;
    });
    return sprite;
}

Engine::Gui::SpritePtr CloseSymbol() {
    static const Engine::Gui::SpritePtr sprite = Painted("close_cross", 48, [](float x, float y) {
        if (Distance(x, y, 24, 24) > 24) return Clear;
        // Two bars across the disc's middle, kept inside its edge.
        const float u = x - 24, v = y - 24;
        const bool within = std::abs(u) <= 11 && std::abs(v) <= 11;
        // The two diagonals; the limit of 11 cuts their ends square.
        const bool bar = std::abs(u - v) <= 4.5f || std::abs(u + v) <= 4.5f;
        return within && bar ? Color::White() : Color{0.36f, 0.4f, 0.5f, 1};
    });
    return sprite;
}

} // namespace Com::Ombrix::View::Prefab::SeatArt
