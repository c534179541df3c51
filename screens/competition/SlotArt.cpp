/*
 * Paints six slot symbols pixel by pixel and keeps each as a sharp and a smeared texture. Paint
 * finds the colour of one point by asking a symbol's shape function, Sharp runs it over the whole
 * tile, and Smeared blurs that result vertically. The finished pairs live in one static array of
 * shared futures, filled either by workers through PaintAhead or on demand by Symbol. Whichever
 * call fills a slot first decides how it is painted, since a slot in use is never started again.
 */
#include "screens/competition/SlotArt.h"

#include "ui/core/DrawnShapes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <optional>

namespace Com::Ombrix::View::Popup::SlotArt {

namespace {

using namespace Shapes;

using Engine::Color;
using Shade = std::optional<Color>;

// Side of the square textures in pixels, and also the divisor that turns pixels into tile units.
// The shapes are given in tile units, so they scale with it, whereas Smear is in pixels and does
// not.
constexpr int Size = 96;
// How far a spinning symbol is smeared up and down, in pixels.
constexpr int Smear = 7;
constexpr Color Tile{0.98f, 0.96f, 0.9f, 1};
constexpr Color TileRim{0.78f, 0.72f, 0.6f, 1};

// Each symbol in units of the tile (0 to 1 across and down); none where the tile shows.
Shade Clover(float u, float v) {
    constexpr Color Leaf{0.2f, 0.65f, 0.3f, 1};
    // In this and the other shape functions the first test that matches wins, so the parts are
    // listed front to back. Here the stem is tested first and therefore lies over the leaves.
    if (Stroke(u, v, 0.5f, 0.5f, 0.64f, 0.88f, 0.035f)) return Color{0.15f, 0.45f, 0.2f, 1};
    for (const float cx : {0.37f, 0.63f})
        for (const float cy : {0.35f, 0.59f})
            if (Distance(u, v, cx, cy) <= 0.15f) return Distance(u, v, cx, cy) <= 0.05f ? Color{0.4f, 0.8f, 0.45f, 1} : Leaf;
    return {};
}

Shade Cherry(float u, float v) {
    constexpr Color Stem{0.25f, 0.55f, 0.2f, 1};
    for (const auto& [cx, cy] : {std::array{0.33f, 0.66f}, std::array{0.67f, 0.68f}}) {
        if (Distance(u, v, cx - 0.06f, cy - 0.06f) <= 0.04f) return Color{1, 0.7f, 0.7f, 1};
        if (Distance(u, v, cx, cy) <= 0.17f) return Color{0.85f, 0.1f, 0.15f, 1};
    }
    if (Stroke(u, v, 0.35f, 0.52f, 0.55f, 0.18f, 0.025f) || Stroke(u, v, 0.66f, 0.54f, 0.55f, 0.18f, 0.025f)) return Stem;
    if (Ellipse(u, v, 0.68f, 0.18f, 0.13f, 0.055f)) return Stem;
    return {};
}

Shade Lemon(float u, float v) {
    constexpr Color Peel{1, 0.85f, 0.15f, 1};
    const bool fruit = Ellipse(u, v, 0.5f, 0.52f, 0.36f, 0.26f) || Distance(u, v, 0.14f, 0.52f) <= 0.06f ||
                       Distance(u, v, 0.86f, 0.52f) <= 0.06f;
    if (fruit) return Ellipse(u, v, 0.4f, 0.44f, 0.1f, 0.05f) ? Color{1, 0.96f, 0.6f, 1} : Peel;
    // The same outline grown slightly, with the ellipse radii going from 0.36 and 0.26 to 0.39 and
    // 0.29. As points inside the fruit have already returned, only a dark rim is left to colour.
    if (Ellipse(u, v, 0.5f, 0.52f, 0.39f, 0.29f) || Distance(u, v, 0.12f, 0.52f) <= 0.075f || Distance(u, v, 0.88f, 0.52f) <= 0.075f)
        return Color{0.8f, 0.6f, 0.05f, 1};
    return {};
}

Shade Bell(float u, float v) {
    constexpr Color Gold{1, 0.75f, 0.1f, 1};
    if (Distance(u, v, 0.5f, 0.84f) <= 0.07f) return Color{0.7f, 0.45f, 0.05f, 1};
    if (Distance(u, v, 0.5f, 0.17f) <= 0.05f) return Gold;
    const bool dome = v <= 0.42f && Distance(u, v, 0.5f, 0.42f) <= 0.22f;
    // Half the bell's width at this height, growing linearly downwards: 0.22 at v = 0.42, 0.28 at
    // v = 0.57 and 0.34 at v = 0.72. The 0.22 at the top equals the dome's radius, so the two
    // parts join without a step. Above v = 0.42 the value is not used, because body is false
    // there.
    const float half = 0.22f + (v - 0.42f) / 0.3f * 0.12f;
    const bool body = v > 0.42f && v <= 0.72f && std::abs(u - 0.5f) <= half;
    if (dome || body) return std::abs(u - 0.4f) <= 0.03f && v > 0.3f && v < 0.66f ? Color{1, 0.92f, 0.55f, 1} : Gold;
    if (Rounded(u, v, 0.12f, 0.7f, 0.88f, 0.8f, 0.04f)) return Color{0.85f, 0.58f, 0.05f, 1};
    return {};
}

Shade Grapes(float u, float v) {
    constexpr Color Grape{0.5f, 0.2f, 0.65f, 1};
    if (Ellipse(u, v, 0.6f, 0.18f, 0.14f, 0.06f)) return Color{0.25f, 0.6f, 0.25f, 1};
    if (Stroke(u, v, 0.5f, 0.3f, 0.5f, 0.16f, 0.025f)) return Color{0.45f, 0.3f, 0.15f, 1};
    constexpr float grapes[][2] = {{0.34f, 0.38f}, {0.5f, 0.38f}, {0.66f, 0.38f}, {0.42f, 0.53f}, {0.58f, 0.53f}, {0.5f, 0.68f}};
    for (const auto& g : grapes)
        if (Distance(u, v, g[0], g[1]) <= 0.09f)
            return Distance(u, v, g[0] - 0.03f, g[1] - 0.03f) <= 0.025f ? Color{0.8f, 0.65f, 0.9f, 1} : Grape;
    // A second pass, run only when the point is in no grape. Neighbours in a row are 0.16 apart,
    // less than 0.09 + 0.105, so testing the outline within the first loop would draw one grape's
    // dark ring across the next grape.
    for (const auto& g : grapes)
        if (Distance(u, v, g[0], g[1]) <= 0.105f) return Color{0.3f, 0.1f, 0.4f, 1};
    return {};
}

Shade Seven(float u, float v) {
    // The figure is a bar and a slanted stroke, both widened by grow. Calling it with 0 gives the
    // red body, and with 0.03 the slightly larger shape whose visible remainder is the dark edge.
    const auto seven = [&](float grow) {
        return (u >= 0.24f - grow && u <= 0.76f + grow && v >= 0.18f - grow && v <= 0.32f + grow) ||
               Stroke(u, v, 0.72f, 0.28f, 0.44f, 0.84f, 0.075f + grow);
    };
    if (seven(0)) return Color{0.9f, 0.1f, 0.1f, 1};
    if (seven(0.03f)) return Color{0.45f, 0, 0, 1};
    return {};
}

Color Paint(int symbol, float x, float y) {
    const float u = x / Size, v = y / Size;
    // Two nested rounded squares make the tile: clear outside the outer one, rim colour between
    // them, and the symbol inside. The rim is 0.03 of the tile wide, or about 3 pixels of 96.
    if (!Rounded(u, v, 0.03f, 0.03f, 0.97f, 0.97f, 0.12f)) return Color::Clear();
    if (!Rounded(u, v, 0.06f, 0.06f, 0.94f, 0.94f, 0.1f)) return TileRim;
    Shade shade;
    switch (symbol) {
    case 0: shade = Clover(u, v); break;
    case 1: shade = Cherry(u, v); break;
    case 2: shade = Lemon(u, v); break;
    case 3: shade = Bell(u, v); break;
    case 4: shade = Grapes(u, v); break;
    default: shade = Seven(u, v); break;
    }
    return shade.value_or(Tile);
}

std::shared_ptr<Engine::Texture> Sharp(int symbol) {
    auto texture = std::make_shared<Engine::Texture>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) texture->SetPixel(x, y, Paint(symbol, x + 0.5f, y + 0.5f));
    return texture;
}

// The sharp picture averaged along the reel's motion, up and down: a window slid down each column,
// on colours weighted by their alpha, so that the clear tile edge does not darken the symbol.
std::shared_ptr<Engine::Texture> Smeared(const Engine::Texture& sharp) {
    // Needs a separate texture, and each column is copied out before it is written.
    auto texture = std::make_shared<Engine::Texture>(Size, Size);
    std::array<Color, Size> column;
    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            const Color c = sharp.GetPixel(x, y);
            // Stores colour times alpha, so a clear pixel adds nothing to the colour sums. The
            // division by sum.a below undoes the weighting.
            column[static_cast<std::size_t>(y)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
        Color sum{0, 0, 0, 0};
        const auto add = [&sum, &column](int at, float sign) {
            if (at < 0 || at >= Size) return;
            const Color& c = column[static_cast<std::size_t>(at)];
            sum = {sum.r + sign * c.r, sum.g + sign * c.g, sum.b + sign * c.b, sum.a + sign * c.a};
        };
        // Preloads rows 0 to 6, so that the first step of the loop, which adds row 7, completes
        // the window for y = 0.
        for (int at = 0; at < Smear; ++at) add(at, 1);
        for (int y = 0; y < Size; ++y) {
            add(y + Smear, 1);
            add(y - Smear - 1, -1);
            // Rows of the window that lie inside the picture. With Smear at 7 this is 8 at y = 0,
            // 15 from y = 7 to y = 88, and 8 again at y = 95; dividing by a fixed 15 would fade
            // the top and bottom.
            const int count = std::min(y + Smear, Size - 1) - std::max(y - Smear, 0) + 1;
            const float alpha = sum.a / static_cast<float>(count);
            // The threshold avoids a division by zero, and also by the tiny remainder that
            // repeated float additions and subtractions can leave in a clear stretch.
            texture->SetPixel(x, y, sum.a > 1e-6f ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, alpha} : Color::Clear());
        }
    }
    return texture;
}

struct Picture {
    std::shared_ptr<Engine::Texture> sharp, smeared;
};

Picture PaintOne(int symbol) {
    Picture picture;
    picture.sharp = Sharp(symbol);
    picture.smeared = Smeared(*picture.sharp);
    return picture;
}

// Main thread only; the painting itself touches nothing shared. A symbol each, side by side: the
// home scene's slot popup may ask for them a few milliseconds after start-up.
std::array<std::shared_future<Picture>, SymbolCount>& Painting() {
    static std::array<std::shared_future<Picture>, SymbolCount> painting;
    return painting;
}

void StartPainting(std::launch policy) {
    for (std::size_t i = 0; i < SymbolCount; ++i)
        if (!Painting()[i].valid()) Painting()[i] = std::async(policy, PaintOne, static_cast<int>(i)).share();
}

} // namespace

// Has an effect only on slots not yet filled. After a call to Symbol all six are filled with
// deferred work, and this starts no workers.
void PaintAhead() { StartPainting(std::launch::async); }

bool Painted() {
    return std::all_of(Painting().begin(), Painting().end(), [](const std::shared_future<Picture>& picture) {
        // An empty slot counts as painted, and so does a deferred one, for which wait_for reports
        // deferred rather than timeout. In both cases there is no worker to wait for, though
        // Symbol may still have to paint.
        return !picture.valid() || picture.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    });
}

std::shared_ptr<Engine::Texture> Symbol(int symbol, bool blurred) {
    if (symbol < 0 || symbol >= SymbolCount) return nullptr;
    StartPainting(std::launch::deferred);
    // For deferred work, get paints this one symbol on the calling thread and leaves the other
    // five undone; for a worker's slot it waits until that is finished. The reference stays valid
    // because the static array keeps the shared result.
    const Picture& picture = Painting()[static_cast<std::size_t>(symbol)].get();
    return blurred ? picture.smeared : picture.sharp;
}

} // namespace Com::Ombrix::View::Popup::SlotArt
