/*
 * Turns a picture's name into shapes on a canvas. Draw cuts the name to its stem, splits that at
 * the dashes and looks the first word up in Drawings; later words supply a number, a style or a
 * colour, and an unknown first word ends in Neutral. With overlays the table is bypassed, and the
 * outfit's items are stacked through Slots instead. Shapes are laid out around the origin, roughly
 * 50 units each way, with y growing downwards. The canvas is shared state: code that sets a
 * placement or a clip puts it back before returning, because the next shape would inherit it.
 */
#include "world/PictureArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace World {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr float Pi = std::numbers::pi_v<float>;

using Words = std::vector<std::string>;

// Splits 0xRRGGBB into channels from 0 to 1: 0xe0b020 gives 224/255, 176/255 and 32/255, about
// 0.88, 0.69 and 0.13. Bits above the lower 24 are ignored, so transparency has to come through
// `alpha`.
constexpr Color Rgb(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, alpha};
}

// Below 1 the factor scales towards black; above 1 its excess is the share of the way to white. A
// channel of 0.6 becomes 0.3 at 0.5 and 0.8 at 1.5. At 1 nothing changes, at 2 the result is
// white, and beyond 2 channels would pass 1. Alpha is kept.
Color Shade(Color color, float factor) {
    const auto channel = [factor](float value) {
        return factor < 1 ? value * factor : value + (1 - value) * (factor - 1);
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

constexpr Color Ink = Rgb(0x2b2b2b);
constexpr Color Gold = Rgb(0xe0b020);
// Entries are picked by a hash modulo the size, so reordering, adding or removing one recolours
// existing avatars and items.
constexpr std::array Palette{Rgb(0x4e79a7), Rgb(0xf28e2b), Rgb(0xe15759), Rgb(0x76b7b2),
                             Rgb(0x59a14f), Rgb(0xedc948), Rgb(0xb07aa1), Rgb(0xff9da7)};

// FNV-1a: the same name gets the same colours on every run.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // The multiplication is meant to wrap, which unsigned arithmetic defines. Without the cast, a
    // byte above 0x7f would be sign-extended where char is signed, and the hash would differ
    // between platforms.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// "rose" of "surprise/rose.png".
std::string Stem(std::string_view name) {
    // The folder goes first, so that a dot in a folder's name is not taken for the start of an
    // extension.
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // Cuts at the last dot only. A name that begins with its one dot is kept whole rather than
    // becoming empty.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// Returns at least one word, which is why callers may use words[0] and words.back() unchecked. An
// empty stem gives one empty word, and a trailing dash gives an empty last word.
Words Split(const std::string& stem) {
    Words words;
    std::size_t start = 0;
    // The `<=` lets the loop run once for an empty stem or after a trailing dash. When no dash is
    // left, `dash` is the stem's size and `start` moves one past it, which ends the loop: "rose"
    // gives dash 4, then start 5.
    while (start <= stem.size()) {
        const auto dash = std::min(stem.find('-', start), stem.size());
        words.push_back(stem.substr(start, dash - start));
        start = dash + 1;
    }
    return words;
}

// A missing word comes back empty, which NumberIn turns into nullopt, so a short name falls
// through to the caller's default.
std::string WordAt(const Words& words, std::size_t index) { return index < words.size() ? words[index] : std::string(); }

// The number a word spells, when it is a short run of digits.
std::optional<int> NumberIn(const std::string& word) {
    // Nine digits at most, so the largest value is 999999999, which fits a 32-bit int and keeps
    // std::stoi from throwing. Leading zeros are accepted.
    if (word.empty() || word.size() > 9 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(word);
}

// The colour an item's name ends with; a word that is no colour still gets one of its own.
Color Named(const std::string& word) {
    // Callers pass the last word of a name, which need not be a colour: "crown" is listed so that
    // a name ending in it gets gold instead of a hashed palette entry.
    static const std::array<std::pair<std::string_view, std::uint32_t>, 13> colours{{
        {"brown", 0x6b4423}, {"blond", 0xe8c170}, {"silver", 0xc0c0c8}, {"white", 0xf4f4f4}, {"blue", 0x1f4d9a},
        {"red", 0xb03030}, {"green", 0x2e7d32}, {"gold", 0xe0b020}, {"oak", 0x8b5a2b}, {"black", 0x262626},
        {"pink", 0xe78fb3}, {"purple", 0x6a3d9a}, {"crown", 0xe0b020},
    }};
    for (const auto& [name, rgb] : colours)
        if (name == word) return Rgb(rgb);
    return Palette[Hash(word) % Palette.size()];
}

// A shape drawn twice: grown by an outline's width in a darker shade, then as itself, so that a
// light item stays visible on a light panel.
void Outlined(PictureCanvas& canvas, Color color, const std::function<void(float grow, Color)>& shape) {
    // The dark pass has to come first, since the second covers everything but its 2.5 unit rim.
    // `shape` therefore runs twice and must take both its size and its colour from its arguments.
    shape(2.5f, Shade(color, 0.55f));
    shape(0, color);
}

// Pushes each point away from the origin along its own ray, not square to the edges, so the
// outline has to surround the origin to grow evenly. With grow 2.5, {3, 4} has length 5, is scaled
// by 1.5 and becomes {4.5, 6}.
std::vector<Vector2> Grown(std::initializer_list<Vector2> points, float grow) {
    std::vector<Vector2> grown;
    for (const Vector2 point : points) {
        const float length = point.Magnitude();
        // A point at the origin has no direction to move in and would divide by zero, so it stays.
        grown.push_back(length > 0 ? point * ((length + grow) / length) : point);
    }
    return grown;
}

// ---- Numbers, as seven segments

void Digit(PictureCanvas& canvas, int digit, Vector2 topLeft, float height, Color color) {
    // Segments a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr std::array<std::uint8_t, 10> lit{0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // `digit` indexes the table unchecked and must be 0 to 9; Number guarantees that. At height 30
    // a digit is 16.5 wide with bars 4.5 thick.
    const float width = height * 0.55f, thick = height * 0.15f, half = height / 2;
    const std::array<std::pair<Vector2, Vector2>, 7> segments{{
        {{0, 0}, {width, thick}},
        {{width - thick, 0}, {width, half + thick / 2}},
        {{width - thick, half - thick / 2}, {width, height}},
        {{0, height - thick}, {width, height}},
        {{0, half - thick / 2}, {thick, height}},
        {{0, 0}, {thick, half + thick / 2}},
        {{0, half - thick / 2}, {width, half + thick / 2}},
    }};
    // Bit i of the digit's entry switches on segments[i], so both tables depend on the same a to g
    // order. Neighbouring bars overlap where they meet, which leaves no gaps in the figure.
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (lit[static_cast<std::size_t>(digit)] & (1u << i))
            canvas.Box(topLeft + segments[i].first, topLeft + segments[i].second, color, thick / 2);
}

void Number(PictureCanvas& canvas, int number, Vector2 centre, float height, Color color) {
    // Negative numbers are shown as 0, because a minus sign would reach Digit as an index below
    // zero.
    const std::string digits = std::to_string(std::max(number, 0));
    // The 0.55 must match the width used in Digit, or the number drifts off centre. At height 30,
    // "12" is 16.5 + 6 + 16.5 = 39 wide and starts 19.5 left of the centre.
    const float width = height * 0.55f, gap = height * 0.2f;
    const float total = static_cast<float>(digits.size()) * width + static_cast<float>(digits.size() - 1) * gap;
    Vector2 at{centre.x - total / 2, centre.y - height / 2};
    for (const char c : digits) {
        Digit(canvas, c - '0', at, height, color);
        at.x += width + gap;
    }
}

// ---- Players

void Face(PictureCanvas& canvas, std::uint32_t seed) {
    static constexpr std::array skins{Rgb(0xf1c27d), Rgb(0xe0ac69), Rgb(0xc68642), Rgb(0x8d5524), Rgb(0xffdbac)};
    static constexpr std::array hairs{Rgb(0x2c1b10), Rgb(0x6b4423), Rgb(0xd9b36c), Rgb(0xa33b20), Rgb(0x9e9e9e)};
    // Dividing the seed by a different number for each feature keeps the choices from moving in
    // step. Seed 1000 gives back 0, shirt (142 + 3) % 8 = 1, skin 16 % 5 = 1 and hair 2.
    const Color back = Palette[seed % Palette.size()];
    const Color shirt = Palette[(seed / 7 + 3) % Palette.size()];
    const Color skin = skins[(seed / 61) % skins.size()];
    const Color hair = hairs[(seed / 401) % hairs.size()];
    canvas.Disc({0, 0}, 50, back);
    // The shoulders reach down to y 80, well past the disc's radius of 50, and the clip trims them
    // to its edge.
    canvas.ClipToDisc({0, 0}, 50);
    // Shirt and background come from the same palette; when they coincide the shirt is darkened,
    // or it would vanish into the disc.
    canvas.Ellipse({0, 54}, {36, 26}, shirt == back ? Shade(shirt, 0.7f) : shirt);
    canvas.Box({-7, 10}, {7, 30}, Shade(skin, 0.88f));
    // Hair goes on in two parts: this larger ellipse behind the skin leaves a rim around the face,
    // and the flat one after it forms the fringe.
    canvas.Ellipse({0, -12}, {24, 25}, hair);
    canvas.Ellipse({0, -3}, {19, 22}, skin);
    canvas.Ellipse({0, -21}, {20, 9}, hair);
    canvas.Disc({-7, -4}, 2.6f, Ink);
    canvas.Disc({7, -4}, 2.6f, Ink);
    canvas.Arc({0, 3}, 6, 8.5f, 0.4f, Pi - 0.4f, Rgb(0x8e2a2a));
    // News draws two faces in a row, and a clip left in place would cut into the second.
    canvas.Unclip();
}

void Medal(PictureCanvas& canvas, int rank) {
    static constexpr std::array tiers{Rgb(0xcd7f32), Rgb(0xc0c0c8), Gold, Rgb(0x7fd4d4), Rgb(0xc0305a)};
    // The metals repeat after five ranks, so rank 6 looks like rank 1 apart from its number. Rank
    // 3 takes index 2, Gold; a rank of 0 takes the first metal but still shows 0.
    const Color metal = tiers[static_cast<std::size_t>(std::max(rank - 1, 0)) % tiers.size()];
    canvas.Polygon(std::array{Vector2{-22, -50}, Vector2{-6, -50}, Vector2{10, -14}, Vector2{-6, -14}}, Rgb(0x1f4d9a));
    canvas.Polygon(std::array{Vector2{22, -50}, Vector2{6, -50}, Vector2{-10, -14}, Vector2{6, -14}}, Rgb(0xb03030));
    canvas.Disc({0, 12}, 37, Shade(metal, 0.65f));
    canvas.Disc({0, 12}, 31, metal);
    canvas.Arc({0, 12}, 24, 27, Pi * 1.1f, Pi * 1.5f, Shade(metal, 1.5f));
    Number(canvas, rank, {0, 12}, 30, Shade(metal, 0.4f));
}

// ---- Surprise items

void Rose(PictureCanvas& canvas) {
    const Color leaf = Rgb(0x2e7d32), red = Rgb(0xc62828);
    canvas.Line({0, 2}, {3, 48}, 5, leaf);
    canvas.Polygon(std::array{Vector2{2, 28}, Vector2{18, 16}, Vector2{28, 20}, Vector2{14, 32}}, Shade(leaf, 1.3f));
    canvas.Polygon(std::array{Vector2{1, 38}, Vector2{-14, 28}, Vector2{-24, 32}, Vector2{-10, 42}}, Shade(leaf, 1.3f));
    canvas.Polygon(std::array{Vector2{-12, 2}, Vector2{0, -6}, Vector2{12, 2}, Vector2{0, 10}}, leaf);
    // The bloom spans y -40 to 4 and hides the stem's top and most of the green base, so it has to
    // follow them.
    canvas.Disc({0, -18}, 22, red);
    canvas.Disc({0, -20}, 11, Shade(red, 0.7f));
    canvas.Arc({0, -20}, 11, 14, Pi * 0.9f, Pi * 1.9f, Shade(red, 1.35f));
    canvas.Arc({2, -16}, 15, 18, -0.3f, Pi * 0.85f, Shade(red, 0.65f));
    canvas.Arc({-2, -22}, 4, 6, 0, Pi * 1.3f, Shade(red, 1.3f));
}

void Coffee(PictureCanvas& canvas) {
    const Color china = Rgb(0xf5f5f5), rim = Rgb(0x9e9e9e);
    canvas.Line({-8, -20}, {-4, -30}, 3, Rgb(0xb0b0b0, 0.8f));
    canvas.Line({-4, -30}, {-8, -42}, 3, Rgb(0xb0b0b0, 0.8f));
    canvas.Line({8, -20}, {12, -30}, 3, Rgb(0xb0b0b0, 0.8f));
    canvas.Line({12, -30}, {8, -42}, 3, Rgb(0xb0b0b0, 0.8f));
    canvas.Ellipse({0, 37}, {42, 9}, rim);
    canvas.Ellipse({0, 34}, {40, 8}, china);
    // The handle is a grey ring with a narrower pale one inside, leaving 2 units of grey on either
    // side. It is drawn before the cup, whose body covers the ends.
    canvas.Arc({27, 8}, 6, 12, -Pi / 2, Pi / 2, rim);
    canvas.Arc({27, 8}, 8, 10, -Pi / 2, Pi / 2, china);
    Outlined(canvas, china, [&](float grow, Color color) {
        // The sides and bottom are widened by hand instead of through Grown. The top edge stays at
        // -8 because the grown ellipse below already supplies the rim there.
        canvas.Polygon(std::array{Vector2{-27 - grow, -8}, Vector2{27 + grow, -8}, Vector2{21 + grow, 31 + grow},
                                  Vector2{-21 - grow, 31 + grow}},
                       color);
        canvas.Ellipse({0, -8}, {27 + grow, 6 + grow}, color);
    });
    canvas.Ellipse({0, -8}, {23, 4.5f}, Rgb(0x6f4e37));
}

void Cake(PictureCanvas& canvas) {
    const Color sponge = Rgb(0xf3d9a4), icing = Rgb(0xf48fb1);
    canvas.Ellipse({0, 40}, {46, 8}, Rgb(0xd8d8d8));
    canvas.Box({-36, 8}, {36, 38}, sponge, 3);
    canvas.Box({-37, 2}, {37, 12}, icing, 4);
    // Discs centred near the icing's lower edge make it hang in drips; the upper tier does the
    // same.
    for (const float x : {-28.0f, -14.0f, 0.0f, 14.0f, 28.0f}) canvas.Disc({x, 13}, 4, icing);
    canvas.Box({-22, -18}, {22, 6}, sponge, 3);
    canvas.Box({-23, -24}, {23, -14}, icing, 4);
    for (const float x : {-14.0f, 0.0f, 14.0f}) canvas.Disc({x, -13}, 3.5f, icing);
    canvas.Box({-3, -42}, {3, -24}, Rgb(0x64b5f6), 1);
    canvas.Ellipse({0, -48}, {3.8f, 6.5f}, Rgb(0xffa000));
    canvas.Ellipse({0, -46.5f}, {1.8f, 3.2f}, Rgb(0xfff59d));
}

void Crown(PictureCanvas& canvas, Color metal) {
    // Body and tips share one callback, so both dark passes lie beneath both bright ones. Outlined
    // separately, the tips would draw dark rings across the body.
    Outlined(canvas, metal, [&](float grow, Color color) {
        canvas.Polygon(Grown({{-40, 30}, {-44, -22}, {-22, 0}, {0, -32}, {22, 0}, {44, -22}, {40, 30}}, grow), color);
        for (const Vector2 tip : {Vector2{-44, -24}, Vector2{0, -34}, Vector2{44, -24}}) canvas.Disc(tip, 5 + grow, color);
    });
    canvas.Box({-40, 16}, {40, 30}, Shade(metal, 0.8f));
    canvas.Disc({0, 23}, 5, Rgb(0xc62828));
    canvas.Disc({-24, 23}, 4, Rgb(0x1e88e5));
    canvas.Disc({24, 23}, 4, Rgb(0x1e88e5));
}

void Trophy(PictureCanvas& canvas, Color metal) {
    const Color dark = Shade(metal, 0.7f);
    canvas.Arc({-27, -22}, 8, 13, Pi / 2, Pi * 1.5f, dark);
    canvas.Arc({27, -22}, 8, 13, -Pi / 2, Pi / 2, dark);
    canvas.Box({-28, -42}, {28, -30}, metal);
    // An inner radius of 0 makes this a filled half disc; 0 to Pi is the lower half, forming the
    // bowl's bottom directly under the box. It ends at y -2, overlapping the foot that starts at
    // -4.
    canvas.Arc({0, -30}, 0, 28, 0, Pi, metal);
    canvas.Ellipse({0, -42}, {28, 5}, dark);
    canvas.Line({-17, -36}, {-14, -18}, 4, Shade(metal, 1.5f));
    canvas.Box({-5, -4}, {5, 20}, dark);
    canvas.Ellipse({0, 6}, {9, 4}, metal);
    canvas.Box({-20, 18}, {20, 28}, metal, 3);
    canvas.Box({-28, 27}, {28, 40}, Rgb(0x5d4037), 3);
}

void Diamond(PictureCanvas& canvas) {
    const Color stone = Rgb(0x4fc3f7);
    Outlined(canvas, stone, [&](float grow, Color color) {
        canvas.Polygon(Grown({{-42, -12}, {-22, -34}, {22, -34}, {42, -12}, {0, 40}}, grow), color);
    });
    // The facets reuse the ungrown corner points of the stone, so they meet its edge exactly and
    // leave the dark rim visible.
    canvas.Polygon(std::array{Vector2{-42, -12}, Vector2{-22, -34}, Vector2{22, -34}, Vector2{42, -12}}, Shade(stone, 1.35f));
    canvas.Polygon(std::array{Vector2{-14, -12}, Vector2{0, -34}, Vector2{14, -12}}, Shade(stone, 1.7f));
    canvas.Polygon(std::array{Vector2{-14, -12}, Vector2{14, -12}, Vector2{0, 40}}, Shade(stone, 0.85f));
    canvas.Line({-42, -12}, {42, -12}, 1.5f, Rgb(0xffffff, 0.6f));
}

// ---- The avatar shop's things, centred in their picture

void Hair(PictureCanvas& canvas, Color color, int style) {
    // Style 0 is the plain cap, 1 adds a long lock on each side and 2 a row of curls. The
    // additions sit inside the callback so that they share the cap's outline.
    Outlined(canvas, color, [&](float grow, Color shade) {
        canvas.Arc({0, 4}, 0, 36 + grow, Pi, 2 * Pi, shade);
        canvas.Ellipse({0, 4}, {36 + grow, 8 + grow}, shade);
        if (style == 1) {
            canvas.Box({-37 - grow, 0}, {-25 + grow, 44 + grow}, shade, 7);
            canvas.Box({25 - grow, 0}, {37 + grow, 44 + grow}, shade, 7);
        }
        if (style == 2)
            for (int i = 0; i <= 6; ++i) {
                // Seven curls at 30 degree steps from left to right over the top: i = 3 gives 1.5
                // Pi, which lands at {0, -30}.
                const float angle = Pi + Pi * static_cast<float>(i) / 6;
                canvas.Disc(Vector2{std::cos(angle), std::sin(angle)} * 34 + Vector2{0, 4}, 9 + grow, shade);
            }
    });
    canvas.Arc({0, 4}, 24, 28, Pi * 1.2f, Pi * 1.45f, Shade(color, 1.4f));
}

void Top(PictureCanvas& canvas, Color color, int style) {
    Outlined(canvas, color, [&](float grow, Color shade) {
        canvas.Polygon(Grown({{-18, -36}, {-8, -30}, {0, -22}, {8, -30}, {18, -36}, {44, -20}, {34, 0}, {24, -6}, {24, 40},
                              {-24, 40}, {-24, -6}, {-34, 0}, {-44, -20}},
                             grow),
                       shade);
    });
    // Only style 1 has buttons; styles 0 and 2 both get the plain band.
    if (style == 1) {
        canvas.Line({0, -22}, {0, 40}, 1.5f, Shade(color, 0.6f));
        for (const float y : {-12.0f, 2.0f, 16.0f, 30.0f}) canvas.Disc({3.5f, y}, 2, Shade(color, 1.5f));
    } else {
        canvas.Box({-24, 14}, {24, 20}, Shade(color, 0.8f));
    }
}

void Hat(PictureCanvas& canvas, Color color) {
    Outlined(canvas, color, [&](float grow, Color shade) {
        canvas.Arc({0, 10}, 0, 30 + grow, Pi, 2 * Pi, shade);
        // The brim is shifted 8 to the right: it starts flush with the dome at x -30 and runs on
        // to 46, so it juts out on one side.
        canvas.Ellipse({8, 12}, {38 + grow, 7 + grow}, shade);
    });
    canvas.Box({-30, 2}, {30, 8}, Shade(color, 0.7f));
    canvas.Disc({0, -20}, 3, Shade(color, 0.7f));
}

void CardBack(PictureCanvas& canvas, Color color) {
    // Each box is smaller than the one before it, which leaves a grey edge of 1 and a white margin
    // of 5.
    canvas.Box({-31, -45}, {31, 45}, Rgb(0x9e9e9e), 7);
    canvas.Box({-30, -44}, {30, 44}, Rgb(0xfafafa), 6);
    canvas.Box({-25, -39}, {25, 39}, color, 4);
    canvas.Polygon(std::array{Vector2{0, -28}, Vector2{16, 0}, Vector2{0, 28}, Vector2{-16, 0}}, Shade(color, 1.4f));
    canvas.Polygon(std::array{Vector2{0, -16}, Vector2{9, 0}, Vector2{0, 16}, Vector2{-9, 0}}, Shade(color, 0.75f));
}

void CardTable(PictureCanvas& canvas, Color wood) {
    // The same ellipse, darker and 4 lower, shows beneath the top as the table's thickness.
    canvas.Ellipse({0, 4}, {48, 32}, Shade(wood, 0.7f));
    canvas.Ellipse({0, 0}, {48, 32}, wood);
    canvas.Ellipse({0, 0}, {40, 25}, Rgb(0x2e7d32));
    for (const float x : {-12.0f, 0.0f, 12.0f}) {
        canvas.Box({x - 5, -8}, {x + 5, 6}, Rgb(0x9e9e9e), 1.5f);
        canvas.Box({x - 4.5f, -7.5f}, {x + 4.5f, 5.5f}, Rgb(0xfafafa), 1.5f);
    }
}

void Frame(PictureCanvas& canvas, Color metal) {
    canvas.Arc({0, 8}, 30, 42, 0, 0, Shade(metal, 0.65f));
    canvas.Arc({0, 8}, 32, 40, 0, 0, metal);
    canvas.Place({0, -36}, 0.32f);
    Crown(canvas, metal);
    // This returns to the default placement, not to one the caller had set, so Frame cannot be
    // drawn inside another placement without ending it. The same goes for Chips.
    canvas.Place({0, 0}, 1);
}

void Chips(PictureCanvas& canvas, int credit) {
    static constexpr std::array colours{Rgb(0xc62828), Rgb(0x1565c0), Rgb(0x2e7d32), Rgb(0x37474f)};
    constexpr int PerStack = 8;
    // A chip for each doubling of a small pack's credit: the bigger pack shows the higher stacks.
    const double doublings = std::log2(std::max(credit, 1) / 250.0);
    // The factor makes it three chips per doubling above 250. A credit of 1000 is two doublings
    // and 6 chips; 5000 is about 4.32 and rounds to 13. Credits of 250 or less come out at zero or
    // below and are raised to one chip, and 32 is the cap.
    const int chips = std::clamp(static_cast<int>(std::lround(3 * doublings)), 1, PerStack * 4);
    // Rounds up, so the last stack holds at least one chip: 13 chips make (13 + 7) / 8 = 2 stacks,
    // of 8 and 5.
    const int stacks = (chips + PerStack - 1) / PerStack;
    const float spacing = 28;
    // Up to three stacks, 84 units, keep their full size; four need 112 and are shrunk to 96 /
    // 112, about 0.86.
    canvas.Place({0, 0}, std::min(1.0f, 96 / (static_cast<float>(stacks) * spacing)));
    for (int stack = 0; stack < stacks; ++stack) {
        // Centres the row on zero: two stacks stand at -14 and 14, three at -28, 0 and 28.
        const float x = (static_cast<float>(stack) - static_cast<float>(stacks - 1) / 2) * spacing;
        const Color color = colours[static_cast<std::size_t>(stack) % colours.size()];
        const int height = std::min(PerStack, chips - stack * PerStack);
        // Built from the bottom up, so that each chip covers part of the one beneath. The darker
        // ellipse 3 lower is the chip's side.
        for (int i = 0; i < height; ++i) {
            const float y = 34 - static_cast<float>(i) * 7;
            canvas.Ellipse({x, y + 3}, {13, 5.5f}, Shade(color, 0.6f));
            canvas.Ellipse({x, y}, {13, 5.5f}, color);
        }
        const float top = 34 - static_cast<float>(height - 1) * 7;
        canvas.Ellipse({x, top}, {8, 3.2f}, Shade(color, 1.5f));
    }
    canvas.Place({0, 0}, 1);
}

// `pale` above 1 takes every colour that much towards white, for the picture a popup's texts stand on.
void PiggyBank(PictureCanvas& canvas, float pale) {
    // Every colour here has to pass through `tone`, after its own shading, or that part would
    // stand out at full strength in the pale picture. At 1.7 a colour goes 70% of the way to
    // white; at 1 it is unchanged.
    const auto tone = [pale](Color color) { return Shade(color, pale); };
    const Color pink = tone(Rgb(0xf48fb1)), dark = tone(Shade(Rgb(0xf48fb1), 0.75f)), ink = tone(Ink);
    canvas.Disc({0, -36}, 9, tone(Shade(Gold, 0.75f)));
    canvas.Disc({0, -36}, 7, tone(Gold));
    // Legs, tail and ear come before the body, whose ellipse hides where they join it.
    canvas.Box({-24, 16}, {-14, 38}, dark, 3);
    canvas.Box({14, 16}, {24, 38}, dark, 3);
    canvas.Arc({42, -2}, 3, 6, Pi, Pi * 2.5f, dark);
    canvas.Polygon(std::array{Vector2{-28, -20}, Vector2{-20, -38}, Vector2{-10, -24}}, dark);
    canvas.Ellipse({0, 0}, {40, 28}, pink);
    canvas.Ellipse({-38, 4}, {8, 10}, dark);
    canvas.Disc({-40, 1}, 1.8f, ink);
    canvas.Disc({-40, 7}, 1.8f, ink);
    canvas.Disc({-22, -8}, 3, ink);
    canvas.Box({-10, -27}, {10, -23}, tone(Shade(Rgb(0xf48fb1), 0.5f)), 2);
}

// The piggy bank's thumbnail stands on a disc, as a badge of the lobby's button.
void PiggyBadge(PictureCanvas& canvas) {
    canvas.Disc({0, 0}, 50, Rgb(0xfff3e0));
    canvas.Place({0, 4}, 0.8f);
    PiggyBank(canvas, 1);
    canvas.Place({0, 0}, 1);
}

void Promotion(PictureCanvas& canvas, const std::string& offer) {
    std::vector<Vector2> star;
    for (int i = 0; i < 32; ++i) {
        // Radii alternate between 48 for even and 38 for odd points, so 32 points at 11.25 degrees
        // make a star with 16 tips. The disc of radius 32 fits inside the inner corners.
        const float angle = Pi * static_cast<float>(i) / 16, radius = i % 2 ? 38.0f : 48.0f;
        star.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    // A weekend offer is told apart from the others by its night colours.
    const bool weekend = offer == "weekend";
    canvas.Polygon(star, Rgb(weekend ? 0x4fc3f7 : 0xffca28));
    canvas.Disc({0, 0}, 32, Rgb(weekend ? 0x3949ab : 0xe53935));
    // The two crossed strokes are a multiplication sign: together with the fixed 2 they read as
    // "times two", whatever the offer.
    canvas.Line({-20, -8}, {-6, 8}, 5, Rgb(0xffffff));
    canvas.Line({-6, -8}, {-20, 8}, 5, Rgb(0xffffff));
    Number(canvas, 2, {10, 0}, 26, Rgb(0xffffff));
}

// A frame with hills and a sun: a picture, saying nothing of what it stands for.
void Neutral(PictureCanvas& canvas) {
    canvas.Box({-44, -36}, {44, 36}, Rgb(0xc4c9d0), 6);
    canvas.Box({-38, -30}, {38, 30}, Rgb(0xeef0f3), 3);
    canvas.Disc({18, -12}, 7, Rgb(0xb0b6c0));
    canvas.Polygon(std::array{Vector2{-38, 30}, Vector2{-12, -6}, Vector2{6, 16}, Vector2{16, 6}, Vector2{38, 30}},
                   Rgb(0xa0a8b4));
}

// ---- Avatar items laid over a figure, as a whole outfit's thumbnail

// Where each kind of item sits on a figure 100 units wide. An item's own picture draws it there
// too, so that the avatar editor, which stacks the items' pictures in one frame, shows the same
// figure as an outfit's thumbnail.
struct Slot {
    std::string_view kind;
    Vector2 at;
    float scale;
};

// The order here has no effect on what covers what; that follows the order of the layers passed to
// Outfit. `at` and `scale` apply to the item's full-size drawing: hair 72 units wide comes out
// about 30 wide at 0.42.
constexpr std::array Slots{Slot{"top", {0, 15}, 0.7f}, Slot{"hair", {0, -26}, 0.42f}, Slot{"hat", {0, -37}, 0.45f}};

const Slot* SlotOf(const std::string& kind) {
    for (const auto& slot : Slots)
        if (slot.kind == kind) return &slot;
    return nullptr;
}

// The figure's face comes with its hair, the one item every outfit has.
void Head(PictureCanvas& canvas) {
    // The coordinates are in the hair slot's frame, not the figure's, so changing that slot moves
    // and scales the face as well. Item draws the head first, letting the hair cover the forehead.
    const Color skin = Rgb(0xf1c27d);
    canvas.Box({-11, 40}, {11, 58}, Shade(skin, 0.88f));
    canvas.Ellipse({0, 18}, {28, 32}, skin);
    canvas.Disc({-10, 20}, 3.6f, Ink);
    canvas.Disc({10, 20}, 3.6f, Ink);
    canvas.Arc({0, 29}, 8, 11, 0.4f, Pi - 0.4f, Rgb(0x8e2a2a));
}

void Item(PictureCanvas& canvas, const Words& words) {
    const std::string& kind = words[0];
    const Color color = Named(words.back());
    // The number picks one of three styles by its remainder: "hair-101-brown" gives 101 % 3 = 2,
    // the curls. Without a number the style is 0.
    const int style = NumberIn(WordAt(words, 1)).value_or(0) % 3;
    if (kind == "hair") {
        Head(canvas);
        Hair(canvas, color, style);
    }
    if (kind == "top") Top(canvas, color, style);
    if (kind == "hat") Hat(canvas, color);
}

void Layer(PictureCanvas& canvas, const Words& words) {
    const Slot* slot = SlotOf(words[0]);
    // A kind without a slot draws nothing, so an overlay that is no avatar item is skipped without
    // disturbing the rest.
    if (!slot) return;
    canvas.Place(slot->at, slot->scale);
    Item(canvas, words);
    canvas.Place({0, 0}, 1);
}

void Outfit(PictureCanvas& canvas, const std::vector<Words>& layers) {
    // Later layers cover earlier ones, so the sequence must run from lowest to highest.
    for (const auto& words : layers) Layer(canvas, words);
}

void Category(PictureCanvas& canvas, const std::string& which) {
    const Color neutral = Rgb(0x78909c);
    // Categories use the bare item drawings, without slot or head, so they fill the picture
    // instead of sitting where a figure would wear them.
    if (which == "hair") Hair(canvas, neutral, 0);
    else if (which == "tops") Top(canvas, neutral, 0);
    else if (which == "hats") Hat(canvas, neutral);
    else Neutral(canvas);
}

void ShopItem(PictureCanvas& canvas, const Words& words) {
    const std::string which = WordAt(words, 1);
    // The last word is taken even when no colour follows: "item-deck" looks up "deck" and gets a
    // palette colour from its hash.
    const Color color = Named(words.back());
    if (which == "deck") CardBack(canvas, color);
    else if (which == "table") CardTable(canvas, color);
    else if (which == "frame") Frame(canvas, color);
    else Neutral(canvas);
}

void Season(PictureCanvas& canvas) {
    canvas.Disc({0, 0}, 50, Rgb(0x4a2c7a));
    canvas.Arc({0, 2}, 38, 42, Pi * 0.55f, Pi * 1.35f, Rgb(0x66bb6a));
    // Mirrors the left arc. The end of 2.45 Pi is the same direction as 0.45 Pi, written past the
    // full turn to keep it above the start.
    canvas.Arc({0, 2}, 38, 42, Pi * 1.65f, Pi * 2.45f, Rgb(0x66bb6a));
    canvas.Place({0, 4}, 0.7f);
    Trophy(canvas, Gold);
    canvas.Place({0, 0}, 1);
}

// A news item's picture: its subject on a tile that fills the whole picture, whatever its shape.
void News(PictureCanvas& canvas, const std::string& subject) {
    canvas.Fill(Rgb(0x1f4d7a));
    if (subject == "tournament") {
        canvas.Place({0, 4}, 0.8f);
        Trophy(canvas, Gold);
    } else if (subject == "tables") {
        canvas.Place({0, 0}, 0.85f);
        CardTable(canvas, Named("oak"));
    } else if (subject == "friends") {
        // At half size the faces have radius 25 and centres 36 apart, so the second overlaps the
        // first by 14. The fixed hash texts give the same pair each time.
        canvas.Place({-18, 4}, 0.5f);
        Face(canvas, Hash("friend-a"));
        canvas.Place({18, 4}, 0.5f);
        Face(canvas, Hash("friend-b"));
    } else {
        Neutral(canvas);
    }
    canvas.Place({0, 0}, 1);
}

using Drawing = void (*)(PictureCanvas&, const Words&, const std::string& stem);

// The size must equal the number of rows: a spare slot would hold an empty name and a null
// function, and a picture whose first word is empty would match and call it. Avatars hash the
// whole stem rather than the first word, otherwise "avatar-1001" and "avatar-1002" would share a
// face.
const std::array<std::pair<std::string_view, Drawing>, 19> Drawings{{
    {"avatar", [](PictureCanvas& c, const Words&, const std::string& stem) { Face(c, Hash(stem)); }},
    {"me", [](PictureCanvas& c, const Words&, const std::string& stem) { Face(c, Hash(stem)); }},
    {"medal", [](PictureCanvas& c, const Words& w, const std::string&) { Medal(c, NumberIn(WordAt(w, 1)).value_or(1)); }},
    {"rose", [](PictureCanvas& c, const Words&, const std::string&) { Rose(c); }},
    {"coffee", [](PictureCanvas& c, const Words&, const std::string&) { Coffee(c); }},
    {"cake", [](PictureCanvas& c, const Words&, const std::string&) { Cake(c); }},
    {"crown", [](PictureCanvas& c, const Words&, const std::string&) { Crown(c, Gold); }},
    {"trophy", [](PictureCanvas& c, const Words&, const std::string&) { Trophy(c, Gold); }},
    {"diamond", [](PictureCanvas& c, const Words&, const std::string&) { Diamond(c); }},
    {"category", [](PictureCanvas& c, const Words& w, const std::string&) { Category(c, WordAt(w, 1)); }},
    {"hair", [](PictureCanvas& c, const Words& w, const std::string&) { Layer(c, w); }},
    {"top", [](PictureCanvas& c, const Words& w, const std::string&) { Layer(c, w); }},
    {"hat", [](PictureCanvas& c, const Words& w, const std::string&) { Layer(c, w); }},
    {"item", [](PictureCanvas& c, const Words& w, const std::string&) { ShopItem(c, w); }},
    {"league", [](PictureCanvas& c, const Words&, const std::string&) { Season(c); }},
    // The piggy bank's popup shows its texts over the big picture.
    {"piggybank", [](PictureCanvas& c, const Words& w, const std::string&) { WordAt(w, 1) == "small" ? PiggyBadge(c) : PiggyBank(c, 1.7f); }},
    {"news", [](PictureCanvas& c, const Words& w, const std::string&) { News(c, WordAt(w, 1)); }},
    {"promo", [](PictureCanvas& c, const Words& words, const std::string&) { Promotion(c, WordAt(words, 1)); }},
    {"chips", [](PictureCanvas& c, const Words& w, const std::string&) { Chips(c, NumberIn(WordAt(w, 1)).value_or(1000)); }},
}};

} // namespace

void PictureArt::Draw(PictureCanvas& canvas, std::string_view name, std::span<const std::string> overlays) {
    const std::string stem = Stem(name);
    const Words words = Split(stem);
    if (!overlays.empty()) {
        // The named item is the lowest layer. It needs a kind from Slots here: a name such as
        // "rose" would add nothing, since Drawings is not consulted.
        std::vector<Words> layers{words};
        // An overlay equal to the stem is already the bottom layer and is left out. Overlays are
        // split without passing through Stem, so an extension would stick to the colour word and
        // spoil its lookup.
        for (const auto& overlay : overlays)
            if (overlay != stem) layers.push_back(Split(overlay));
        Outfit(canvas, layers);
        return;
    }
    for (const auto& [kind, drawing] : Drawings)
        if (kind == words[0]) return drawing(canvas, words, stem);
    Neutral(canvas);
}

} // namespace World
