/*
 * Paints the emoticons in code, pixel by pixel, and hands them out as sprites by index. Paint
 * picks a drawing for an index; most are a feature function laid over the shared Face, which
 * returns a colour or nothing for a point, while Thumb and Clap draw their whole shape. PaintAll
 * fills one sheet, kept in a shared future: PaintEmoticonsAhead can start it on a worker, and
 * Emoticon starts it on demand if nobody has. In each drawing the first test that matches decides
 * the colour, so what lies on top is tested first.
 */
#include "ui/look/Emoticons.h"

#include "ui/core/DrawnShapes.h"
#include "ui/look/Painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <iterator>
#include <optional>
#include <string>

namespace Com::Ombrix::View::Look {

namespace {

using namespace ::Com::Ombrix::View::Shapes;

using Engine::Color;
using Shade = std::optional<Color>;

// The shapes are written in units of this 64 by 64 square, with y growing downward: eyes lie near
// 25, mouths near 45.
constexpr int Size = 64;
constexpr float Middle = Size / 2.0f;
constexpr Color Clear = Color::Clear();
constexpr Color Skin{1, 0.84f, 0.25f, 1};
constexpr Color Flushed{1, 0.5f, 0.3f, 1};
constexpr Color Rim{0.8f, 0.5f, 0.1f, 1};
constexpr Color Ink{0.3f, 0.17f, 0.08f, 1};
constexpr Color Red{0.9f, 0.15f, 0.25f, 1};
constexpr Color Tear{0.35f, 0.65f, 1, 1};
constexpr Color Glass{0.1f, 0.1f, 0.15f, 1};
constexpr Color Hand{1, 0.8f, 0.45f, 1};
constexpr Color HandRim{0.7f, 0.45f, 0.2f, 1};

// Between two radii round a centre, on the side of `cy + side` where side says which half (0: all).
bool Arc(float x, float y, float cx, float cy, float inner, float outer, float side) {
    const float d = Distance(x, y, cx, cy);
    if (d < inner || d > outer) return false;
    // The offset also trims the ends of the half ring. With cy 34 and side 4, only points below y
    // = 38 count, which leaves a smile.
    return side == 0 || (side > 0 ? y > cy + side : y < cy + side);
}

bool Heart(float x, float y, float cx, float cy, float scale) {
    // v is negated because y grows downward, and the 0.2 sets the heart slightly low: at scale 7
    // round y = 25 it runs from 19.4 to 33.4 along its middle.
    const float u = (x - cx) / scale, v = -(y - cy) / scale + 0.2f;
    const float a = u * u + v * v - 1;
    // The inside of the curve (u² + v² - 1)³ = u²v³.
    return a * a * a - u * u * v * v * v <= 0;
}

// An ellipse turned by `angle` radians round its centre.
bool Turned(float x, float y, float cx, float cy, float rx, float ry, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns the point back by the angle, so that a plain upright ellipse at the origin can be
    // tested.
    const float u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
    return Ellipse(u, v, 0, 0, rx, ry);
}

// A round face with a darker rim; `features` draws over it.
template <class F> Color Face(float x, float y, Color skin, F features) {
    const float d = Distance(x, y, Middle, Middle);
    // Distance is tested before the features, so no feature can paint over the rim or outside the
    // face.
    if (d > 30) return Clear;
    if (d > 28) return Rim;
    if (const Shade shade = features(x, y)) return *shade;
    return skin;
}

// An empty result means that no feature covers the point, and Face falls back to the skin.
Shade Smile(float x, float y) {
    if (Ellipse(x, y, 23, 25, 3, 5) || Ellipse(x, y, 41, 25, 3, 5)) return Ink;
    if (Arc(x, y, 32, 34, 13, 16.5f, 4)) return Ink;
    return {};
}

Shade Laugh(float x, float y) {
    if (Arc(x, y, 23, 28, 4, 6.5f, -1) || Arc(x, y, 41, 28, 4, 6.5f, -1)) return Ink;
    // The mouth is the lower half of a disc. The tongue's circle is centred on its bottom edge, so
    // only the part inside the mouth shows: (32, 47) is red, (32, 40) dark.
    if (y >= 37 && Distance(x, y, 32, 37) <= 15) return Distance(x, y, 32, 52) <= 7 ? Red : Color{0.45f, 0.1f, 0.1f, 1};
    return {};
}

Shade Cry(float x, float y) {
    if (Ellipse(x, y, 21, 40, 3, 6) || Ellipse(x, y, 43, 40, 3, 6)) return Tear;
    if (Ellipse(x, y, 23, 26, 3, 4) || Ellipse(x, y, 41, 26, 3, 4)) return Ink;
    // The top of a ring centred below the mouth gives a downturned curve, peaking at y = 43.
    if (Arc(x, y, 32, 56, 10, 13, -5)) return Ink;
    return {};
}

Shade Angry(float x, float y) {
    if (Stroke(x, y, 15, 17, 28, 24, 2.5f) || Stroke(x, y, 49, 17, 36, 24, 2.5f)) return Ink;
    if (Distance(x, y, 23, 30) <= 3.5f || Distance(x, y, 41, 30) <= 3.5f) return Ink;
    if (Arc(x, y, 32, 56, 10, 13, -5)) return Ink;
    return {};
}

Shade Love(float x, float y) {
    if (Heart(x, y, 22, 25, 7) || Heart(x, y, 42, 25, 7)) return Red;
    if (Arc(x, y, 32, 34, 13, 16.5f, 4)) return Ink;
    return {};
}

Shade Cool(float x, float y) {
    // Two lenses and the bridge between them form one shape; the glints are tested inside it, each
    // 3 left of and 2 above its lens's centre.
    if (Ellipse(x, y, 21, 27, 9, 6.5f) || Ellipse(x, y, 43, 27, 9, 6.5f) || (x >= 28 && x <= 36 && y >= 23 && y <= 26.5f))
        return Ellipse(x, y, 18, 25, 2.5f, 1.8f) || Ellipse(x, y, 40, 25, 2.5f, 1.8f) ? Color{0.6f, 0.65f, 0.8f, 1} : Glass;
    if (Arc(x, y, 30, 34, 12, 15, 5)) return Ink;
    return {};
}

Shade Wow(float x, float y) {
    // The highlights lie wholly inside the eyes, so tested after them they would never show.
    if (Distance(x, y, 22, 25) <= 1.6f || Distance(x, y, 40, 25) <= 1.6f) return Color::White();
    if (Distance(x, y, 23, 26) <= 4.5f || Distance(x, y, 41, 26) <= 4.5f) return Ink;
    if (Ellipse(x, y, 32, 46, 6, 8)) return Color{0.45f, 0.1f, 0.1f, 1};
    return {};
}

Shade Sleep(float x, float y) {
    constexpr Color Z{0.35f, 0.5f, 0.95f, 1};
    // Two bars and a slanted stroke form the letter Z.
    if ((x >= 42 && x <= 54 && ((y >= 6 && y <= 8.5f) || (y >= 17 && y <= 19.5f))) || Stroke(x, y, 53, 8, 43, 18, 1.5f))
        return Z;
    if (Arc(x, y, 23, 25, 4, 6.5f, 1) || Arc(x, y, 41, 25, 4, 6.5f, 1)) return Ink;
    if (Ellipse(x, y, 32, 45, 4, 3)) return Ink;
    return {};
}

Shade Wink(float x, float y) {
    if (Ellipse(x, y, 23, 25, 3, 5) || Arc(x, y, 41, 27, 3.5f, 6, -1)) return Ink;
    if (Arc(x, y, 32, 34, 13, 16.5f, 4)) return Ink;
    return {};
}

Shade Tongue(float x, float y) {
    if (Ellipse(x, y, 23, 25, 3, 5) || Ellipse(x, y, 41, 25, 3, 5)) return Ink;
    // Cutting the ellipse at y = 42 makes the tongue hang from the mouth line, which is drawn at
    // that height.
    if (Ellipse(x, y, 36, 47, 6, 7) && y > 42) return Red;
    if (Stroke(x, y, 20, 42, 44, 42, 2)) return Ink;
    return {};
}

Shade Sad(float x, float y) {
    if (Ellipse(x, y, 23, 26, 3, 4.5f) || Ellipse(x, y, 41, 26, 3, 4.5f)) return Ink;
    if (Arc(x, y, 32, 56, 12, 15, -6)) return Ink;
    return {};
}

Shade Kiss(float x, float y) {
    if (Arc(x, y, 23, 28, 4, 6.5f, 1) || Arc(x, y, 41, 28, 4, 6.5f, 1)) return Ink;
    if (Heart(x, y, 50, 44, 5)) return Red;
    // Two full rings, overlapping by 2 units, form the pursed lips.
    if (Arc(x, y, 32, 42, 2, 4.5f, 0) || Arc(x, y, 32, 49, 2, 4.5f, 0)) return Ink;
    return {};
}

Shade Shy(float x, float y) {
    if (Ellipse(x, y, 23, 26, 3, 4) || Ellipse(x, y, 41, 26, 3, 4)) return Ink;
    if (Ellipse(x, y, 16, 36, 5, 3) || Ellipse(x, y, 48, 36, 5, 3)) return Color{0.95f, 0.35f, 0.3f, 1};
    if (Arc(x, y, 32, 38, 6, 8.5f, 3)) return Ink;
    return {};
}

Shade Meh(float x, float y) {
    if (Stroke(x, y, 18, 26, 28, 26, 2) || Stroke(x, y, 36, 26, 46, 26, 2)) return Ink;
    if (Stroke(x, y, 22, 44, 42, 42, 2)) return Ink;
    return {};
}

// A fist with its thumb up and a cuff at the wrist.
Color Thumb(float x, float y) {
    const auto hand = [&](float grow) {
        return Rounded(x, y, 14, 30, 44, 57, 7, grow) || Rounded(x, y, 20, 6, 33, 36, 6.5f, grow);
    };
    // Tested before the hand, so the hand's outline does not run over the cuff.
    if (x >= 44 && x <= 54 && y >= 28 && y <= 58) return Color{0.25f, 0.45f, 0.85f, 1};
    if (hand(0)) {
        const bool crease = x >= 27 && x <= 44 && (std::abs(y - 38) <= 0.8f || std::abs(y - 45) <= 0.8f || std::abs(y - 51) <= 0.8f);
        return crease ? HandRim : Hand;
    }
    // Points outside the hand but inside its shape grown by 2 make the outline.
    return hand(2) ? HandRim : Clear;
}

// Two palms leaning together, with the strokes of the clap over them.
Color Clap(float x, float y) {
    constexpr Color Burst{1, 0.55f, 0.15f, 1};
    if (Stroke(x, y, 32, 3, 32, 9, 1.5f) || Stroke(x, y, 18, 7, 22, 12, 1.5f) || Stroke(x, y, 46, 7, 42, 12, 1.5f)) return Burst;
    const auto palm = [&](float cx, float angle, float grow) { return Turned(x, y, cx, 38, 9 + grow, 18 + grow, angle); };
    // The right palm is filled only outside the left one's grown shape; where they overlap, the
    // next test gives the rim colour, as at (32, 38), which separates the palms.
    if (palm(38, 0.3f, 0) && !palm(26, -0.3f, 1.5f)) return Hand;
    if (palm(38, 0.3f, 1.5f)) return HandRim;
    if (palm(26, -0.3f, 0)) return Hand;
    return palm(26, -0.3f, 1.5f) ? HandRim : Clear;
}

Color Paint(int index, float x, float y) {
    switch (index) {
    case 0: return Face(x, y, Skin, Smile);
    case 1: return Face(x, y, Skin, Laugh);
    case 2: return Face(x, y, Skin, Cry);
    case 3: return Face(x, y, Flushed, Angry);
    case 4: return Face(x, y, Skin, Love);
    case 5: return Face(x, y, Skin, Cool);
    case 6: return Face(x, y, Skin, Wow);
    case 7: return Face(x, y, Skin, Sleep);
    case 8: return Thumb(x, y);
    case 9: return Clap(x, y);
    case 10: return Face(x, y, Skin, Wink);
    case 11: return Face(x, y, Skin, Tongue);
    case 12: return Face(x, y, Skin, Sad);
    case 13: return Face(x, y, Skin, Kiss);
    case 14: return Face(x, y, Flushed, Shy);
    default: return Face(x, y, Skin, Meh);
    }
}

} // namespace

namespace {

using Sheet = std::array<Engine::Gui::SpritePtr, EmoticonCount>;

// The painting touches nothing shared, so it may run on a worker.
Sheet PaintAll() {
    // Sprite names count from 1, so index 0 is "emo1".
    Sheet sheet;
    for (int index = 0; index < EmoticonCount; ++index)
        sheet[static_cast<std::size_t>(index)] = Painted("emo" + std::to_string(index + 1), Size, Size,
                                                         [index](float x, float y) { return Paint(index, x, y); });
    return sheet;
}

// Main thread only.
std::shared_future<Sheet>& Painting() {
    // Not valid until one of the two functions below assigns it, which both use as the sign that
    // painting has been arranged.
    static std::shared_future<Sheet> painting;
    return painting;
}

} // namespace

void PaintEmoticonsAhead() {
    // A repeated call, or one after Emoticon has already been used, does nothing.
    if (!Painting().valid()) Painting() = std::async(std::launch::async, PaintAll).share();
}

Engine::Gui::SpritePtr Emoticon(int index) {
    if (index < 0 || index >= EmoticonCount) return nullptr;
    // Deferred work runs inside the first get, on the calling thread. If the worker was started
    // instead, get waits for it to finish; later calls only read the finished sheet.
    if (!Painting().valid()) Painting() = std::async(std::launch::deferred, PaintAll).share();
    return Painting().get()[static_cast<std::size_t>(index)];
}

} // namespace Com::Ombrix::View::Look
