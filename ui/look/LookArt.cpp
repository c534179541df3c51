/*
 * Computes the client's small pictures pixel by pixel and hands them out as shared sprites. Each
 * picture is a function from a pixel to a colour, run by Painted: it measures signed distances to
 * simple shapes (negative inside), joins shapes with min and cuts them with max, turns distance
 * into edge alpha with Cover and stacks layers with Over, bottom first. Finished sprites stay in
 * function-local statics, so later calls return the same one. In all of the painters y grows
 * downwards.
 */
#include "ui/look/LookArt.h"

#include "ui/look/Painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Com::Ombrix::View::Look {

namespace {

using Engine::Color;

constexpr Color Clear = Color::Clear();
constexpr Color White = Color::White();
constexpr Color Blue{0.2f, 0.45f, 0.85f, 1};
constexpr Color Gold{1, 0.8f, 0.25f, 1};
constexpr Color GoldDark{0.75f, 0.52f, 0.08f, 1};
constexpr Color Silver{0.75f, 0.77f, 0.8f, 1};
constexpr Color Bronze{0.72f, 0.45f, 0.2f, 1};
constexpr Color ChipRed{0.78f, 0.12f, 0.16f, 1};
constexpr Color ChipDark{0.55f, 0.07f, 0.1f, 1};
constexpr float Pi = 3.14159265f;

// PanelOf and Frame write half of this side as a plain 24, so they must change along with it.
// Corners of 10 leave 28 pixels in the middle to stretch.
constexpr int PanelSide = 48;
constexpr float PanelRadius = 10;

Color ToneColor(Tone tone) {
    switch (tone) {
    case Tone::Warning: return {0.88f, 0.33f, 0.2f, 1};
    case Tone::Confirm: return {0.2f, 0.68f, 0.35f, 1};
    case Tone::Muted: return {0.55f, 0.58f, 0.64f, 1};
    case Tone::Plain: break;
    }
    return Blue;
}

// Buttons round their corners less than panels: a small button stays a box, not a pill.
constexpr float ButtonRadius = 8;

// The radius is also the slicing border, so the whole curve lies in the corners that do not
// stretch; with a smaller border, part of it would be drawn out.
Engine::Gui::SpritePtr PanelOf(const std::string& name, Color color, float radius = PanelRadius) {
    return Painted(
        name, PanelSide, PanelSide,
        [color, radius](float x, float y) { return WithCover(color, Cover(RoundedBox(x, y, 24, 24, 24, 24, radius))); },
        radius);
}

// A round face of `side` pixels in `ground`, with `symbol` (a signed distance) in white over it.
template <class Shape> Engine::Gui::SpritePtr OnDisc(const std::string& name, int side, Color ground, Shape symbol) {
    const float c = static_cast<float>(side) / 2;
    return Painted(name, side, side, [=](float x, float y) {
        // The radius is c - 1, which leaves a pixel round the disc for its soft edge: 31 when the
        // side is 64.
        const Color disc = WithCover(ground, Cover(std::hypot(x - c, y - c) - (c - 1)));
        return Over(disc, WithCover(White, Cover(symbol(x, y, c))));
    });
}

// A white symbol alone on a clear ground, `side` pixels.
template <class Shape> Engine::Gui::SpritePtr Symbol(const std::string& name, int side, Shape symbol) {
    const float c = static_cast<float>(side) / 2;
    return Painted(name, side, side, [=](float x, float y) { return WithCover(White, Cover(symbol(x, y, c))); });
}

float Bar(float x, float y, float c, bool vertical) {
    return vertical ? RoundedBox(x, y, c, c, c * 0.14f, c * 0.62f, c * 0.1f)
                    : RoundedBox(x, y, c, c, c * 0.62f, c * 0.14f, c * 0.1f);
}

// Signed distance to a star of five points round (cx, cy): the radius swings between the points
// and the notches between them.
float StarShape(float x, float y, float cx, float cy, float outer, float inner) {
    // With x first and y turned round, the angle is 0 straight up and grows clockwise, which puts
    // one point at the top.
    const float angle = std::atan2(x - cx, cy - y);
    const float sector = 2 * Pi / 5;
    // 0 on a point, 1 in a notch. The added full turn keeps fmod's argument positive, as atan2
    // goes down to -Pi. Straight up gives 0 and the outer radius, 36 degrees on gives 1 and the
    // inner one; at 18 degrees a star of 17 and 7.5 reaches 12.25.
    const float within = std::abs(std::fmod(angle + 2 * Pi + sector / 2, sector) - sector / 2) / (sector / 2);
    return std::hypot(x - cx, y - cy) - (outer + (inner - outer) * within);
}

// Signed distance to a triangle pointing right: its upright base at `baseX`, `half` high each side of
// `cy`, and its tip at `tipX`.
float Pointer(float x, float y, float baseX, float tipX, float cy, float half) {
    const float k = half / (tipX - baseX);
    // The max keeps what lies right of the base and between the two slanted edges. Dividing by
    // hypot(1, k) turns the vertical gap to a slanted edge into the distance square to it. The tip
    // must lie right of the base.
    return std::max(baseX - x, (std::abs(y - cy) - (tipX - x) * k) / std::hypot(1.0f, k));
}

Color Shaded(Color color, float by) { return {color.r * by, color.g * by, color.b * by, color.a}; }

// A disc of `metal` with a rim and a star struck in it, hung from a red ribbon.
Engine::Gui::SpritePtr MedalOf(const std::string& name, Color metal) {
    return Painted(name, 96, 96, [metal](float x, float y) {
        constexpr Color Ribbon{0.8f, 0.18f, 0.22f, 1};
        const float ribbon = std::min(Segment(x, y, 30, 0, 42, 40, 8), Segment(x, y, 66, 0, 54, 40, 8));
        const float disc = std::hypot(x - 48, y - 60) - 33;
        // A ring 3 pixels wide whose middle runs 4 pixels inside the disc's edge, from radius 27.5
        // to 30.5.
        const float rim = std::abs(disc + 4) - 1.5f;
        const float star = StarShape(x, y, 48, 61, 17, 7.5f);
        Color c = WithCover(Ribbon, Cover(ribbon));
        c = Over(c, WithCover(metal, Cover(disc)));
        c = Over(c, WithCover(Shaded(metal, 0.75f), Cover(rim)));
        return Over(c, WithCover(Shaded(metal, 0.65f), Cover(star)));
    });
}

// A chip of the game's stake seen from above, 96 pixels across.
Color ChipAt(float x, float y) {
    const float r = std::hypot(x - 48, y - 48);
    // The tests go from the edge inwards and each one returns, so a ring needs just its inner
    // radius; another order would swallow rings.
    if (r > 47) return WithCover(ChipRed, Cover(r - 47));
    if (r > 36) {
        // Six white inlays round the edge.
        const float turn = std::atan2(y - 48, x - 48) / (2 * Pi) + 0.5f;
        // The turn runs from 0 to 1, so times 6 it cuts the edge into parts of 60 degrees, and the
        // first 0.4 of each, 24 degrees, is white.
        return std::fmod(turn * 6, 1.0f) < 0.4f ? White : ChipRed;
    }
    if (r > 31) return ChipDark;
    if (r > 27) return White;
    return ChipRed;
}

// Chips stacked edge on, each a flattened disc with white inlays on its rim, a gold one on top.
Color ChipPackAt(float x, float y) {
    Color c = Clear;
    // The bottom chip comes first, then up through y 76, 62, 48 and 34, so each chip covers part
    // of the one below.
    for (int i = 0; i < 4; ++i) {
        const float cy = 76 - 14.0f * static_cast<float>(i);
        const float side = std::max(std::abs(x - 48) - 40, std::abs(y - cy - 4) - 6);
        // An ellipse measured in its own half axes and scaled back by the shorter, 11. This is
        // exact straight above and below the centre and approximate towards the sides.
        const float top = (std::hypot((x - 48) / 40, (y - cy) / 11) - 1) * 11;
        // The inlays repeat every 10 pixels out from the middle, alike on both sides: white up to
        // 1.5 pixels, then from 7.5 to 11.5.
        const bool inlay = std::fmod(std::abs(x - 48) / 10 + 0.25f, 1.0f) < 0.4f;
        c = Over(c, WithCover(inlay ? White : ChipDark, Cover(side)));
        c = Over(c, WithCover(i == 3 ? Gold : ChipRed, Cover(top)));
    }
    // The 34 is the top chip's height from the loop, 76 - 3 * 14, so another count or spacing of
    // chips must move this ring too.
    return Over(c, WithCover(GoldDark, Cover(std::abs(std::hypot((x - 48) / 24, (y - 34) / 6.5f) - 1) * 6.5f - 1)));
}

} // namespace

Engine::Gui::SpritePtr Panel() {
    static const Engine::Gui::SpritePtr sprite = PanelOf("look_panel", White);
    return sprite;
}

Engine::Gui::SpritePtr ButtonShape() {
    static const Engine::Gui::SpritePtr sprite = PanelOf("look_button", White, ButtonRadius);
    return sprite;
}

Engine::Gui::SpritePtr Frame() {
    static const Engine::Gui::SpritePtr sprite = Painted(
        "look_frame", PanelSide, PanelSide,
        [](float x, float y) {
            const float d = RoundedBox(x, y, 24, 24, 24, 24, PanelRadius);
            // Taking away the cover of the same shape 4 pixels further in leaves the rim: 1 pixel
            // inside the edge gives 1 - 0, 6 pixels inside gives 1 - 1.
            return WithCover(White, Cover(d) - Cover(d + 4));
        },
        PanelRadius);
    return sprite;
}

Engine::Gui::SpritePtr ButtonFace(Tone tone) {
    // Indexed by the enum's value, so the entries must keep the order of Tone and a new Tone needs
    // an entry here. The first call paints all four.
    static const std::array<Engine::Gui::SpritePtr, 4> faces = {
        PanelOf("button_normal", ToneColor(Tone::Plain)), PanelOf("button_warning", ToneColor(Tone::Warning)),
        PanelOf("button_confirm", ToneColor(Tone::Confirm)), PanelOf("button_muted", ToneColor(Tone::Muted))};
    return faces[static_cast<std::size_t>(tone)];
}

Engine::Gui::SpritePtr CloseCross() {
    static const Engine::Gui::SpritePtr sprite = OnDisc("close_cross", 64, Blue, [](float x, float y, float c) {
        const float arm = c * 0.42f, half = c * 0.11f;
        return std::min(Segment(x, y, c - arm, c - arm, c + arm, c + arm, half),
                        Segment(x, y, c - arm, c + arm, c + arm, c - arm, half));
    });
    return sprite;
}

Engine::Gui::SpritePtr MinusIcon() {
    static const Engine::Gui::SpritePtr sprite =
        Symbol("icon_minus", 48, [](float x, float y, float c) { return Bar(x, y, c, false); });
    return sprite;
}

Engine::Gui::SpritePtr PlusIcon() {
    static const Engine::Gui::SpritePtr sprite = Symbol(
        "icon_plus", 48, [](float x, float y, float c) { return std::min(Bar(x, y, c, false), Bar(x, y, c, true)); });
    return sprite;
}

Engine::Gui::SpritePtr SpinIcon() {
    static const Engine::Gui::SpritePtr sprite = Symbol("icon_spin", 64, [](float x, float y, float c) {
        // Three quarters of a ring, opened at the top right, an arrow head at its open end turning
        // clockwise, and a play mark inside.
        const float radius = c * 0.78f;
        const float ring = std::abs(std::hypot(x - c, y - c) - radius) - c * 0.09f;
        // This is the upper right quarter. There the ring's distance is replaced by 1000, far
        // outside, which takes it out of the min.
        const bool open = x > c && y < c;
        const float head = Pointer(x, y, c - c * 0.1f, c + c * 0.3f, c - radius, c * 0.26f);
        const float play = Pointer(x, y, c - c * 0.2f, c + c * 0.32f, c, c * 0.3f);
        return std::min({open ? 1e3f : ring, head, play});
    });
    return sprite;
}

Engine::Gui::SpritePtr SwitchFace(bool on) {
    static const Engine::Gui::SpritePtr lit = PanelOf("switch_on", ToneColor(Tone::Confirm));
    static const Engine::Gui::SpritePtr dark = PanelOf("switch_off", ToneColor(Tone::Muted));
    return on ? lit : dark;
}

Engine::Gui::SpritePtr DefaultAvatar() {
    static const Engine::Gui::SpritePtr sprite = Painted("look_avatar", 96, 96, [](float x, float y) {
        constexpr Color Ground{0.33f, 0.4f, 0.56f, 1};
        constexpr Color Figure{0.78f, 0.82f, 0.9f, 1};
        const float tile = RoundedBox(x, y, 48, 48, 48, 48, 18);
        if (tile > 0.5f) return Clear;
        const float head = std::hypot(x - 48, y - 38) - 17;
        const float sx = (x - 48) / 32, sy = (y - 94) / 32;
        // A circle of radius 32 centred at y 94, so its upper part shows from y 62. The head ends
        // at y 55, which leaves ground between them.
        const float shoulders = (std::sqrt(sx * sx + sy * sy) - 1) * 32;
        const Color figure = WithCover(Figure, Cover(std::min(head, shoulders)));
        // The tile's cover comes last, over an opaque ground, so the same rounded edge cuts the
        // shoulders too.
        return WithCover(Over(Ground, figure), Cover(tile));
    });
    return sprite;
}

Engine::Gui::SpritePtr Medal(int tier) {
    static constexpr std::array<Color, 6> Metals = {Bronze, Silver, Gold, Color{0.55f, 0.85f, 0.9f, 1},
                                                    Color{0.35f, 0.75f, 1, 1}, Color{0.7f, 0.45f, 0.95f, 1}};
    // Filled one medal at a time as tiers are asked for. The filling takes no lock, so calls must
    // not run on two threads at once.
    static std::array<Engine::Gui::SpritePtr, Metals.size()> made;
    // Tier -1 becomes 0, and tier 9 becomes 5, named league_medal_6.
    const std::size_t at = static_cast<std::size_t>(std::clamp(tier, 0, static_cast<int>(Metals.size()) - 1));
    if (!made[at]) made[at] = MedalOf("league_medal_" + std::to_string(at + 1), Metals[at]);
    return made[at];
}

Engine::Gui::SpritePtr PlaceMedal(int place) {
    static constexpr std::array<Color, 4> Metals = {Gold, Silver, Bronze, Color{0.55f, 0.57f, 0.62f, 1}};
    static std::array<Engine::Gui::SpritePtr, Metals.size()> made;
    const std::size_t at = static_cast<std::size_t>(std::clamp(place, 0, static_cast<int>(Metals.size()) - 1));
    if (!made[at]) made[at] = MedalOf("place_medal_" + std::to_string(at + 1), Metals[at]);
    return made[at];
}

Engine::Gui::SpritePtr Star(bool earned) {
    // The centre lies a pixel below the middle, as the lower points reach just 18.6 down where the
    // top one reaches 23 up. The grey star must keep the same shape to swap in place.
    static const Engine::Gui::SpritePtr gold = Painted("star_on", 48, 48, [](float x, float y) {
        return WithCover(Gold, Cover(StarShape(x, y, 24, 25, 23, 10)));
    });
    static const Engine::Gui::SpritePtr grey = Painted("star_off", 48, 48, [](float x, float y) {
        return WithCover({0.6f, 0.62f, 0.66f, 0.8f}, Cover(StarShape(x, y, 24, 25, 23, 10)));
    });
    return earned ? gold : grey;
}

Engine::Gui::SpritePtr Badge() {
    static const Engine::Gui::SpritePtr sprite = Painted("look_badge", 48, 48, [](float x, float y) {
        const float d = std::hypot(x - 24, y - 24);
        return Over(WithCover(White, Cover(d - 23)), WithCover({0.9f, 0.15f, 0.15f, 1}, Cover(d - 20)));
    });
    return sprite;
}

Engine::Gui::SpritePtr Chip() {
    static const Engine::Gui::SpritePtr sprite = Painted("lobby_chip", 96, 96, ChipAt);
    return sprite;
}

Engine::Gui::SpritePtr Ruby() {
    static const Engine::Gui::SpritePtr sprite = Painted("look_ruby", 64, 64, [](float x, float y) {
        // A table cut: a flat crown over a point, the crown lighter than the pavilion.
        const float dx = std::abs(x - 32);
        // The half width grows from 14 at y 18 by 1.2 a pixel to 26 at y 28, where the pavilion
        // starts with the same 26 and narrows to 0 at y 56.
        const float crown = std::max({18 - y, y - 28, dx - (14 + (y - 18) * 1.2f)});
        const float pavilion = std::max(28 - y, dx - (26 - (y - 28) * 26 / 28));
        if (crown <= 0.5f) return WithCover({0.95f, 0.35f, 0.45f, 1}, Cover(crown));
        return WithCover({0.75f, 0.08f, 0.2f, 1}, Cover(pavilion));
    });
    return sprite;
}

Engine::Gui::SpritePtr PiggyBank() {
    static const Engine::Gui::SpritePtr sprite = Painted("look_piggy", 96, 96, [](float x, float y) {
        constexpr Color Pink{0.98f, 0.62f, 0.72f, 1};
        constexpr Color Dark{0.8f, 0.38f, 0.5f, 1};
        const float body = (std::hypot((x - 46) / 36, (y - 54) / 27) - 1) * 27;
        const float snout = std::hypot((x - 84) / 8, (y - 54) / 10) * 8 - 8;
        const float ear = std::max(Segment(x, y, 30, 22, 38, 34, 7), 14 - y);
        const float legs = std::min(RoundedBox(x, y, 28, 80, 6, 10, 3), RoundedBox(x, y, 62, 80, 6, 10, 3));
        const float slot = RoundedBox(x, y, 46, 30, 10, 2.5f, 2);
        const float eye = std::hypot(x - 68, y - 44) - 3.5f;
        // The legs go first so that the body hides their tops. The snout then covers the body's
        // right end, and the slot and the eye, sharing one colour, go on last.
        Color c = WithCover(Dark, Cover(legs));
        c = Over(c, WithCover(Pink, Cover(std::min({body, ear}))));
        c = Over(c, WithCover(Dark, Cover(snout)));
        c = Over(c, WithCover({0.3f, 0.12f, 0.18f, 1}, Cover(std::min(slot, eye))));
        return c;
    });
    return sprite;
}

Engine::Gui::SpritePtr ChipPack() {
    static const Engine::Gui::SpritePtr sprite = Painted("look_chip_pack", 96, 96, ChipPackAt);
    return sprite;
}

Engine::Gui::SpritePtr FreeChips(bool special) {
    // The same painters as in Chip and ChipPack, but separate sprites with names of their own.
    static const Engine::Gui::SpritePtr one = Painted("totem_normal", 96, 96, ChipAt);
    static const Engine::Gui::SpritePtr stack = Painted("totem_special", 96, 96, ChipPackAt);
    return special ? stack : one;
}

} // namespace Com::Ombrix::View::Look
