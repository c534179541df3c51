#include "screens/lobby/LobbyArt.h"

#include "platform/engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Com::Ombrix::View::Intro::LobbyArt {

namespace {

using Engine::Color;

constexpr Color Clear = Color::Clear();
constexpr Color Gold{1, 0.8f, 0.25f, 1};
constexpr Color Steel{0.8f, 0.82f, 0.86f, 1};
constexpr Color ChipRed{0.78f, 0.12f, 0.16f, 1};
constexpr Color ChipDark{0.55f, 0.07f, 0.1f, 1};

// A picture of `width` × `height` pixels whose colour at each pixel centre `paint` gives, in pixels
// from the top left.
Engine::Gui::SpritePtr Painted(const std::string& name, int width, int height,
                               const std::function<Color(float, float)>& paint, float border = 0) {
    auto texture = std::make_shared<Engine::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, paint(x + 0.5f, y + 0.5f));
    return std::make_shared<Engine::Gui::Sprite>(name,
                                                 Engine::Vector2{static_cast<float>(width), static_cast<float>(height)},
                                                 100.f, texture, Engine::Gui::SpriteBorder{border, border, border, border});
}

// How much of a pixel lies inside an edge that is `distance` away (negative: inside), so edges are smooth.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to a rectangle of half size (hw, hh) centred at (cx, cy) with corners of radius r.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color WithCover(Color c, float cover) { return {c.r, c.g, c.b, c.a * cover}; }

constexpr int PanelSide = 48;
constexpr float PanelRadius = 16;

Engine::Gui::SpritePtr PanelOf(const std::string& name, Color color) {
    return Painted(
        name, PanelSide, PanelSide,
        [color](float x, float y) { return WithCover(color, Cover(RoundedBox(x, y, 24, 24, 24, 24, PanelRadius))); },
        PanelRadius);
}

} // namespace

Engine::Gui::SpritePtr RoundedPanel() {
    static const Engine::Gui::SpritePtr sprite = PanelOf("lobby_panel", Color::White());
    return sprite;
}

Engine::Gui::SpritePtr ButtonFace(bool warning) {
    static const Engine::Gui::SpritePtr warns = PanelOf("button_warning", {0.88f, 0.33f, 0.2f, 1});
    static const Engine::Gui::SpritePtr plain = PanelOf("button_normal", {0.2f, 0.45f, 0.85f, 1});
    return warning ? warns : plain;
}

Engine::Gui::SpritePtr RoundedFrame() {
    static const Engine::Gui::SpritePtr sprite = Painted(
        "lobby_frame", PanelSide, PanelSide,
        [](float x, float y) {
            const float d = RoundedBox(x, y, 24, 24, 24, 24, PanelRadius);
            return WithCover(Color::White(), Cover(d) - Cover(d + 4));
        },
        PanelRadius);
    return sprite;
}

Engine::Gui::SpritePtr Chip() {
    static const Engine::Gui::SpritePtr sprite = Painted("lobby_chip", 96, 96, [](float x, float y) {
        const float r = std::hypot(x - 48, y - 48);
        if (r > 47) return WithCover(ChipRed, Cover(r - 47));
        if (r > 36) {
            // Six white inlays round the edge.
            const float turn = std::atan2(y - 48, x - 48) / (2 * 3.14159265f) + 0.5f;
            return std::fmod(turn * 6, 1.0f) < 0.4f ? Color::White() : ChipRed;
        }
        if (r > 31) return ChipDark;
        if (r > 27) return Color::White();
        return ChipRed;
    });
    return sprite;
}

namespace {

Color PadlockAt(bool open, float x, float y) {
    const float body = RoundedBox(x, y, 24, 34, 15, 11, 3);
    if (body <= 0.5f) {
        const bool keyhole = std::hypot(x - 24, y - 31) <= 3 || (std::abs(x - 24) <= 1.5f && y >= 31 && y <= 38);
        return keyhole ? Color{0.35f, 0.25f, 0.05f, 1} : WithCover(Gold, Cover(body));
    }
    // The shackle: a half ring and its legs, raised and free on the right when open.
    const float lift = open ? 7.0f : 0.0f, cy = 16 - lift;
    const float ring = std::abs(std::hypot(x - 24, y - cy) - 9) - 2.5f;
    if (y <= cy && ring <= 0.5f) return WithCover(Steel, Cover(ring));
    const bool left = std::abs(x - 15) <= 2.5f && y > cy && y < 23;
    const bool right = std::abs(x - 33) <= 2.5f && y > cy && y < (open ? cy + 3 : 23.0f);
    return left || right ? Steel : Clear;
}

} // namespace

Engine::Gui::SpritePtr Padlock(bool open) {
    static const Engine::Gui::SpritePtr closed =
        Painted("time_lock_close", 48, 48, [](float x, float y) { return PadlockAt(false, x, y); });
    static const Engine::Gui::SpritePtr opened =
        Painted("time_lock_open", 48, 48, [](float x, float y) { return PadlockAt(true, x, y); });
    return open ? opened : closed;
}

Engine::Gui::SpritePtr TableLock(bool isPublic) {
    static const Engine::Gui::SpritePtr shut =
        Painted("table_private", 48, 48, [](float x, float y) { return PadlockAt(false, x, y); });
    static const Engine::Gui::SpritePtr open =
        Painted("table_public", 48, 48, [](float x, float y) { return PadlockAt(true, x, y); });
    return isPublic ? open : shut;
}

Engine::Gui::SpritePtr Dot(bool selected) {
    static const Engine::Gui::SpritePtr faint = Painted("lobby_dot", 24, 24, [](float x, float y) {
        return WithCover({1, 1, 1, 0.45f}, Cover(std::hypot(x - 12, y - 12) - 10));
    });
    static const Engine::Gui::SpritePtr gold = Painted("lobby_dot_selected", 24, 24, [](float x, float y) {
        return WithCover(Gold, Cover(std::hypot(x - 12, y - 12) - 10));
    });
    return selected ? gold : faint;
}

} // namespace Com::Ombrix::View::Intro::LobbyArt
