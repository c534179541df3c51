/*
 * Supplies the lobby's small pictures. Padlocks and page dots are computed here point by point
 * from distance formulas, while panel, frame, button face and chip come from the shared look art.
 * A painted sprite is kept in a function's static variable, so it is drawn on first use and the
 * same one is handed out afterwards.
 */
#include "screens/lobby/LobbyArt.h"

#include "ui/look/LookArt.h"
#include "ui/look/Painting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Com::Ombrix::View::Intro::LobbyArt {

namespace {

using Engine::Color;
using Look::Cover;
using Look::Painted;
using Look::RoundedBox;
using Look::WithCover;

constexpr Color Clear = Color::Clear();
constexpr Color Gold{1, 0.8f, 0.25f, 1};
constexpr Color Steel{0.8f, 0.82f, 0.86f, 1};

} // namespace

Engine::Gui::SpritePtr RoundedPanel() { return Look::Panel(); }

Engine::Gui::SpritePtr ButtonFace(bool warning) { return Look::ButtonFace(warning ? Look::Tone::Warning : Look::Tone::Plain); }

Engine::Gui::SpritePtr RoundedFrame() { return Look::Frame(); }

Engine::Gui::SpritePtr Chip() { return Look::Chip(); }

namespace {

// Gives the colour of one point, with y growing downwards. The body is tested first and so hides
// whatever of the shackle would overlap it.
Color PadlockAt(bool open, float x, float y) {
    const float body = RoundedBox(x, y, 24, 34, 15, 11, 3);
    if (body <= 0.5f) {
        const bool keyhole = std::hypot(x - 24, y - 31) <= 3 || (std::abs(x - 24) <= 1.5f && y >= 31 && y <= 38);
        return keyhole ? Color{0.35f, 0.25f, 0.05f, 1} : WithCover(Gold, Cover(body));
    }
    // The shackle: a half ring and its legs, raised and free on the right when open.
    const float lift = open ? 7.0f : 0.0f, cy = 16 - lift;
    // Distance to a ring of radius 9 and thickness 5: at x 24 and y 4, closed, it is 12 - 9 - 2.5
    // = 0.5, the last point still painted.
    const float ring = std::abs(std::hypot(x - 24, y - cy) - 9) - 2.5f;
    if (y <= cy && ring <= 0.5f) return WithCover(Steel, Cover(ring));
    const bool left = std::abs(x - 15) <= 2.5f && y > cy && y < 23;
    // The legs stand at 24 plus and minus 9. Closed, both run from 16 to 23, where the body
    // starts; open, the right one stops at 12 and leaves a gap.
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
        // A radius of 10 in a 24 wide square leaves 2 units around the dot for its soft edge.
        return WithCover({1, 1, 1, 0.45f}, Cover(std::hypot(x - 12, y - 12) - 10));
    });
    static const Engine::Gui::SpritePtr gold = Painted("lobby_dot_selected", 24, 24, [](float x, float y) {
        return WithCover(Gold, Cover(std::hypot(x - 12, y - 12) - 10));
    });
    return selected ? gold : faint;
}

} // namespace Com::Ombrix::View::Intro::LobbyArt
