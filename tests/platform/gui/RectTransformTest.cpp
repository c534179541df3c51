/*
 * Checks how anchors, pivot, offsets and size place a rectangle in its parent, and how the canvas,
 * its scaler and a camera map that rectangle to screen pixels. The tests start from one parent box
 * on the fixture's canvas, change a property and compare world corners or sizes with numbers
 * worked out by hand. Changes to a rectangle are read back at once, while a change of screen
 * resolution is followed by a step of the loop before anything is read. The parent's pivot is its
 * lower-left corner, which most of the expected numbers rest on.
 */
#include "tests/platform/gui/GuiScene.h"

#include "platform/gui/Camera.h"
#include "platform/gui/CanvasScaler.h"
#include "platform/gui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

class RectTransformTest : public GuiScene {
protected:
    // A 400 x 300 parent whose lower-left corner is at screen (100, 50).
    RectTransformTest() : parent(Box("Parent", canvasObject->GetTransform(), {100, 50}, {400, 300})) {}

    // The tests count on a new child's defaults: anchors and pivot at the centre, and a size of
    // 100 x 100.
    RectTransform* Child(const std::string& name = "Child") {
        return RectOf(Engine::GameObject::Create<RectTransform>(name, parent->GetTransform()));
    }

    Engine::GameObject* parent;
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 bottomLeft, topRight;  // world corners, which on this canvas are screen pixels
};

// The pivot sits at the anchored position, measured from the point that the pivot's fractions pick
// between the two anchors. For the top band the anchors span x 100 to 500 at y 350, so that point
// is (300, 350) and the pivot lands on (300, 345). The width is 400 - 20 = 380 and the height 40,
// which gives x 110 to 490 and y 305 to 345.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheCornersInTheParent) {
    const AnchorCase cases[] = {
        {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {250, 150}, {350, 250}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {500, 350}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {110, 70}, {470, 310}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {440, 320}, {490, 340}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 40}, {110, 305}, {490, 345}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh child for each case, so no setting carries over from the one before.
        RectTransform* rect = Child();
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        const auto corners = rect->GetWorldCorners();
        // Corners run clockwise from the bottom left: 1 is the top left, 2 the top right and 3 the
        // bottom right.
        EXPECT_EQ(corners[0], c.bottomLeft);
        EXPECT_EQ(corners[2], c.topRight);
        EXPECT_FLOAT_EQ(rect->Width(), c.topRight.x - c.bottomLeft.x);
        EXPECT_FLOAT_EQ(rect->Height(), c.topRight.y - c.bottomLeft.y);
    }
}

TEST_F(RectTransformTest, OffsetsOfZeroFillTheParentAndReadBack) {
    RectTransform* rect = Child();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Offsets run from the lower anchor to the lower-left corner and from the upper anchor to the
    // upper-right one. Here that is (100 + 10, 50 + 20) and (500 - 30, 350 - 40).
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_EQ(rect->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rect->GetWorldCorners()[0], Vector3(110, 70, 0));
    EXPECT_EQ(rect->GetWorldCorners()[2], Vector3(470, 310, 0));

    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    // The size delta is the upper offset minus the lower one, so it was (-40, -60) before and is
    // zero now.
    EXPECT_EQ(rect->SizeDelta(), Vector2(0, 0));
    EXPECT_EQ(rect->GetRect().Size(), Vector2(400, 300));
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform* fill = Child("Fill");
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* corner = Child("Corner");
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({20, 20});
    RectTransform* grandchild = RectOf(Box("Grandchild", fill, {0, 0}, {10, 10}));

    // The parent grows and shrinks from its lower-left pivot, so (100, 50) stays put and the
    // upper-right corner moves from (500, 350) to (300, 150). The grandchild shows that the new
    // layout reaches below the direct children.
    RectOf(parent)->SetSizeDelta({200, 100});

    EXPECT_EQ(fill->GetRect().Size(), Vector2(200, 100));
    EXPECT_EQ(corner->GetWorldCorners()[2], Vector3(300, 150, 0));
    EXPECT_EQ(grandchild->GetWorldCorners()[0], Vector3(100, 50, 0));
}

// Logs each change of its object's rectangle with the width it then has and its first child's width.
class DimensionsLog : public Engine::Behaviour, public Engine::Gui::IRectTransformDimensionsHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnRectTransformDimensionsChange() override {
        // The cast holds only on an object created with a RectTransform, as the ones in this test
        // are.
        const auto* rect = static_cast<const RectTransform*>(GetTransform());
        std::string entry = GetGameObject()->Name() + " " + std::to_string(static_cast<int>(rect->Width()));
        // Reading the child's width here shows whether the children were already placed when the
        // parent's handler ran.
        if (rect->ChildCount() > 0) {
            const auto* child = static_cast<const RectTransform*>(rect->GetChild(0));
            entry += " child " + std::to_string(static_cast<int>(child->Width()));
        }
        // The log is not checked for null, so it has to be set before the first change is
        // reported.
        log->push_back(entry);
    }
};

TEST_F(RectTransformTest, HandlersHearOfEveryChangeOfTheirRectangleAfterTheChildrenArePlaced) {
    std::vector<std::string> log;
    RectTransform* rect = Child("Panel");
    RectTransform* inner = RectOf(Engine::GameObject::Create<RectTransform>("Inner", rect));
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({1, 1});
    inner->SetSizeDelta({-20, 0});
    // Added after the set-up above, so the log starts with the changes made by the cases.
    for (RectTransform* r : {rect, inner}) r->GetGameObject()->AddComponent<DimensionsLog>()->log = &log;

    // The cases run in order on the same two rectangles, and each starts from the state the last
    // one left. The inner one is stretched over the panel less 20, so a panel width of 60 gives
    // 40. A pivot change shifts the panel's rectangle around its origin but leaves the inner size
    // alone, so only the panel reports it.
    const struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    } cases[] = {
        {"a move", [rect] { rect->SetAnchoredPosition({30, 40}); }, {}},
        {"the same size again", [rect] { rect->SetSizeDelta({100, 100}); }, {}},
        {"a new size", [rect] { rect->SetSizeDelta({60, 100}); }, {"Inner 40", "Panel 60 child 40"}},
        {"a new pivot", [rect] { rect->SetPivot({0, 0}); }, {"Panel 60 child 40"}},
        {"the parent's size through the anchors", [this, &log, rect] {
             rect->SetAnchorMin({0, 0});
             rect->SetAnchorMax({0.5f, 1});
             rect->SetSizeDelta({0, 0});
             // Drops what the anchor and size changes above reported, leaving just the effect of
             // the parent. Half of its new width of 200 is 100 for the panel and 80 for the inner
             // one.
             log.clear();
             RectOf(parent)->SetSizeDelta({200, 300});
         }, {"Inner 80", "Panel 100 child 80"}},
        {"a new size while the handler is disabled", [rect] {
             // Disabling silences this object's handler but not the layout: the panel becomes 100
             // + 10 = 110 wide and the inner one still reports 90.
             rect->GetGameObject()->GetComponent<DimensionsLog>()->SetEnabled(false);
             rect->SetSizeDelta({10, 0});
         }, {"Inner 90"}},
    };
    for (const Case& c : cases) {
        log.clear();
        c.act();
        EXPECT_EQ(log, c.heard) << c.what;
    }
}

TEST_F(RectTransformTest, SettingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* rect = Child();
    // The parent's lower-left pivot puts the centre anchors at (200, 150) in its space.
    rect->SetLocalPosition({30, -20, 5});
    // The anchored position is the local one less the anchor point: 30 - 200 and -20 - 150.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-170, -170));
    // From then on the anchors hold it: with the parent's pivot centred they are at its origin.
    RectOf(parent)->SetPivot({0.5f, 0.5f});
    // The depth of 5 is no part of the anchored position and has to survive the new layout.
    EXPECT_EQ(rect->LocalPosition(), Vector3(-170, -170, 5));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPlacement) {
    auto* other = Box("Other", canvasObject->GetTransform(), {0, 0}, {100, 100});
    RectTransform* kept = Child("Kept");
    kept->SetAnchoredPosition({10, 10});
    const auto world = kept->GetWorldCorners();
    // Keeping the world place means a new anchored position. The centre stays at (310, 210), which
    // is (260, 160) from the new parent's centre at (50, 50).
    kept->SetParent(other->GetTransform(), true);
    EXPECT_EQ(kept->GetWorldCorners()[0], world[0]);
    EXPECT_EQ(kept->GetWorldCorners()[2], world[2]);

    RectTransform* moved = Child("Moved");
    moved->SetAnchoredPosition({10, 10});
    moved->SetParent(other->GetTransform(), false);
    EXPECT_EQ(moved->AnchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(moved->GetWorldCorners()[0], Vector3(10, 10, 0));  // centred in the 100 x 100 box, 10 up and right
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesAlongOneAxis) {
    RectTransform* rect = Child();
    // The top edge lies at 350 - 20 = 330 and the bottom 50 below it; the left edge lies at 105
    // and the right 60 further on. The second call must leave the vertical result of the first
    // alone.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
    EXPECT_EQ(rect->GetWorldCorners()[1], Vector3(105, 330, 0));  // top-left
    EXPECT_EQ(rect->GetWorldCorners()[3], Vector3(165, 280, 0));  // bottom-right

    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rect->Width(), 100);
    // With the anchors 400 apart, a width of 100 needs a delta of 100 - 400.
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, -300);
}

TEST_F(RectTransformTest, TheRootCanvasFillsTheScreenInCanvasUnits) {
    canvas->SetScaleFactor(2);
    EXPECT_EQ(CanvasRect()->GetRect().Size(), Vector2(400, 300));
    // The parent's lower-left is now 100 x 50 canvas units from the corner: 200 x 100 pixels.
    EXPECT_EQ(RectOf(parent)->GetWorldCorners()[0], Vector3(200, 100, 0));

    Engine::Screen::SetResolution(1000, 500, false);
    // The canvas takes up the new resolution during a frame, so a step has to come before its size
    // is read.
    loop.Step(1.0 / 60);
    EXPECT_EQ(CanvasRect()->GetRect().Size(), Vector2(500, 250));
}

TEST_F(RectTransformTest, TheCanvasScalerKeepsAReferenceScreensLayoutOnAnyScreen) {
    using Mode = Engine::Gui::CanvasScaler::ScreenMatchMode;
    // The two candidate factors are the width over 800 and the height over 600. At 1920 x 1080
    // they are 2.4 and 1.8: expand takes the smaller and shrink the larger. At 1600 x 900 they are
    // 2 and 1.5, and a match of 0.5 gives the square root of their product, about 1.732. The match
    // value plays no part in expand and shrink.
    struct Case {
        const char* name;
        int width, height;
        Mode mode;
        float match, factor;
    } cases[] = {
        {"wider screen, expand: by its height", 1920, 1080, Mode::Expand, 0, 1.8f},
        {"wider screen, shrink: by its width", 1920, 1080, Mode::Shrink, 0, 2.4f},
        {"taller screen, expand: by its width", 800, 1200, Mode::Expand, 0, 1},
        {"match the width", 1600, 900, Mode::MatchWidthOrHeight, 0, 2},
        {"match the height", 1600, 900, Mode::MatchWidthOrHeight, 1, 1.5f},
        {"halfway: the geometric mean", 1600, 900, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(3.0f)},
    };
    auto* scaler = canvasObject->AddComponent<Engine::Gui::CanvasScaler>();
    scaler->SetReferenceResolution({800, 600});
    for (const auto& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height, false);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        loop.Step(1.0 / 60);
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4) << c.name;
        EXPECT_NEAR(CanvasRect()->GetRect().Size().x, c.width / c.factor, 1e-2) << c.name;
    }

    // A screen that changes size after the scene was built refits the canvas at the next frame.
    scaler->SetScreenMatchMode(Mode::Expand);
    Engine::Screen::SetResolution(1280, 720, false);
    loop.Step(1.0 / 60);
    // The smaller of 1280 / 800 = 1.6 and 720 / 600 = 1.2, so the height comes out at exactly the
    // reference 600.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.2f);
    EXPECT_EQ(CanvasRect()->GetRect().Size(), Vector2(1280 / 1.2f, 600));
    // A zero width would otherwise give a factor of 0, by which no size in canvas units could be
    // worked out.
    EXPECT_FLOAT_EQ(Engine::Gui::CanvasScaler::ScaleFor({0, 720}, {800, 600}, Mode::Expand, 0), 1) << "no screen yet";
}

TEST_F(RectTransformTest, ScreenPointsReachARectangleThroughACameraOrDirectly) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Gui::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(3);  // 6 units over 600 pixels: 100 pixels a unit
    EXPECT_EQ(Engine::Gui::Camera::Main(), camera);
    EXPECT_FLOAT_EQ(camera->Aspect(), 800.0f / 600);
    // The world origin is at the middle of the screen, (400, 300), so one unit each way adds 100
    // pixels. The third value is the distance from the camera at -10, and the way back needs it to
    // find the depth.
    EXPECT_EQ(camera->WorldToScreenPoint({1, 1, 0}), Vector3(500, 400, 10));
    EXPECT_EQ(camera->ScreenToWorldPoint({500, 400, 10}), Vector3(1, 1, 0));

    const auto* rect = RectOf(parent);
    // Without a camera the point is taken as it is: (150, 60) less the pivot at (100, 50).
    EXPECT_EQ(*Engine::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {150, 60}, nullptr), Vector2(50, 10));
    // One pixel inside the upper-right corner at (500, 350), then one pixel beyond the right edge.
    EXPECT_TRUE(Engine::Gui::RectTransformUtility::RectangleContainsScreenPoint(*rect, {499, 349}, nullptr));
    EXPECT_FALSE(Engine::Gui::RectTransformUtility::RectangleContainsScreenPoint(*rect, {501, 200}, nullptr));

    // On a camera canvas the same rectangle sits at the same pixels.
    canvas->SetRenderMode(Engine::Gui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    ASSERT_EQ(canvas->EventCamera(), camera);
    // Compared with a tolerance because the way through the camera's mapping rounds.
    EXPECT_TRUE(Near(*Engine::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {150, 60}, camera), {50, 10}));
    EXPECT_TRUE(Near(Engine::Gui::RectTransformUtility::WorldToScreenPoint(camera, rect->GetWorldCorners()[2]), {500, 350}));

    // Seen edge-on, a rectangle has no point under the pointer.
    RectOf(parent)->SetLocalEulerAngles({0, 90, 0});
    // After a quarter turn about the vertical axis the view direction lies in the rectangle's
    // plane, so there is no single point to return and the result is empty.
    EXPECT_FALSE(Engine::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {150, 60}, camera));
}

TEST_F(RectTransformTest, ATurnedRectangleContainsThePointsItCovers) {
    // A 400 x 300 parent turned a quarter about its lower-left corner covers x in [-200, 100].
    RectOf(parent)->SetLocalEulerAngles({0, 0, 90});
    const auto* rect = RectOf(parent);
    // Both answers are the reverse of those for the unturned box. Turned back about the corner
    // (100, 50), the first point is at (250, 50) in the rectangle's own space and the second at
    // (10, -50), below its lower edge.
    EXPECT_TRUE(Engine::Gui::RectTransformUtility::RectangleContainsScreenPoint(*rect, {50, 300}, nullptr));
    EXPECT_FALSE(Engine::Gui::RectTransformUtility::RectangleContainsScreenPoint(*rect, {150, 60}, nullptr));
}

} // namespace
} // namespace Testing
