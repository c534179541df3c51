/*
 * Draws small scenes of images, texts, masks, shadows and input fields, and checks what reaches
 * the screen pixel by pixel. A test builds its objects under the fixture's canvas, runs the loop
 * for a frame, takes a capture through the UI driver and then compares single pixels, or counts of
 * pixels, with expected colours; a reading reflects the last capture, so a change needs a new
 * frame and capture first. The later tests skip the driver's capture, drive renderers of their own
 * and compare whole frames byte for byte, between worker counts and between partial and full
 * repaints. Screen positions count y upward from the bottom.
 */
#include "platform/render/CardFace.h"
#include "platform/render/Renderer.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/Shadow.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/Text.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/platform/gui/GuiScene.h"
#include "tests/support/ui/UiDriver.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Gui::Image;
using Engine::Render::CardFace;

// The channels are 0 or 1, so these come out as exactly 0 or 255 and expectations need no
// tolerance.
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// Channels in whole bytes, so expectations read as the pixels do.
struct Rgb {
    int r, g, b;
    // The defaulted equality also supplies the != that the pixel counts use, and lets whole
    // vectors of pixels be compared.
    friend bool operator==(Rgb, Rgb) = default;
    // The test framework prints a mismatching pixel through this operator, so a failure shows the
    // three numbers instead of raw memory.
    friend std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }
};
// Rounds to the nearest byte with halves going up: 0.5 gives 127.5 and so 128, and 0.25 gives
// 63.75 and so 64. Alpha is dropped, because what is read back is the colour already blended on
// the screen.
Rgb Bytes(Color c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))}; }

// Shared helpers for placing solid boxes and reading pixels back. The readers differ in one way
// that matters: Drawn runs a frame and captures by itself, while At and LitPixels read whatever
// was captured last.
class RendererTest : public Testing::GuiScene {
protected:
    // Reads the driver's last capture, with y counted from the bottom. A change made since that
    // capture does not show here.
    Rgb At(int x, int y) { return Bytes(ui.PixelAt(x, y)); }
    // Places the box by its lower-left corner in the parent's own space: a child at (20, 20) of a
    // box at (100, 100) starts at screen (120, 120). Without a parent it goes straight under the
    // canvas, after the children already there, and so draws over them.
    Image* Filled(Vector2 position, Vector2 size, Color color, Engine::Transform* parent = nullptr) {
        auto* image = ImageBox("Box", parent ? parent : canvasObject->GetTransform(), position, size)->GetComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // The pixels inside a screen box after a frame, row by row.
    std::vector<Rgb> Drawn(Engine::Gui::Rect box) {
        // Runs its own frame and capture, so a caller can change an image and call this again at
        // once to see the result.
        loop.RunFrames(1);
        ui.CaptureScreen();
        std::vector<Rgb> pixels;
        // The lower and left edges are included and the upper and right ones are not, so a 230 x
        // 150 box gives 34,500 pixels. Two captures of the same box therefore match index by
        // index.
        for (int y = int(box.y); y < int(box.YMax()); ++y)
            for (int x = int(box.x); x < int(box.XMax()); ++x) pixels.push_back(At(x, y));
        return pixels;
    }
    // Pixels of the last capture inside a screen box that are not the black background.
    int LitPixels(Engine::Gui::Rect box, bool (*keep)(Rgb) = [](Rgb c) { return c != Rgb{0, 0, 0}; }) {
        int count = 0;
        // Counts in the last capture and takes no new one. Passing another predicate counts a
        // certain range of colours instead of everything that is not black.
        for (int y = int(box.y); y < int(box.YMax()); ++y)
            for (int x = int(box.x); x < int(box.XMax()); ++x) count += keep(At(x, y));
        return count;
    }

    // Built on the fixture's loop, so the input and captures it handles belong to the same scene
    // that the test steps.
    Testing::UiDriver ui{loop};
};

TEST_F(RendererTest, LaterSiblingsChildrenAndHigherCanvasesDrawOnTop) {
    Image* below = Filled({100, 100}, {200, 200}, Red);
    Filled({150, 150}, {200, 200}, Green);                                  // a later sibling
    Filled({20, 20}, {40, 40}, Blue, below->GetTransform());               // a child of the first
    GameObject* under = GameObject::Create<Engine::Gui::RectTransform>("Under");  // made later, sorted lower
    // The order of -1 has to outweigh the order of creation: this canvas is made last, and its
    // white box fills the screen, so drawing by age would turn every probe below white.
    under->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(-1);
    Filled({0, 0}, {800, 600}, {1, 1, 1, 1}, under->GetTransform());
    loop.RunFrames(1);
    ui.CaptureScreen();

    // (110, 110) lies in the red box but outside its blue child, which covers 120 to 160 on both
    // axes, and outside the green box, which starts at 150.
    EXPECT_EQ(At(110, 110), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(200, 200), (Rgb{0, 255, 0})) << "the later sibling covers the overlap";
    EXPECT_EQ(At(130, 130), (Rgb{0, 0, 255})) << "a child draws over its parent";
    EXPECT_EQ(At(10, 10), (Rgb{255, 255, 255})) << "the lower canvas shows where nothing covers it";
}

// The four factors multiply over a black background, so the expected red is the product of the
// alphas in bytes. In the fourth case 0.5 for the colour times 0.5 for the tint is 0.25, which
// reads as 64.
TEST_F(RendererTest, DrawnColourIsColourTimesTintTimesGroupAlpha) {
    struct Case {
        Color color;
        Color tint;
        float groupAlpha;
        Rgb expected;
    } cases[] = {
        {Red, {1, 1, 1, 1}, 1, {255, 0, 0}},
        {{1, 1, 1, 1}, {0, 1, 0, 1}, 1, {0, 255, 0}},
        {Red, {1, 1, 1, 1}, 0.5f, {128, 0, 0}},
        {{1, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, 1, {64, 0, 0}},
        {Red, {1, 1, 1, 1}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The group covers the whole screen and draws nothing itself, so it adds its alpha without
        // moving the image or colouring the probe.
        GameObject* group = Box("Group", canvasObject->GetTransform(), {0, 0}, {800, 600});
        group->AddComponent<Engine::Gui::CanvasGroup>()->SetAlpha(c.groupAlpha);
        Image* image = Filled({10, 10}, {50, 50}, c.color, group->GetTransform());
        // The duration is zero, so the tint is expected in full after the single frame below.
        image->CrossFadeColor(c.tint, 0, true, true);
        loop.RunFrames(1);
        ui.CaptureScreen();
        EXPECT_EQ(At(30, 30), c.expected) << "alpha " << c.groupAlpha;
        // Removes the group with its image, so the next case blends over plain black again and not
        // over this one's pixels.
        Engine::Object::DestroyImmediate(group);
    }
}

// Groups nest: an inner group that ignores its parents cuts off those above it (and the groups
// after it on its own object), a disabled group counts for nothing.
TEST_F(RendererTest, NestedGroupsMultiplyUpToTheFirstThatIgnoresItsParents) {
    struct Case {
        const char* what;
        // Set on the first of the inner object's two groups. It cuts off the outer and middle
        // groups and also the second group on the same object.
        bool ignore;
        bool innerEnabled;
        // The three products are 0.2, 0.8 and 0.25, which over black read as reds of 51, 204 and
        // 64.
        float expected;  // the red the image is drawn with, over black
    } cases[] = {
        {"all multiply", false, true, 0.5f * 0.8f * 0.5f},
        {"the inner group ignores those above", true, true, 0.8f},
        {"a disabled inner group counts for nothing", false, false, 0.5f * 0.5f},
    };
    for (const Case& c : cases) {
        GameObject* outer = Box("Outer", canvasObject->GetTransform(), {0, 0}, {800, 600});
        outer->AddComponent<Engine::Gui::CanvasGroup>()->SetAlpha(0.5f);
        GameObject* middle = Box("Middle", outer->GetTransform(), {0, 0}, {800, 600});
        middle->AddComponent<Engine::Gui::CanvasGroup>()->SetAlpha(0.5f);
        GameObject* inner = Box("Inner", middle->GetTransform(), {0, 0}, {800, 600});
        // This is the group under test. It has to be added before the second one on the same
        // object, since being cut off applies to the groups that come after it.
        auto* group = inner->AddComponent<Engine::Gui::CanvasGroup>();
        group->SetAlpha(0.8f);
        group->SetIgnoreParentGroups(c.ignore);
        group->SetEnabled(c.innerEnabled);
        // In the ignoring case this alpha of 0.1 would drag the result down to 0.08 if it were
        // counted, so the expected 0.8 proves it is skipped. In the other cases it is 1 and leaves
        // the product alone.
        inner->AddComponent<Engine::Gui::CanvasGroup>()->SetAlpha(c.ignore ? 0.1f : 1.0f);
        Image* image = Filled({10, 10}, {50, 50}, Red, inner->GetTransform());
        loop.RunFrames(1);
        ui.CaptureScreen();
        EXPECT_EQ(At(30, 30), (Rgb{int(std::lround(c.expected * 255)), 0, 0})) << c.what;
        // Checks the alpha itself besides the pixel, because rounding to a byte would hide errors
        // smaller than about 1/255.
        EXPECT_NEAR(image->DrawnColor().a, c.expected, 1e-6f) << c.what;
        Engine::Object::DestroyImmediate(outer);
    }
}

TEST_F(RendererTest, RotationAndScaleMoveTheCorners) {
    Image* image = Filled({300, 280}, {200, 40}, Red);
    auto* rect = image->GetRectTransform();
    // With the pivot in the middle, the anchored position names the centre, and turning and
    // scaling keep it at (400, 300). The box then spans 300 to 500 across and 280 to 320 up.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({400, 300});
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(480, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(400, 380), (Rgb{0, 0, 0}));

    // A quarter turn swaps the extents to 380 to 420 across and 200 to 400 up, so the two probes
    // trade colours.
    rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(480, 300), (Rgb{0, 0, 0})) << "turned upright";
    EXPECT_EQ(At(400, 380), (Rgb{255, 0, 0}));

    // The scale acts along the box's own axes, before the turn. The half length grows from 100 to
    // 200 and now runs up the screen, from 100 to 500; the half thickness grows from 20 to 30,
    // from 370 to 430 across. That puts 425 inside and 440 outside.
    rect->SetLocalScale({2, 1.5f, 1});
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(400, 480), (Rgb{255, 0, 0})) << "twice as long along its own x, now the screen's y";
    EXPECT_EQ(At(425, 300), (Rgb{255, 0, 0})) << "half as thick again";
    EXPECT_EQ(At(440, 300), (Rgb{0, 0, 0}));
}

TEST_F(RendererTest, FlattenedAndHugelyScaledGraphicsDrawSafely) {
    Image* image = Filled({350, 250}, {100, 100}, Red);
    auto* rect = image->GetRectTransform();
    // A zero scale collapses the corners onto one point, and the matrix for it has no inverse, so
    // drawing must cope without one.
    rect->SetLocalScale({0, 0, 1});
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(400, 300), (Rgb{0, 0, 0})) << "flattened: nothing";
    // The box's edge becomes 1e14 units long, far beyond what a 32-bit pixel index can hold, so
    // the extents have to be limited to the screen before they become whole numbers. The
    // lower-left corner stays at (350, 250).
    rect->SetLocalScale({1e12f, 1e12f, 1});
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(351, 251), (Rgb{255, 0, 0})) << "from its corner far past the screen's";
    EXPECT_EQ(At(799, 599), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(340, 240), (Rgb{0, 0, 0}));
}

TEST_F(RendererTest, FilledImagesKeepTheirShare) {
    using M = Image::FillMethod;
    // Each case names one point that must survive the fill and one that must be cut away, since a
    // fill running from the wrong side can still have the right area.
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        // Measured from the image's lower-left corner. For a horizontal fill of 0.3 from the left
        // the cut is at x 160: the point at 0.2 lands near 140 and stays, the one at 0.5 lands at
        // 200 and goes. For the 90 degree fill, half the sweep is 45 degrees from upright: (0.2,
        // 0.6) lies about 18 degrees round and stays, while (0.6, 0.2) lies about 72 degrees round
        // and goes.
        Vector2 filled, empty;  // fractions of the 200 x 200 image
    } cases[] = {
        {M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.5f, 0.5f}},
        {M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.5f, 0.5f}},
        {M::Vertical, 0, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {M::Radial360, 2, true, 0.25f, {0.7f, 0.7f}, {0.3f, 0.7f}},   // from the top, clockwise: the top right
        {M::Radial360, 2, false, 0.25f, {0.3f, 0.7f}, {0.7f, 0.7f}},
        {M::Radial180, 0, true, 0.5f, {0.3f, 0.3f}, {0.7f, 0.3f}},    // from the bottom edge's left
        {M::Radial90, 0, true, 0.5f, {0.2f, 0.6f}, {0.6f, 0.2f}},     // from the bottom-left corner, upward first
    };
    for (const Case& c : cases) {
        Image* image = Filled({100, 100}, {200, 200}, Red);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        loop.RunFrames(1);
        ui.CaptureScreen();
        const int method = static_cast<int>(c.method);
        EXPECT_EQ(At(100 + int(200 * c.filled.x), 100 + int(200 * c.filled.y)), (Rgb{255, 0, 0})) << "method " << method;
        EXPECT_EQ(At(100 + int(200 * c.empty.x), 100 + int(200 * c.empty.y)), (Rgb{0, 0, 0})) << "method " << method;
        // The image is made anew for each case, so no fill setting carries over and the old red
        // cannot fill the next empty point.
        Engine::Object::DestroyImmediate(image->GetGameObject());
    }
}

TEST_F(RendererTest, PicturesDrawTheirPixelsPreservingAspectAndUvRectangles) {
    // One red and one blue texel side by side, so a pixel's colour tells which half of the picture
    // it was taken from.
    auto texture = std::make_shared<Engine::Texture>(2, 1);
    texture->SetPixel(0, 0, Red);
    texture->SetPixel(1, 0, Blue);
    Image* image = Filled({100, 100}, {200, 200}, {1, 1, 1, 1});
    image->SetSprite(std::make_shared<Engine::Gui::Sprite>("Strip", Vector2{200, 100}, 100, texture));
    // The sprite is 200 x 100 and the box 200 x 200, so the picture keeps its full width and fills
    // only y 150 to 250. That is why (150, 110), inside the box, stays black.
    image->SetPreserveAspect(true);
    auto* raw = ImageBox("Raw", canvasObject->GetTransform(), {400, 100}, {100, 100})->AddComponent<Engine::Gui::RawImage>();
    // The helper's box comes with an Image of its own. It is removed so that the raw image alone
    // paints this rectangle.
    Engine::Object::DestroyImmediate(raw->GetGameObject()->GetComponent<Image>());
    raw->SetTexture(texture);
    // Starts halfway across the texture and takes half its width, which is exactly the blue texel.
    // Both probes near the sides of the box must therefore be blue.
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    loop.RunFrames(1);
    ui.CaptureScreen();

    EXPECT_EQ(At(150, 200), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(250, 200), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(150, 110), (Rgb{0, 0, 0})) << "the wide picture is fitted, centred, into the square";
    EXPECT_EQ(At(410, 150), (Rgb{0, 0, 255})) << "the uv rectangle shows the right half only";
    EXPECT_EQ(At(490, 150), (Rgb{0, 0, 255}));


    auto* turned = image->GetRectTransform();
    turned->SetPivot({0.5f, 0.5f});
    turned->SetAnchoredPosition({400, 300});
    // Turned about its centre at (400, 300), the fitted picture stands 200 high and 100 wide. It
    // covers x 350 to 450, which leaves 340 black.
    turned->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(400, 250), (Rgb{255, 0, 0})) << "turned a quarter anticlockwise: its left end on top";
    EXPECT_EQ(At(400, 350), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(340, 300), (Rgb{0, 0, 0})) << "and half as wide as it is long";
}

// Upright pictures take a quicker path than turned or filled ones; a wholly filled picture takes
// the general one, so the two must leave the same bytes: clear, partial and opaque texels, over a
// backdrop, untinted, tinted and as a shadow, stretched to a size that is no multiple of theirs.
TEST_F(RendererTest, AnUprightPictureLeavesTheBytesOfTheGeneralPath) {
    auto texture = std::make_shared<Engine::Texture>(5, 3);
    // Alpha runs through 0, 1/3, 2/3 and 1 as the index x + 5y grows, so clear, partial and opaque
    // texels sit next to each other. The colour channels change at different rates, so swapped
    // channels or a neighbouring texel would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture->SetPixel(x, y, {x * 0.25f, y * 0.5f, 1 - x * 0.2f, (x + 5 * y) % 4 / 3.0f});
    // An opaque backdrop that stays for all the cases, so that partly clear texels blend with
    // something other than black. It reaches past the picture and its shadow on every side.
    Filled({90, 90}, {220, 140}, {0.2f, 0.6f, 0.3f, 1});
    struct Case {
        const char* name;
        Color color;
        bool shadow;
    } cases[] = {{"untinted", {1, 1, 1, 1}, false}, {"tinted", {0.8f, 0.5f, 1, 0.7f}, false}, {"shadowed", {1, 1, 1, 1}, true}};
    for (const Case& c : cases) {
        // 173 pixels over 5 texels and 91 over 3 give about 34.6 and 30.3 pixels a texel, so texel
        // borders fall between pixel edges, where two paths are most likely to round differently.
        Image* image = Filled({101, 97}, {173, 91}, c.color);
        image->SetSprite(std::make_shared<Engine::Gui::Sprite>("Gradient", Vector2{5, 3}, 100, texture));
        if (c.shadow) image->GetGameObject()->AddComponent<Engine::Gui::Shadow>()->SetEffectDistance({7, -5});
        // The box holds the picture (101 to 274 across, 97 to 188 up) as well as its shadow (108
        // to 281, 92 to 183), so stray pixels around either count too.
        auto capture = [&] { return Drawn({85, 85, 230, 150}); };
        // Has to be taken before the type changes below, because this first capture is the one
        // that goes through the quicker path.
        const std::vector<Rgb> upright = capture();
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(Image::FillMethod::Horizontal);
        // A full fill cuts nothing away, so the type changes the path taken and should not change
        // the picture.
        image->SetFillAmount(1);
        EXPECT_EQ(upright, capture()) << c.name;
        Engine::Object::DestroyImmediate(image->GetGameObject());
    }
}

// Turned and filled pictures take their texels four pixels at a time. A picture of one texel must
// leave the very bytes of a box of that texel's colour (times the tint), which takes the solid
// paths: the same pixels covered, kept by the fill and blended alike.
TEST_F(RendererTest, ATurnedOrFilledPictureOfOneTexelLeavesTheBytesOfABoxOfItsColour) {
    using M = Image::FillMethod;
    // Builds the colours from whole bytes, so a texture holding its channels as bytes would not
    // have to round them.
    constexpr auto Byte = [](int v) { return float(v) / 255; };
    // In each case either the texel or the tint is white, so the product handed to the plain box
    // further down is the other factor times 1, with no rounding of its own.
    const Color half{Byte(200), Byte(40), Byte(90), Byte(128)}, tint{Byte(204), Byte(128), 1, Byte(179)};
    const Color white{1, 1, 1, 1};
    struct Case {
        const char* name;
        Color texel, tint;
        float degrees;
        // Empty means the image keeps its default type, and the amount and origin beside it are
        // then not used.
        std::optional<M> fill;
        float amount;
        int origin;
    } cases[] = {
        {"opaque, turned", {Byte(30), Byte(200), Byte(70), 1}, white, 30, std::nullopt, 1, 0},
        {"partly clear, turned", half, white, 30, std::nullopt, 1, 0},
        {"tinted, turned", white, tint, 73, std::nullopt, 1, 0},
        {"radial, upright", half, white, 0, M::Radial360, 0.6f, 2},
        {"radial from a corner, turned and tinted", white, tint, 20, M::Radial90, 0.35f, 1},
        {"radial from an edge, turned", half, white, 50, M::Radial180, 0.8f, 3},
        {"vertical, turned", half, white, 45, M::Vertical, 0.4f, 1},
    };
    Filled({60, 60}, {300, 300}, {0.2f, 0.6f, 0.3f, 1});
    auto texture = std::make_shared<Engine::Texture>(1, 1);
    for (const Case& c : cases) {
        // The texture is shared by all the cases, so its one texel is repainted before the case's
        // sprite is made from it.
        texture->SetPixel(0, 0, c.texel);
        Image* image = Filled({0, 0}, {173, 91}, c.tint);
        auto* rect = image->GetRectTransform();
        rect->SetPivot({0.5f, 0.5f});
        // The half diagonal of a 173 x 91 box is about 98, so around (210, 210) it stays between
        // 112 and 308 at any angle, well inside the backdrop and the captured box.
        rect->SetAnchoredPosition({210, 210});
        rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, c.degrees));
        if (c.fill) {
            image->SetType(Image::Type::Filled);
            image->SetFillMethod(*c.fill);
            image->SetFillOrigin(c.origin);
            image->SetFillAmount(c.amount);
        }
        auto capture = [&] { return Drawn({60, 60, 300, 300}); };
        // A single texel stretched over the whole image leaves no choice of texel, so differences
        // can come only from coverage, the fill and blending.
        image->SetSprite(std::make_shared<Engine::Gui::Sprite>("Texel", Vector2{1, 1}, 100, texture));
        const std::vector<Rgb> picture = capture();
        // Without a sprite the same object draws as a solid box. Its place, turn and fill settings
        // stay as they were, so both captures have the same shape to cover.
        image->SetSprite(nullptr);
        image->SetColor({c.texel.r * c.tint.r, c.texel.g * c.tint.g, c.texel.b * c.tint.b, c.texel.a * c.tint.a});
        const std::vector<Rgb> box = capture();
        // Counts the differences instead of comparing the vectors directly, so a failure reports
        // one number and not 90,000 pixels.
        int differing = 0;
        for (std::size_t i = 0; i < box.size(); ++i) differing += picture[i] != box[i];
        EXPECT_EQ(differing, 0) << c.name;
        Engine::Object::DestroyImmediate(image->GetGameObject());
    }
}

TEST_F(RendererTest, TextsDrawGlyphsInsideTheirRectangleInTheirColours) {
    GameObject* object = Box("Label", canvasObject->GetTransform(), {100, 300}, {400, 60});
    auto* label = object->AddComponent<Engine::Gui::RichTextLabel>();
    label->SetFontSize(40);
    label->SetText("HH<color=#FF0000>HH</color>");
    loop.RunFrames(1);
    ui.CaptureScreen();
    const auto box = Testing::UiDriver::ScreenRectOf(*object);
    // The four letters take 80 units, 40 for each colour. The check for stray ink starts at 100,
    // which leaves 20 units of room after the last letter.
    const auto firstHalf = Engine::Gui::Rect{box.x, box.y, 40, box.height};   // two white H of 20 units each
    const auto secondHalf = Engine::Gui::Rect{box.x + 40, box.y, 40, box.height};
    // Glyph edges may blend into the background, so the counts accept a range of bright colours
    // and ask for a minimum number of pixels instead of an exact shape.
    EXPECT_GT(LitPixels(firstHalf, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 50);
    EXPECT_EQ(LitPixels(firstHalf, [](Rgb c) { return c.r > 200 && c.g < 60; }), 0);
    EXPECT_GT(LitPixels(secondHalf, [](Rgb c) { return c.r > 200 && c.g < 60; }), 50);
    EXPECT_EQ(LitPixels({box.x + 100, box.y, 300, box.height}), 0) << "nothing past the text";

    // The label's object has no background of its own, so once its text is empty the whole
    // rectangle must go black. This catches glyphs left over from the frame before.
    label->SetText("");
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(LitPixels(box), 0);
}

TEST_F(RendererTest, BoldTextDrawsWithTheBoldFaceInsideTheBoxItIsLaidOutIn) {
    auto label = [&](const char* name, float y, const char* text) {
        GameObject* object = Box(name, canvasObject->GetTransform(), {100, y}, {400, 60});
        auto* l = object->AddComponent<Engine::Gui::RichTextLabel>();
        l->SetFontSize(40);
        l->SetText(text);
        return l;
    };
    auto* regular = label("Regular", 400, "Hello");
    auto* bold = label("Bold", 300, "<b>Hello</b>");
    loop.RunFrames(1);
    ui.CaptureScreen();
    // Returns how many pixels of the label are brighter than half, and how far from its left edge
    // the rightmost one lies. The second stays at -1 when there is no ink at all.
    auto ink = [&](Engine::Gui::RichTextLabel* l) {
        const auto box = Testing::UiDriver::ScreenRectOf(*l->GetGameObject());
        int count = 0, right = -1;
        for (int y = int(box.y); y < int(box.YMax()); ++y)
            for (int x = int(box.x); x < int(box.XMax()); ++x)
                if (At(x, y).r > 128) {
                    ++count;
                    right = std::max(right, x - int(box.x));
                }
        return std::pair{count, right};
    };
    const auto [regularInk, regularRight] = ink(regular);
    const auto [boldInk, boldRight] = ink(bold);
    // Stops here when the regular text drew next to nothing, since the comparisons that follow
    // would then pass or fail without meaning.
    ASSERT_GT(regularInk, 100);
    // Asks for over a quarter more ink, so 1000 regular pixels need more than 1250 bold ones.
    // Multiplying before dividing keeps the whole-number arithmetic from losing the fraction.
    EXPECT_GT(boldInk, regularInk * 5 / 4) << "the bold face's strokes are thicker";
    EXPECT_GT(boldRight, regularRight) << "bold characters are laid out wider";
    // The last character's advance is where the layout says the text ends. Ink beyond it would
    // mean that the letters were measured with one face and drawn with another.
    EXPECT_LE(boldRight, std::lround(bold->GetTextInfo().characterInfo.back().xAdvance))
        << "the glyphs stay inside the width the layout measured";
    EXPECT_LE(regularRight, std::lround(regular->GetTextInfo().characterInfo.back().xAdvance));
    EXPECT_FALSE(ui.Screenshot("bold-text").empty());
}

TEST_F(RendererTest, AShadowDrawsUnderItsGraphicAtItsDistance) {
    // A grey backdrop lets a black shadow be told apart from pixels where nothing was drawn.
    Filled({0, 0}, {800, 600}, {0.5f, 0.5f, 0.5f, 1});
    Image* image = Filled({100, 100}, {100, 100}, {1, 1, 1, 1});
    auto* shadow = image->GetGameObject()->AddComponent<Engine::Gui::Shadow>();
    // Positive x moves the shadow right and negative y moves it down, so it covers 110 to 210
    // across and 90 to 190 up. (205, 95) is then in the shadow but outside the graphic, and (95,
    // 150) is outside both.
    shadow->SetEffectDistance({10, -10});
    shadow->SetEffectColor({0, 0, 0, 1});
    loop.RunFrames(1);
    ui.CaptureScreen();
    EXPECT_EQ(At(150, 150), (Rgb{255, 255, 255})) << "the graphic on top";
    EXPECT_EQ(At(205, 95), (Rgb{0, 0, 0})) << "the shadow below and to the right";
    EXPECT_EQ(At(95, 150), (Rgb{128, 128, 128}));
}

TEST_F(RendererTest, AScrolledListIsClippedAtItsViewport) {
    GameObject* view = Box("List", canvasObject->GetTransform(), {100, 100}, {300, 200});
    auto* scroll = view->AddComponent<Engine::Gui::ScrollRect>();
    GameObject* viewport = Box("Viewport", view->GetTransform(), {0, 0}, {300, 200});
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    GameObject* content = Box("Content", viewport->GetTransform(), {0, 0}, {300, 500});
    auto* contentRect = RectOf(content);
    // Anchors and pivot all sit at the top left, so the content hangs from the viewport's top edge
    // and its position measures how far it has scrolled.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({0, 1});
    contentRect->SetPivot({0, 1});
    contentRect->SetAnchoredPosition({0, 0});
    // Row i starts at 405 - 100i in the content and is 90 high, which leaves gaps of 10 between
    // rows. Row 0 is the topmost.
    for (int i = 0; i < 5; ++i)
        Filled({0, 400.0f - i * 100 + 5}, {300, 90}, i % 2 ? Green : Red, content->GetTransform());
    // The viewport and the content are assigned before the scroll position, because a share of the
    // scrollable length has a meaning only once both heights are known: 500 - 200 = 300.
    scroll->SetViewport(RectOf(viewport));
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    // Half of 300 puts content heights 150 to 350 in the window. The lower edge then cuts the row
    // from 105 to 195 and the upper edge the row from 305 to 395, so the probes 2 pixels either
    // side of an edge fall on a row and not in a gap.
    scroll->SetVerticalNormalizedPosition(0.5f);  // 150 of the 300 units that scroll
    loop.RunFrames(2);
    // This also provides the pixels read below, so no separate capture is taken.
    ui.Screenshot("scrolled-list");

    const auto clip = Testing::UiDriver::ScreenRectOf(*viewport);
    // The rows that reach past the viewport's top and bottom edges stop at them.
    EXPECT_NE(At(200, int(clip.YMax()) - 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(200, int(clip.YMax()) + 2), (Rgb{0, 0, 0}));
    EXPECT_NE(At(200, int(clip.y) + 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(200, int(clip.y) - 2), (Rgb{0, 0, 0}));
    // And a point of a clipped row outside the viewport reaches nothing.
    const auto hit = Engine::Gui::EventSystem::Raycast({200, clip.YMax() + 2});
    // Clipping has to hold for input as well as for drawing: a row does extend to this point, but
    // the mask hides it there.
    EXPECT_EQ(hit.gameObject, nullptr);
}

TEST_F(RendererTest, AMaskClipsAtItsOwnScaleAndTurn) {
    struct Case {
        float scale, degrees;
    } cases[] = {{1, 0}, {0.3f, 0}, {0.3f, 30}, {1.5f, 45}, {1, 90}};
    // The first case is a plain upright window. The others show that the clip follows the mask's
    // own corners, both when shrunk or enlarged and when turned.
    for (const Case& c : cases) {
        // The holder has no size and the viewport is centred on it, so scaling and turning the
        // holder happens about the window's middle at (400, 300).
        GameObject* holder = Box("Holder", canvasObject->GetTransform(), {400, 300}, {0, 0});
        RectOf(holder)->SetLocalScale({c.scale, c.scale, 1});
        RectOf(holder)->SetLocalRotation(Engine::Quaternion::Euler(0, 0, c.degrees));
        GameObject* viewport = Box("Viewport", holder->GetTransform(), {-150, -100}, {300, 200});
        viewport->AddComponent<Engine::Gui::RectMask2D>();
        // In the window's units this covers -150 to 450 across and -200 to 400 up. The probes
        // outside the window therefore still lie on the red, and only the mask can make them
        // black.
        Filled({-150, -200}, {600, 600}, Red, viewport->GetTransform());  // a row far larger than its window
        loop.RunFrames(1);
        ui.CaptureScreen();
        // Points of the window in its own units: (0, 0) to (300, 200).
        auto at = [&](float x, float y) {
            // Carries a point from the window's units through its scale and turn to the screen,
            // then takes the pixel holding it. At a scale of 0.3 a margin of 20 units is 6 pixels,
            // which still keeps the probes clear of blended edges.
            const Engine::Vector3 p = RectOf(viewport)->TransformPoint({x, y, 0});
            return At(int(std::floor(p.x)), int(std::floor(p.y)));
        };
        const std::string name = "scale " + std::to_string(c.scale) + ", turned " + std::to_string(c.degrees);
        for (const auto& [x, y] : {std::pair{15.f, 15.f}, {285.f, 15.f}, {15.f, 185.f}, {285.f, 185.f}, {150.f, 100.f}})
            EXPECT_EQ(at(x, y), (Rgb{255, 0, 0})) << name << ": inside at " << x << ", " << y;
        // Past the edges and the corners, where a box around a turned window would still reach.
        for (const auto& [x, y] : {std::pair{-20.f, 100.f}, {320.f, 100.f}, {150.f, -20.f}, {150.f, 220.f},
                                   {-20.f, -20.f}, {320.f, 220.f}, {-20.f, 220.f}, {320.f, -20.f}})
            EXPECT_EQ(at(x, y), (Rgb{0, 0, 0})) << name << ": outside at " << x << ", " << y;
        if (c.degrees == 30) ui.Screenshot("turned-mask");
        // Destroying the holder takes the viewport and its row along, so the next case starts from
        // a black screen.
        Engine::Object::DestroyImmediate(holder);
    }
}

TEST_F(RendererTest, AFocusedFieldDrawsItsCaretAfterTheCharacterBeforeItBlinkingAtItsRate) {
    GameObject* object = ImageBox("Field", canvasObject->GetTransform(), {100, 300}, {300, 60});
    GameObject* area = Box("Text Area", object->GetTransform(), {10, 10}, {280, 40});
    Engine::Gui::TextGraphic* text = Box("Text", area->GetTransform(), {0, 0}, {280, 40})->AddComponent<Engine::Gui::Text>();
    text->SetFontSize(20);
    text->SetColor({0, 0, 0, 1});
    auto* field = object->AddComponent<Engine::Gui::InputField>();
    field->SetTextComponent(text);
    field->SetCaretBlinkRate(1);  // shown for the first half second of each
    // The pixel of the caret's column after `count` characters, near its line's top, where these
    // letters leave the field white.
    auto caretPixel = [&](std::size_t count, int dx = 0) {
        // Asks for the text as drawn on every call, so the column follows the layout of the moment
        // and not the one from before the typing.
        const auto info = text->DrawnText();
        // Before the first character there is nothing to stand behind, so its origin is used.
        // Otherwise it is the advance of the character at index count - 1.
        const float x = count == 0 ? info.characterInfo.front().origin : info.characterInfo[count - 1].xAdvance;
        const Engine::Vector3 p = text->GetRectTransform()->TransformPoint({x, info.lineInfo.front().ascender - 3, 0});
        ui.CaptureScreen();
        // Picks the first column whose pixel centre is at or right of the caret's x: 130 gives
        // column 130, and 130.6 gives 131. The offset dx moves the probe sideways, to check that
        // the bar is thin.
        return At(int(std::ceil(p.x - 0.5f)) + dx, int(p.y));
    };
    auto dark = [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    auto white = [](Rgb c) { return c == Rgb{255, 255, 255}; };

    // Setting the text from code does not give the field the focus, so there must be no caret at
    // its end yet.
    field->SetText("ae");
    loop.RunFrames(1);
    EXPECT_TRUE(white(caretPixel(2))) << "no caret without the focus";
    ASSERT_TRUE(ui.Type(*object, "x"));
    // A step of no time lets the scene update without moving the blink on, so the steps that
    // follow count from the typing.
    loop.Step(0);
    EXPECT_TRUE(dark(caretPixel(3))) << "after the typed character";
    EXPECT_TRUE(white(caretPixel(3, 3))) << "a thin bar";
    EXPECT_TRUE(white(caretPixel(2))) << "not where it was";
    ui.Screenshot("input-caret");

    struct Blink {
        float step;
        bool shown;
    } blinks[] = {{0.3f, true}, {0.3f, false}, {0.3f, false}, {0.2f, true}};
    // The steps add up to 0.3, 0.6, 0.9 and 1.1 seconds. The bar shows during the first half of
    // each second, so it is hidden at 0.6 and 0.9 and back at 1.1, which is 0.1 into the second
    // period.
    float at = 0;
    for (const Blink& b : blinks) {
        loop.Step(b.step);
        at += b.step;
        EXPECT_EQ(dark(caretPixel(3)), b.shown) << at << " s after typing";
    }
    // This reaches 1.7 seconds, 0.7 into its period, so the bar is hidden. Seeing it right after
    // the Home key then proves that moving the caret restarts the blink.
    loop.Step(0.6f);  // hidden again, until the caret moves
    ASSERT_TRUE(ui.PressKey(Engine::KeyCode::Home));
    loop.Step(0);
    EXPECT_TRUE(dark(caretPixel(0))) << "moved to the start, shown at once";
    EXPECT_TRUE(white(caretPixel(3)));

    ASSERT_TRUE(ui.EndEdit(*object));
    loop.Step(0);
    EXPECT_TRUE(white(caretPixel(0))) << "gone with the focus";
}

// Size 20 in the fixed glyph model: most letters advance 10, "i" 5, "m" 15, bold adds 2.5, an
// inline sprite 25; a line is 25 high (20 above the baseline, 5 below), lines follow from the top.
TEST_F(RendererTest, TheCaretStandsAfterTheShownCharacterBeforeItWhateverTagsTheTypedTextHolds) {
    using Engine::Gui::InputField;
    using Engine::Gui::TextAnchor;
    // Chooses the text component: one that shows tags as typed, one that interprets them, or the
    // latter with its text centred both ways.
    enum class Kind { Plain, Rich, RichCentred };
    // The rectangle is 60 high and lines are 25, so the first line's bottom is at 60 - 25 = 35 and
    // the second's at 10. A single centred line has its bottom at (60 - 25) / 2 = 17.5.
    constexpr float Line0 = 35, Line1 = 10;  // line bottoms in the 280 x 60 text rectangle
    struct Case {
        const char* name;
        Kind kind;
        InputField::LineType lineType;
        InputField::ContentType content;
        const char* typed;
        // Counted in the typed string, tags included, while the expected place counts only what is
        // shown.
        int caret;  // right-arrow presses from the start
        float x, bottom;  // where the bar stands in the text rectangle
    };
    using Line = InputField::LineType;
    using Content = InputField::ContentType;
    constexpr Line Single = Line::SingleLine, Multi = Line::MultiLineNewline;
    constexpr Content Std = Content::Standard;
    // With "<b>hi</b>" and 4 presses the caret has passed "<b>h", so it stands after one bold
    // letter, at 10 + 2.5 = 12.5; a plain text shows all four characters and puts it at 40. In the
    // wrapped case 18 letters of 15 fit into 280, and 26 presses pass 7 tag characters and 19
    // letters, so the caret stands after the first letter of the second line, at 15.
    const Case cases[] = {
        {"plain text", Kind::Plain, Single, Std, "ae", 2, 20, Line0},
        {"plain text shows tags as written", Kind::Plain, Single, Std, "<b>hi</b>", 4, 40, Line0},
        {"after a bold character", Kind::Rich, Single, Std, "<b>hi</b>", 4, 12.5f, Line0},
        {"at the end, after the closing tag", Kind::Rich, Single, Std, "<b>hi</b>", 9, 20, Line0},
        {"inside the closing tag", Kind::Rich, Single, Std, "<b>hi</b>", 7, 20, Line0},
        {"inside the opening tag", Kind::Rich, Single, Std, "<b>hi</b>", 1, 0, Line0},
        {"after a coloured character", Kind::Rich, Single, Std, "a<color=#FF0000>bc</color>d", 17, 20, Line0},
        {"an unfinished tag is text", Kind::Rich, Single, Std, "a<b", 3, 30, Line0},
        {"after an inline sprite", Kind::Rich, Single, Std, "a<sprite=0>b", 11, 35, Line0},
        {"inside a sprite's tag", Kind::Rich, Single, Std, "a<sprite=0>b", 5, 10, Line0},
        {"an empty field", Kind::Rich, Single, Std, "", 0, 0, Line0},
        {"only tags", Kind::Rich, Single, Std, "<b></b>", 7, 0, Line0},
        {"an empty centred field", Kind::RichCentred, Single, Std, "", 0, 140, 17.5f},
        {"centred text", Kind::RichCentred, Single, Std, "<i>ae</i>", 5, 150, 17.5f},
        {"inside a typed line break tag", Kind::Rich, Single, Std, "ab<br>cd", 4, 20, Line0},
        {"after a typed line break tag", Kind::Rich, Single, Std, "ab<br>cd", 6, 0, Line1},
        {"on the second line", Kind::Rich, Single, Std, "ab<br>cd", 7, 10, Line1},
        {"after a typed line break", Kind::Plain, Multi, Std, "ab\ncd", 4, 10, Line1},
        {"after a final line break", Kind::Rich, Multi, Std, "ab\n", 3, 0, Line1},
        {"on a wrapped line", Kind::Rich, Single, Std, "<b></b>mmmmmmmmmmmmmmmmmmmm", 26, 15, Line1},
        {"a masked field shows no tags", Kind::Rich, Single, Content::Password, "<b>", 2, 20, Line0},
    };
    // The sheet needs one entry for the typed sprite tag with index 0 to refer to.
    auto sheet = std::make_shared<Engine::Gui::SpriteCatalog>("Sheet");
    sheet->Add("Smile", {20, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = ImageBox("Field", canvasObject->GetTransform(), {100, 300}, {300, 80});
        GameObject* area = Box("Text Area", object->GetTransform(), {10, 10}, {280, 60});
        GameObject* holder = Box("Text", area->GetTransform(), {0, 0}, {280, 60});
        Engine::Gui::TextGraphic* text = nullptr;
        // Both components are used through their common text type from here on, so the field is
        // set up and checked alike for each kind.
        if (c.kind == Kind::Plain) {
            text = holder->AddComponent<Engine::Gui::Text>();
        } else {
            auto* label = holder->AddComponent<Engine::Gui::RichTextLabel>();
            label->SetSpriteSheet(sheet);
            if (c.kind == Kind::RichCentred) label->SetAlignment(TextAnchor::MiddleCenter);
            text = label;
        }
        text->SetFontSize(20);
        text->SetColor({0, 0, 0.5f, 1});
        auto* field = object->AddComponent<InputField>();
        field->SetTextComponent(text);
        field->SetLineType(c.lineType);
        field->SetContentType(c.content);
        field->SetCaretBlinkRate(1);  // shown for the first half second of each
        ASSERT_TRUE(ui.Type(*object, c.typed));
        loop.Step(0.6f);  // the tap's colour fade is over
        ui.PressKey(Engine::KeyCode::Home);
        // Each press moves by one typed character, so the caret can come to rest inside a tag. The
        // assertion after the loop makes sure that it really got there before any pixel is judged.
        for (int i = 0; i < c.caret; ++i) ASSERT_TRUE(ui.PressKey(Engine::KeyCode::RightArrow));
        ASSERT_EQ(field->CaretPosition(), c.caret);
        // Keeps the picture itself, not just the driver's last capture, because the one taken
        // after the blink has to be compared with it.
        const auto shown = ui.CaptureScreen();
        if (std::string_view(c.name) == "after a bold character") ui.Screenshot("input-caret-in-rich-text");
        loop.Step(0.6f);  // the blink hides it: what changed is the bar
        const auto hidden = ui.CaptureScreen();

        const Engine::Vector3 at = text->GetRectTransform()->TransformPoint({c.x, c.bottom, 0});
        // The text rectangle starts at (110, 310) on the screen. For the bold case, x 12.5 and
        // bottom 35 therefore give column 122 and bottom row 345.
        const int column = int(std::floor(at.x)), bottom = int(std::floor(at.y));
        int inColumn = 0, elsewhere = 0;
        // Goes over the whole 300 x 80 field, so a bar drawn in the wrong place is found too, and
        // not merely missed in the right one.
        for (int y = 300; y < 380; ++y) {
            for (int x = 100; x < 400; ++x) {
                // Turns a height above the bottom into a row from the top on the 600 high screen:
                // y 300 is row 299.
                const int row = 600 - 1 - y;  // the captures' rows run from the top
                if (Bytes(shown->GetPixel(x, row)) == Bytes(hidden->GetPixel(x, row))) continue;
                // Allows one column either side and one row below, which absorbs the rounding of
                // fractional places such as 12.5 and 17.5. The height matches the 25 units of a
                // line.
                const bool near = std::abs(x - column) <= 1 && y >= bottom - 1 && y <= bottom + 25;
                ++(near ? inColumn : elsewhere);
            }
        }
        EXPECT_EQ(elsewhere, 0) << "the bar stands off x " << c.x << ", bottom " << c.bottom;
        // The bar may be somewhat shorter than its line of 25 rows, but 15 changed pixels rule out
        // a mere speck.
        EXPECT_GE(inColumn, 15) << "a bar as tall as its line at x " << c.x;
        Engine::Object::DestroyImmediate(object);
    }
}

// A 12 x 12 picture with 4-pixel borders: corners red on their outer half and green on the inner,
// edges yellow and magenta (top and bottom) or cyan and white (left and right), the centre blue.
std::shared_ptr<const Engine::Gui::Sprite> SlicedSprite() {
    auto texture = std::make_shared<Engine::Texture>(12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Thirds of the picture, 0, 1 and 2, where 1 is the middle one. A pixel is in a corner
            // when neither index is 1 and on an edge when exactly one of them is.
            const int column = x / 4, row = y / 4;
            // True for the two outermost pixels on each side. At (1, 3) the column is outer, so
            // that corner pixel is red; (2, 2) is outer in neither direction, so it is green.
            const bool outerX = x < 2 || x >= 10, outerY = y < 2 || y >= 10;
            Color c = Blue;
            if (column != 1 && row != 1) c = outerX || outerY ? Red : Green;
            else if (row != 1) c = outerY ? Color{1, 1, 0, 1} : Color{1, 0, 1, 1};
            else if (column != 1) c = outerX ? Color{0, 1, 1, 1} : Color{1, 1, 1, 1};
            texture->SetPixel(x, y, c);
        }
    }
    // The borders of 4 match the thirds painted above. If either changes alone, the stretched
    // parts would mix the colours of two regions.
    return std::make_shared<Engine::Gui::Sprite>("Frame", Vector2{12, 12}, 100, texture,
                                                 Engine::Gui::SpriteBorder{4, 4, 4, 4});
}

TEST_F(RendererTest, SlicedImagesKeepTheirCornersAndStretchTheirEdgesAndCentre) {
    constexpr Rgb R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, Y{255, 255, 0}, M{255, 0, 255}, C{0, 255, 255},
        W{255, 255, 255}, Black{0, 0, 0};
    struct Probe {
        int x, y;  // from the image's lower-left corner; negative from its upper-right
        Rgb expected;
    };
    struct Case {
        Vector2 size;
        bool fillCenter;
        std::vector<Probe> probes;
    };
    // These hold for any size larger than the borders, since corners keep 4 pixels and edges
    // stretch only along their length. On the 40 x 30 image, -4 means pixel 36 across and 26 up,
    // the first of the upper-right corner and therefore green.
    const std::vector<Probe> frame = {
        {1, 1, R},   {3, 3, G},    {-2, -2, R}, {-4, -4, G},  // corners at the picture's own pixels
        {1, -2, R},  {-2, 1, R},                              // the other two corners
        {20, 1, Y},  {20, 3, M},   {20, -2, Y}, {20, -4, M},  // bottom and top edges, stretched along
        {1, 14, C},  {3, 14, W},   {-2, 14, C}, {-4, 14, W},  // left and right edges, stretched up
        {-1, -1, R}, {0, 0, R},
    };
    auto with = [&](std::vector<Probe> probes, std::vector<Probe> more) {
        probes.insert(probes.end(), more.begin(), more.end());
        return probes;
    };
    // The probes at 5 and -5 lie just past the borders, so they turn wrong as soon as a border is
    // scaled with the image. In the 6 x 6 case two borders of 4 do not fit into 6, so each becomes
    // 3.
    const Case cases[] = {
        {{40, 30}, true, with(frame, {{20, 14, B}, {5, 5, B}, {-5, -5, B}})},
        {{120, 80}, true, with(frame, {{60, 40, B}, {5, 5, B}, {-5, -5, B}, {100, 1, Y}, {1, 60, C}})},
        {{120, 80}, false, with(frame, {{60, 40, Black}, {5, 5, Black}})},
        // Smaller than its borders: they shrink alike so the corners meet, and no centre shows.
        {{6, 6}, true, {{0, 0, R}, {-1, -1, R}, {0, -1, R}, {-1, 0, R}}},
    };
    const auto sprite = SlicedSprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y << (c.fillCenter ? "" : " without centre"));
        Image* image = Filled({100, 100}, c.size, {1, 1, 1, 1});
        image->SetSprite(sprite);
        image->SetType(Image::Type::Sliced);
        image->SetFillCenter(c.fillCenter);
        loop.RunFrames(1);
        ui.CaptureScreen();
        for (const Probe& p : c.probes) {
            // Negative offsets count back from the far side, with -1 as the last pixel inside: on
            // a width of 40 it reads 100 + 40 - 1 = 139.
            const int x = 100 + (p.x >= 0 ? p.x : int(c.size.x) + p.x);
            const int y = 100 + (p.y >= 0 ? p.y : int(c.size.y) + p.y);
            EXPECT_EQ(At(x, y), p.expected) << "at (" << p.x << ", " << p.y << ")";
        }
        // One pixel diagonally before the lower-left corner and one just past the upper-right, so
        // an image drawn a pixel too large is caught on either side.
        EXPECT_EQ(At(99, 99), Black) << "nothing outside";
        EXPECT_EQ(At(100 + int(c.size.x), 100 + int(c.size.y)), Black);
        if (c.size.x == 120 && c.fillCenter) {
            EXPECT_FALSE(ui.Screenshot("sliced-image").empty());
        }
        Engine::Object::DestroyImmediate(image->GetGameObject());
    }
}

TEST_F(RendererTest, CardNamesReadLeniently) {
    struct Case {
        const char* name;
        // The rank as the parser spells it, not as the name does: "1", "t" and "10" all give "10",
        // a K before the suit gives "R", and a 0 gives an empty rank, which marks a joker.
        std::optional<std::string> rank;  // nothing: not a card; "back" for a face-down picture
        char suit;
    } cases[] = {
        {"AS", "A", 'S'},          {"SD_QH", "Q", 'H'},     {"HD_KSF", "R", 'S'}, {"1D", "10", 'D'},
        {"10C", "10", 'C'},        {"td", "10", 'D'},       {"0H", "", 'H'},      {"CardHide", "back", 0},
        {"HD_CardHide_Special", "back", 0},                 {"Button", std::nullopt, 0},
        {"QX", std::nullopt, 0},   {"", std::nullopt, 0},   {"ASX", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto face = CardFace::Parse(c.name);
        // Both must agree on whether this is a card at all. After this check a parsed face also
        // means that the expected rank may be read.
        ASSERT_EQ(face.has_value(), c.rank.has_value()) << c.name;
        if (!face) continue;
        if (*c.rank == "back") {
            EXPECT_TRUE(face->back) << c.name;
            EXPECT_EQ(face->specialBack, std::string(c.name).find("Special") != std::string::npos);
            continue;
        }
        EXPECT_EQ(face->rank, *c.rank) << c.name;
        EXPECT_EQ(face->suit, c.suit) << c.name;
        EXPECT_EQ(face->joker, c.rank->empty()) << c.name;
    }
}

TEST_F(RendererTest, SpritesWithoutPicturesDrawAsCardsOrPlaceholders) {
    // Made without a texture, so the renderer has only the name and the size to draw from.
    auto sprite = [](const char* name) { return std::make_shared<Engine::Gui::Sprite>(name, Vector2{100, 140}); };
    Image* heart = Filled({50, 100}, {100, 140}, {1, 1, 1, 1});
    heart->SetSprite(sprite("SD_AH"));
    Image* spade = Filled({200, 100}, {100, 140}, {1, 1, 1, 1});
    spade->SetSprite(sprite("AS"));
    Image* back = Filled({350, 100}, {100, 140}, {1, 1, 1, 1});
    back->SetSprite(sprite("CardHide"));
    Image* other = Filled({500, 100}, {200, 140}, {0, 0.5f, 0, 1});
    other->SetSprite(sprite("Avatar"));
    loop.RunFrames(1);
    // The screenshot doubles as the capture for the checks below.
    ui.Screenshot("cards-and-placeholders");

    auto red = [](Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; };
    auto dark = [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    auto box = [](Image* image) { return Testing::UiDriver::ScreenRectOf(*image->GetGameObject()); };
    EXPECT_GT(LitPixels(box(heart), red), 100) << "a red face";
    EXPECT_EQ(LitPixels(box(heart), dark), 0);
    EXPECT_GT(LitPixels(box(spade), dark), 100) << "a black face";
    EXPECT_EQ(LitPixels(box(spade), red), 0);
    // The two points lie near opposite corners of the 350 to 450 by 100 to 240 box, away from its
    // border and from whatever is drawn in its middle.
    EXPECT_EQ(At(355, 110), At(440, 230)) << "a face-down back is one colour at its corners";
    EXPECT_GT(At(355, 110).b, At(355, 110).r);
    EXPECT_EQ(At(510, 110), (Rgb{0, 128, 0})) << "a placeholder in its colour";
    // The first column of the box at 500 is its frame, whereas (510, 110) above is already past
    // it.
    EXPECT_EQ(At(500, 170), (Rgb{0, 70, 0})) << "with a thin darker frame";
    // This box sits around the placeholder's centre at (600, 170). The green fill has no red in
    // it, so reddish pixels there can only come from the lettering.
    EXPECT_GT(LitPixels({560, 150, 80, 40}, [](Rgb c) { return c.r > 150; }), 10) << "and its name inside";
}

TEST_F(RendererTest, AFrameWithoutChangesIsNotRedrawn) {
    Image* image = Filled({100, 100}, {100, 100}, Red);
    // A renderer of the test's own, so captures elsewhere cannot use up a change before it is
    // asked about. Draw answers whether it had anything to paint, and the first call has.
    Engine::Render::Renderer renderer;
    loop.RunFrames(1);
    EXPECT_TRUE(renderer.Draw());
    loop.RunFrames(3);
    EXPECT_FALSE(renderer.Draw());
    image->SetColor(Green);
    loop.RunFrames(1);
    EXPECT_TRUE(renderer.Draw());
    image->GetRectTransform()->SetAnchoredPosition({120, 100});
    // No frame runs between the move and this call, so the renderer has to notice the new position
    // by itself when drawing.
    EXPECT_TRUE(renderer.Draw()) << "a move between frames shows at once";
    image->GetGameObject()->SetActive(false);
    // Hiding the only graphic is still a change, because the pixels it leaves behind must be
    // cleared.
    EXPECT_TRUE(renderer.Draw());
}

// Everything the renderer draws, turned, scaled, overlapping and crossing many rows: images of
// every fill, pictures (plain, sliced, raw), cards, placeholders, texts with shadows and a masked
// list, so that work split over rows can be compared pixel for pixel with work done in one pass.
class BusyScene : public RendererTest {
protected:
    // Another test finds objects by their place among the canvas's children: 0 is the backdrop, 1
    // to 48 the images, 49 to 72 the texts, 73 the raw image and 74 the viewport. Adding or
    // reordering anything here shifts those numbers.
    void Build() {
        Filled({0, 0}, {800, 600}, {0.1f, 0.3f, 0.2f, 1});
        auto picture = std::make_shared<Engine::Texture>(3, 2);
        for (int i = 0; i < 6; ++i) picture->SetPixel(i % 3, i / 3, {i * 0.2f, 1 - i * 0.15f, 0.5f, i % 2 ? 1 : 0.5f});
        const auto textured = std::make_shared<Engine::Gui::Sprite>("Picture", Vector2{30, 20}, 100, picture);
        const auto card = std::make_shared<Engine::Gui::Sprite>("SD_10H", Vector2{60, 84});
        const auto icon = std::make_shared<Engine::Gui::Sprite>("ChipIcon", Vector2{40, 40});
        const auto sliced = SlicedSprite();
        for (int i = 0; i < 48; ++i) {
            // Places images on a grid of 8 columns and 6 rows, 95 apart. With widths of 70 to 90
            // before scaling and turning, neighbours overlap, so the order of drawing matters as
            // well.
            Image* image = Filled({float(i % 8) * 95 + 10, float(i / 8) * 95 + 20}, {70 + i % 3 * 10.f, 50},
                                  {0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, i % 3 ? 1.0f : 0.6f});
            auto* rect = image->GetRectTransform();
            rect->SetPivot({0.5f, 0.5f});
            // Spreads the angles unevenly: image 1 turns by 17 degrees, image 5 by 85 and image 6
            // by 12, while image 0 stays upright.
            rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, float(i * 17 % 90)));
            rect->SetLocalScale({1 + (i % 4) * 0.25f, 1 + (i % 3) * 0.3f, 1});
            switch (i % 6) {
            case 1: image->SetSprite(card); break;
            case 2: image->SetSprite(icon); break;
            case 3:
                image->SetType(Image::Type::Filled);
                // This branch gets images 3, 9, 15 and so on up to 45, for which i / 6 runs from 0
                // to 7. That passes through all five fill methods and raises the amount from 0.2
                // to 0.9.
                image->SetFillMethod(static_cast<Image::FillMethod>(i / 6 % 5));
                image->SetFillOrigin(i / 6 % 4);
                image->SetFillClockwise(i % 2 == 0);
                image->SetFillAmount(0.2f + (i / 6) * 0.1f);
                if (i / 6 % 2) image->SetSprite(textured);
                break;
            case 4:
                image->SetSprite(sliced);
                image->SetType(Image::Type::Sliced);
                break;
            case 5: image->SetSprite(textured); break;
            default: break;
            }
            // Lands on every seventh image, across the different kinds. Image 7, which is child 8
            // of the canvas, must keep its shadow because another test moves it.
            if (i % 7 == 0) image->GetGameObject()->AddComponent<Engine::Gui::Shadow>()->SetEffectDistance({3, -4});
        }
        for (int i = 0; i < 24; ++i) {
            GameObject* object = Box("Text", canvasObject->GetTransform(), {float(i % 4) * 200, float(i / 4) * 100 + 5}, {190, 40});
            RectOf(object)->SetLocalRotation(Engine::Quaternion::Euler(0, 0, float(i % 5) * 9));
            auto* label = object->AddComponent<Engine::Gui::RichTextLabel>();
            // Sizes cycle through 14, 20, 26 and 32, so glyphs of several sizes are drawn at
            // several angles.
            label->SetFontSize(14 + i % 4 * 6);
            label->SetText(i % 3 ? "Player <color=#FFD000>1,250</color>" : "<b>Bold</b> <i>italic</i> gj");
            if (i % 2) object->AddComponent<Engine::Gui::Shadow>()->SetEffectDistance({2, -2});
        }
        auto* raw = ImageBox("Raw", canvasObject->GetTransform(), {600, 420}, {150, 90})->AddComponent<Engine::Gui::RawImage>();
        Engine::Object::DestroyImmediate(raw->GetGameObject()->GetComponent<Image>());
        raw->SetTexture(picture);
        raw->SetUvRect({0.2f, 0.1f, 0.7f, 0.8f});
        GameObject* viewport = Box("Viewport", canvasObject->GetTransform(), {200, 150}, {300, 170});
        viewport->AddComponent<Engine::Gui::RectMask2D>();
        // The boxes climb diagonally from (-20, -30), so the first sticks out at the lower left
        // and the last, reaching 205, past the top at 170. The mask thus cuts on several sides.
        for (int i = 0; i < 6; ++i) Filled({float(i) * 40 - 20, float(i) * 35 - 30}, {90, 60}, i % 2 ? Green : Red, viewport->GetTransform());
        loop.RunFrames(1);
    }
};

TEST_F(BusyScene, DrawingInRowBandsOnWorkersGivesTheSamePixelsAsOnePass) {
    Build();
    Engine::Render::Renderer alone;
    // No workers means a single pass, which serves as the reference for all the worker counts.
    alone.SetWorkerThreads(0);
    ASSERT_TRUE(alone.Draw());
    for (const int workers : {1, 3, 8}) {
        // A new renderer for each count has no earlier frame to reuse, so it paints everything and
        // the division into rows is really exercised.
        Engine::Render::Renderer banded;
        banded.SetWorkerThreads(workers);
        ASSERT_TRUE(banded.Draw());
        // Checked first, since the loop below indexes both buffers by the same position.
        ASSERT_EQ(banded.Frame().Pixels().size(), alone.Frame().Pixels().size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < alone.Frame().Pixels().size(); ++i)
            differing += banded.Frame().Pixels()[i] != alone.Frame().Pixels()[i];
        EXPECT_EQ(differing, 0u) << workers << " workers";
    }
    EXPECT_FALSE(ui.Screenshot("busy-scene").empty());
}

// Between frames only the boxes that changed are painted again; whatever changed, the frame must
// hold the very bytes a full repaint gives.
TEST_F(BusyScene, RepaintingOnlyTheChangedRowsGivesTheBytesOfAFullRepaint) {
    Build();
    // The canvas's children as built: the backdrop, 48 images, 24 texts, a raw image, the list.
    std::vector<GameObject*> built;
    // Remembers the children before any change is made. One of the changes moves an image to the
    // end of the list, after which looking it up by index would find a different object.
    for (Engine::Transform* t : canvasObject->GetTransform()->Children()) built.push_back(t->GetGameObject());
    const auto child = [&built](std::size_t i) { return built.at(i); };
    const auto image = [&](std::size_t i) { return child(i)->GetComponent<Image>(); };
    // 1 backdrop, 48 images, 24 texts and 1 raw image come before it, so the viewport is number
    // 74.
    GameObject* viewport = child(74);
    struct Change {
        const char* what;
        std::function<void()> make;
        // When false, the number of rows is simply not checked: the change may reach the whole
        // screen, but nothing demands that it does.
        bool partial;  // fewer rows than the frame's are painted
        bool narrow = false;  // and within them, fewer columns
    };
    // The changes build on each other in this order, and the frame is compared after each. Hiding
    // has to come before showing again, and the two resolutions have to end at 800 x 600 for the
    // second round to start from the size it expects.
    const std::vector<Change> changes{
        {"nothing", [] {}, true},
        {"a turned image moves", [&] { RectOf(child(9))->SetAnchoredPosition({130, 125}); }, true},
        {"a colour", [&] { image(20)->SetColor(Blue); }, true, true},
        {"a text", [&] { child(60)->GetComponent<Engine::Gui::RichTextLabel>()->SetText("<b>12,500</b> chips"); }, true, true},
        {"a fill", [&] { image(28)->SetFillAmount(0.75f); }, true, true},
        {"an image hides", [&] { child(33)->SetActive(false); }, true, true},
        {"it shows again", [&] { child(33)->SetActive(true); }, true},
        {"an image goes on top", [&] { child(12)->GetTransform()->SetAsLastSibling(); }, false},
        {"a shadow moves", [&] { child(8)->GetComponent<Engine::Gui::Shadow>()->SetEffectDistance({-5, 6}); }, true},
        {"the clipped list scrolls", [&] { RectOf(viewport->GetTransform()->GetChild(0)->GetGameObject())->SetAnchoredPosition({5, 40}); }, true},
        {"its mask turns", [&] { RectOf(viewport)->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 10)); }, false},
        {"and turns on", [&] { RectOf(viewport)->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 14)); }, false},
        {"two far apart", [&] {
             // Child 2 sits near the bottom of the screen and child 47 in the top row of the grid,
             // so together the changed areas span nearly its full height.
             RectOf(child(2))->SetAnchoredPosition({20, 30});
             image(47)->SetColor(Red);
         }, false},
        {"the backdrop", [&] { image(0)->SetColor({0.2f, 0.1f, 0.1f, 1}); }, false},
        {"an image leaves the screen", [&] { RectOf(child(40))->SetAnchoredPosition({2000, 2000}); }, true},
        {"the screen grows", [] { Engine::Screen::SetResolution(820, 610, false); }, false},
        {"and shrinks back", [] { Engine::Screen::SetResolution(800, 600, false); }, false},
    };
    for (const int workers : {0, 3}) {
        // Lives through the whole list of changes, so each Draw starts from the frame left by the
        // change before. That history is what is being tested.
        Engine::Render::Renderer damaged;
        damaged.SetWorkerThreads(workers);
        damaged.Draw();
        // With no earlier frame, the first Draw has to paint all 600 rows.
        EXPECT_EQ(damaged.PaintedRows(), 600);
        for (const Change& change : changes) {
            change.make();
            loop.RunFrames(1);
            damaged.Draw();
            // Made fresh for each change, so it cannot reuse anything and its frame is the full
            // repaint to compare with.
            Engine::Render::Renderer full;
            full.SetWorkerThreads(workers);
            full.Draw();
            // Compares inside a plain truth check, so a failure prints the name of the change and
            // not two whole frames.
            EXPECT_TRUE(damaged.Frame().Pixels() == full.Frame().Pixels()) << change.what << ", " << workers << " workers";
            if (change.partial) {
                EXPECT_LT(damaged.PaintedRows(), 600) << change.what;
            }
            // The second round makes the same changes again, which changes nothing.
            if (change.narrow && workers == 0) {
                EXPECT_GT(damaged.PaintedRows(), 0) << change.what;
                // Full rows would come to 800 pixels each, so fewer than that means columns were
                // left out too: 100 painted rows must stay under 80,000 pixels.
                EXPECT_LT(damaged.PaintedPixels(), damaged.PaintedRows() * 800LL) << change.what;
            }
        }
    }
}

// A box painted again starts wherever the change does, cutting through what stays; those pixels
// must come out as a full repaint paints them, down to texels chosen at a hair's breadth.
TEST_F(RendererTest, RepaintingABoxBesideATurnedPictureGivesTheBytesOfAFullRepaint) {
    // Thousands of texel columns, each a pixel's width of a hair: a sample a rounding off lands
    // in the next one.
    auto texture = std::make_shared<Engine::Texture>(4096, 2);
    // Red alternates with a green of changing alpha along both axes, so reading a neighbouring
    // texel gives a visibly different pixel.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4096; ++x) texture->SetPixel(x, y, (x + y) % 2 ? Red : Color{0.1f, 0.9f, 0.4f, (x % 3 + 1) / 3.0f});
    for (const float degrees : {17.0f, 45.0f}) {
        Image* picture = Filled({0, 0}, {520, 380}, {1, 1, 1, 1});
        // 4096 columns over 520 pixels is nearly 8 texels to a pixel, so a tiny shift in where
        // sampling starts can already select another one.
        picture->SetSprite(std::make_shared<Engine::Gui::Sprite>("Stripes", Vector2{4096, 2}, 100, texture));
        auto* rect = picture->GetRectTransform();
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({400, 300});
        rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, degrees));
        // A bar 3 pixels wide and as high as the screen. It is added after the picture and so lies
        // over it, and moving it uncovers some of the picture and hides another part.
        Image* marker = Filled({0, 0}, {3, 600}, Blue);
        loop.RunFrames(1);
        Engine::Render::Renderer damaged;
        damaged.SetWorkerThreads(0);
        damaged.Draw();
        int differing = 0;
        // Gives 25 positions from 20 to 764. The step of 31 makes the repainted boxes begin at
        // many different columns, each cutting through the turned picture at another place.
        for (int x = 20; x < 780; x += 31) {
            marker->GetRectTransform()->SetAnchoredPosition({float(x), 0});
            loop.RunFrames(1);
            // Kept from one position to the next, so it repaints only what the bar's move touched,
            // while the renderer below starts empty and paints everything.
            damaged.Draw();
            Engine::Render::Renderer full;
            full.SetWorkerThreads(0);
            full.Draw();
            for (std::size_t i = 0; i < full.Frame().Pixels().size(); ++i)
                differing += damaged.Frame().Pixels()[i] != full.Frame().Pixels()[i];
        }
        EXPECT_EQ(differing, 0) << degrees << " degrees";
        // Both go before the next angle, so that the second picture is not drawn over the first.
        Engine::Object::DestroyImmediate(picture->GetGameObject());
        Engine::Object::DestroyImmediate(marker->GetGameObject());
    }
}

} // namespace
