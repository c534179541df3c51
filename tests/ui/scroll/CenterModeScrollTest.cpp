/*
 * Exercises the gliding of a carousel's clones to the centre, and a separate helper that brings a
 * list row to its content's pivot. The carousel tests build a strip, take the centring component
 * from the view's object, ask for a clone or fling the strip, and compare screen offsets from the
 * view's pivot with the announcements a handler recorded. The strip has to be built and
 * initialised before that component is fetched and subscribed to. The row test works on a plain
 * vertical scroll rect and runs no frames.
 */
#include "ui/scroll/CenterModeScroll.h"
#include "ui/scroll/CenterScrollItemComponent.h"
#include "ui/scroll/EnhancedLayoutGroup.h"

#include "platform/gui/LayoutGroup.h"
#include "platform/gui/controls/ScrollRect.h"
#include "tests/ui/scroll/CarouselScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace Control = Com::Ombrix::View::Component::Control;
using Engine::Vector2;
using Engine::Gui::RectTransform;
using testing::ElementsAre;

class CenterModeScrollTest : public Testing::CarouselScene {
protected:
    // Five clones 100 long in a view 500 long, centred at -200, -100, 0, 100 and 200.
    void BuildFive(bool looping = false) {
        Build("ABCDE", 100, {500, 200}, looping, true);
        Init();
        centre = view_->GetGameObject()->GetComponent<Control::CenterModeScroll>();
        // Subscribed after Init, so the list holds what a test's own request or fling announces
        // and nothing that set-up may have announced.
        token = centre->CenterHandler.Add(
            [this](const void*, const Control::CenterModeScroll::CenterItemEventArgs& args) { announced.push_back(args.Target.Get()); });
    }
    RectTransform* Clone(int index) const { return carousel->ListClone()[index].Get(); }
    // Finds the centred clone's place in the strip by comparing pointers. The result is -1 when
    // nothing is centred or the centred clone is no longer in the list.
    int CentreIndex() const {
        for (std::size_t i = 0; i < carousel->ListClone().size(); ++i)
            if (carousel->ListClone()[i].Get() == centre->CenterItem()) return static_cast<int>(i);
        return -1;
    }

    Control::CenterModeScroll* centre = nullptr;
    std::vector<RectTransform*> announced;
    Base::EventToken token;
};

TEST_F(CenterModeScrollTest, AGlideCoversAStepOfTheRemainingDistanceEachFrameAndEndsWithinATenth) {
    BuildFive();
    centre->SetCenterItem(4);  // 200 right of the pivot
    std::vector<float> steps;
    float before = ScreenX(*Clone(4));
    // The clone moves left towards the pivot, so the earlier x minus the later one gives the
    // length of a step as a positive number.
    for (int i = 0; i < 3; ++i) {
        loop.RunFrames(1);
        steps.push_back(before - ScreenX(*Clone(4)));
        before = ScreenX(*Clone(4));
    }
    // Each step is a twentieth of what is left: 200 gives 10, the remaining 190 gives 9.5 and then
    // 180.5 gives 9.025. At that rate the glide needs about 149 frames to come within 0.1, well
    // inside the 600 allowed below.
    EXPECT_NEAR(steps[0], 10, 1e-3);
    EXPECT_NEAR(steps[1], 9.5, 1e-3);
    EXPECT_NEAR(steps[2], 9.025, 1e-3);
    EXPECT_THAT(announced, ElementsAre(Clone(4))) << "announced once, when the glide began";
    ASSERT_TRUE(loop.RunUntil([this] { return !centre->IsRun(); }, 600));
    EXPECT_LE(std::abs(ScreenX(*Clone(4))), 0.1 + 1e-4);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(CenterModeScrollTest, SteppingAndPositionsStayWithinTheClones) {
    struct Case {
        const char* name;
        std::function<void(Control::CenterModeScroll&)> act;
        int expected;
    };
    // Targets outside 0 to 4 are clamped, not wrapped: 3 + 2 = 5 becomes 4 and 3 - 10 = -7 becomes
    // 0. The stepping cases set their own start first, because the cases share one carousel and
    // run in order.
    const std::vector<Case> cases{
        {"position 7 of five", [](Control::CenterModeScroll& c) { c.SetCenterItem(7); }, 4},
        {"position -3", [](Control::CenterModeScroll& c) { c.SetCenterItem(-3); }, 0},
        {"next by 2 from 3", [](Control::CenterModeScroll& c) { c.SetCenterItem(3); c.NextItem(2); }, 4},
        {"previous by 10 from 3", [](Control::CenterModeScroll& c) { c.SetCenterItem(3); c.PrevItem(10); }, 0},
        {"the middle clone", [](Control::CenterModeScroll& c) { c.SetCenter(false); }, 2},
        {"the first clone", [](Control::CenterModeScroll& c) { c.SetCenter(false); c.FirstItem(false); }, 0},
    };
    BuildFive();
    for (const Case& c : cases) {
        c.act(*centre);
        // No frame runs between the request and these checks: the centred clone changes within the
        // call, while the glide is still to come.
        EXPECT_EQ(CentreIndex(), c.expected) << c.name;
        EXPECT_TRUE(centre->IsRun()) << c.name << " glides";
    }
}

TEST_F(CenterModeScrollTest, FirstAndLastAreJudgedByTheCentredClonesIndex) {
    BuildFive();
    std::vector<bool> last, firstTwo;
    for (int i = 0; i < 5; ++i) {
        // No frame runs in this loop either, so the strip has not glided and the answers follow
        // the index, not the position on screen. The argument widens the end: IsLast(0) holds for
        // index 4 alone, IsFirst(1) for 0 and 1.
        centre->SetCenterItem(i);
        last.push_back(centre->IsLast(0));
        firstTwo.push_back(centre->IsFirst(1));
    }
    EXPECT_THAT(last, ElementsAre(false, false, false, false, true));
    EXPECT_THAT(firstTwo, ElementsAre(true, true, false, false, false));
}

TEST_F(CenterModeScrollTest, OfTwoClonesOfATemplateEquallyFarTheEarlierIsChosen) {
    // Three templates 200 long: the grown strip B C A B C A B lies at -600 ... 600.
    Build("ABC", 200, {500, 200}, true, true);
    Init();
    centre = view_->GetGameObject()->GetComponent<Control::CenterModeScroll>();
    // The looping strip needs frames to grow from three templates to seven clones, and the indices
    // used below depend on exactly this order.
    loop.RunFrames(6);
    ASSERT_EQ(Letters(), "BCABCAB");
    RectTransform* c = carousel->ListRoot()[2].Get();
    EXPECT_EQ(centre->FindPositionClone(c), 4) << "the C at 200 is nearer than the one at -400";

    RectTransform* content = carousel->Content.Get();
    // Shifting the content by 100 puts the two Cs, at indices 1 and 4, at -300 and 300. The forced
    // update refreshes positions without running a frame, in which the carousel could add or drop
    // clones.
    content->SetLocalPosition(content->LocalPosition() + Engine::Vector3{100, 0, 0});
    content->ForceUpdateRectTransforms();
    ASSERT_EQ(ScreenX(*carousel->ListClone()[1]), -300);
    EXPECT_EQ(centre->FindPositionClone(c), 1) << "the C at -300 against the one at 300";
    EXPECT_EQ(centre->FindPositionClone(nullptr), -1);

    // A template is passed here, not a clone, and the tie is settled as above. The strip has to
    // move within the call, since no frame runs before the check.
    centre->SetCenterItem(c, true, true);
    EXPECT_EQ(centre->CenterItem(), Clone(1));
    EXPECT_NEAR(ScreenX(*Clone(1)), 0, 1e-3);
}

TEST_F(CenterModeScrollTest, AForcedCentringResetsScalesKeepsTheTargetInPlaceAndAnnouncesItTwice) {
    Build("ABC", 200, {500, 200}, true, true);
    Init();
    centre = view_->GetGameObject()->GetComponent<Control::CenterModeScroll>();
    token = centre->CenterHandler.Add(
        [this](const void*, const Control::CenterModeScroll::CenterItemEventArgs& args) { announced.push_back(args.Target.Get()); });
    loop.RunFrames(6);
    // A scale other than one makes the reset visible. Clone 5 is the A at 400, so the centring has
    // a real distance to cover.
    for (const auto& clone : carousel->ListClone()) clone->SetLocalScale({0.8f, 0.8f, 1});
    RectTransform* target = Clone(5);

    centre->SetCenterItem(target, true, false);
    EXPECT_NEAR(ScreenX(*target), 0, 1e-3);
    for (const auto& clone : carousel->ListClone()) EXPECT_TRUE(clone->LocalScale() == Engine::Vector3::One());
    EXPECT_THAT(announced, ElementsAre(target)) << "at once";
    loop.RunFrames(1);
    EXPECT_THAT(announced, ElementsAre(target, target)) << "and again when the glide finds it new";
    loop.RunFrames(30);  // clones come and go around it
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_NEAR(ScreenX(*target), 0, 1e-3);
    // The layout holds its reference child still while clones are added or removed, so that child
    // has to be the centred one or the target could drift away.
    EXPECT_EQ(carousel->Content->GetGameObject()->GetComponent<Control::Scroll::EnhancedLayoutGroup>()->midRectTransform.Get(),
              target);
}

TEST_F(CenterModeScrollTest, WhenAFlungStripComesToRestTheNearestCloneGlidesToTheCentre) {
    BuildFive(true);
    loop.RunFrames(10);
    // The finger rests at -100 before the lift, so the last 30 to the left is what sets the strip
    // coasting.
    Fling({-20, -60, -100}, -130);
    EXPECT_FALSE(centre->IsRun()) << "no glide while the strip still coasts";
    ASSERT_TRUE(loop.RunUntil([this] { return centre->IsRun(); }, 600));
    RectTransform* chosen = centre->CenterItem();
    ASSERT_NE(chosen, nullptr);
    for (const auto& clone : carousel->ListClone())
        EXPECT_LE(std::abs(ScreenX(*chosen)), std::abs(ScreenX(*clone)) + 1e-3) << "the nearest";
    ASSERT_TRUE(loop.RunUntil([this] { return !centre->IsRun(); }, 600));
    EXPECT_LE(std::abs(ScreenX(*chosen)), 0.1 + 1e-4);
    EXPECT_THAT(announced, ElementsAre(chosen));

    // A new touch and drag stops a glide.
    centre->SetCenterItem(Clone(0), false, false);
    // The glide has to be under way here, or the check after the drag would pass without the drag
    // having stopped anything.
    ASSERT_TRUE(centre->IsRun());
    ui.Drag(*view_->GetGameObject(), {30, 0}, 3);
    EXPECT_FALSE(centre->IsRun());
}

TEST_F(CenterModeScrollTest, InitAgainAndAgainListensToTheCarouselOnce) {
    BuildFive();
    // If each call subscribed again, a single stop or drag would reach the component several
    // times, so the counts have to stay at one.
    for (int shown = 0; shown < 10; ++shown) centre->Init();
    EXPECT_EQ(carousel->StopScrollHandler.Count(), 1u);
    EXPECT_EQ(carousel->BeginDragHandler.Count(), 1u);
    EXPECT_EQ(carousel->DisposeHandler.Count(), 1u);

    // From here on the pointer dangles and must not be used. Ending a move afterwards shows that
    // the carousel no longer reaches the destroyed component.
    Engine::Object::DestroyImmediate(centre);
    EXPECT_TRUE(carousel->StopScrollHandler.Empty()) << "a destroyed component leaves no handler behind";
    carousel->EndMove();  // nothing is called on it
}

// The row list of a league board: rows 100 high from the top of a vertical scroll rect.
class CenterScrollItemTest : public Testing::UiScene {
protected:
    // The content hangs from the top edge of the board, with its pivot there too. Its sideways
    // offset of 15 makes any horizontal move by the helper detectable.
    CenterScrollItemTest() {
        Engine::GameObject* scrollObject = ImageBox("Board", CanvasRect(), {100, 50}, {300, 400});
        content = RectOf(Box("Rows", RectOf(scrollObject), {0, 0}, {300, 0}));
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({15, 0});
        auto* column = content->GetGameObject()->AddComponent<Engine::Gui::VerticalLayoutGroup>();
        column->SetChildForceExpandHeight(false);
        column->SetChildControlHeight(false);
        for (int i = 0; i < 10; ++i) {
            rows.push_back(RectOf(Box("Row" + std::to_string(i), content, {0, 0}, {300, 100})));
            // With a centred pivot a row's position is its centre, so row 6 lies 6 x 100 + 50 =
            // 650 below the top.
            rows.back()->SetPivot({0.5f, 0.5f});
        }
        auto* scroll = scrollObject->AddComponent<Engine::Gui::ScrollRect>();
        scroll->SetContent(content);
        snap = scrollObject->AddComponent<Com::Ombrix::Dornvale::View::Component::CenterScrollItemComponent>();
        snap->scrollRect = scroll;
        snap->contentPanel = content;
    }
    RectTransform* content = nullptr;
    std::vector<RectTransform*> rows;
    Com::Ombrix::Dornvale::View::Component::CenterScrollItemComponent* snap = nullptr;
};

TEST_F(CenterScrollItemTest, ARowIsBroughtToTheContentsPivotVerticallyOnly) {
    // Taken before the call, because centring moves the content and its pivot with it; the row has
    // to arrive where the pivot was.
    const Vector2 pivotBefore{content->Position().x, content->Position().y};
    snap->CenterItem(rows[6]->GetGameObject());
    EXPECT_NEAR(rows[6]->Position().y, pivotBefore.y, 1e-3);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 15);

    const Vector2 before = content->AnchoredPosition();
    // An object without a rectangle and a null are both ignored, leaving the content where it is.
    snap->CenterItem(Engine::GameObject::Create("Not a rectangle"));
    snap->CenterItem(nullptr);
    EXPECT_TRUE(Testing::Near(content->AnchoredPosition(), before));
}

} // namespace
