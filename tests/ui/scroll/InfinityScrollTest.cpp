/*
 * Steps looping and finite carousels through frames and checks where their clones stand, which
 * letters they show and which events fire. A test calls Build for the templates and the view, then
 * Init for the first clones, then runs frames, because gliding, coasting and later growth all
 * advance frame by frame. Positions count from the view's centre, so a clone that starts at 0
 * shows its travel directly. Tests that loop over cases destroy the view before the next Build.
 */
#include "ui/scroll/EnhancedLayoutGroup.h"
#include "ui/scroll/InfinityScroll.h"

#include "tests/ui/scroll/CarouselScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace Scroll = Com::Ombrix::View::Component::Control::Scroll;
using Engine::Vector2;
using Engine::Gui::RectTransform;
using testing::ElementsAre;

class InfinityScrollTest : public Testing::CarouselScene {
protected:
    // Where `clone` moves on screen in each of the next `frames` frames.
    std::vector<float> Steps(const RectTransform& clone, int frames) {
        // The clone has to stay in the strip for all the frames, since it is read again after each
        // one. Positions 0, 20 and 36 give the steps 20 and 16.
        std::vector<float> steps;
        float before = ScreenX(clone);
        for (int i = 0; i < frames; ++i) {
            loop.RunFrames(1);
            steps.push_back(ScreenX(clone) - before);
            before = ScreenX(clone);
        }
        return steps;
    }
    // The strip is unbroken: each clone follows the one before by its length.
    void ExpectContiguous(float length) const {
        const std::vector<float> positions = ClonePositions();
        // List order is taken as left-to-right order, so a clone out of sequence fails just as a
        // gap or an overlap does.
        for (std::size_t i = 1; i < positions.size(); ++i) EXPECT_NEAR(positions[i] - positions[i - 1], length, 1e-2) << i;
    }
};

// Three templates 200 long in a view 500 long: a clone is added at an end whose clone's centre is
// less than 250 + 200 from the view's pivot, one a frame, wrapping through the templates.
TEST_F(InfinityScrollTest, TheLoopingStripFillsBothSidesOfTheViewInTemplateOrder) {
    Build("ABC", 200, {500, 200}, true);
    Init();
    EXPECT_EQ(Letters(), "ABC") << "the build stops once the view is covered";
    // The outer centres are 200 from the pivot, under 450, so each side still needs two clones:
    // one at 400, also under 450, and one at 600, which ends the growth.
    EXPECT_THAT(ClonePositions(), ElementsAre(-200, 0, 200));
    // The templates stay in the content as hidden originals.
    for (const auto& root : carousel->ListRoot()) EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    // The name is the template's instance id, which ties a clone back to its letter.
    EXPECT_EQ(carousel->ListClone()[0]->GetGameObject()->Name(),
              std::to_string(carousel->ListRoot()[0]->GetGameObject()->InstanceId()));

    std::vector<std::string> grown;
    // Four frames add the four clones; the last two show that growth stops by itself.
    for (int frame = 0; frame < 6; ++frame) {
        loop.RunFrames(1);
        grown.push_back(Letters());
    }
    // First prepends (C before A, then B before C), then appends (A after C, then B).
    EXPECT_THAT(grown, ElementsAre("CABC", "BCABC", "BCABCA", "BCABCAB", "BCABCAB", "BCABCAB"));
    EXPECT_THAT(ClonePositions(), ElementsAre(-600, -400, -200, 0, 200, 400, 600)) << "the old clones kept their places";
}

TEST_F(InfinityScrollTest, ScrollingFarAddsAheadAndDropsBehindWithoutABreak) {
    Build("ABC", 200, {500, 200}, true);
    Init();
    loop.RunFrames(6);
    // A fifth of 2000 is 400, so the first frame may outrun growth of one 200-long clone a frame.
    // The 200 frames let the glide end and the strip catch up.
    carousel->MoveX(-2000);
    loop.RunFrames(200);
    const std::string letters = Letters();
    // Twelve letters contain any run of up to ten, whichever template it starts with, and the
    // strip is held to nine below.
    const std::string cycle = "ABCABCABCABC";
    EXPECT_NE(cycle.find(letters), std::string::npos) << letters << " follows the template order";
    EXPECT_LE(carousel->ListClone().size(), 9u) << "clones far behind were dropped";
    ExpectContiguous(200);
    const std::vector<float> positions = ClonePositions();
    // With both end centres at least 450 out, neither side calls for another clone.
    EXPECT_LE(positions.front(), -450 + 1e-2);
    EXPECT_GE(positions.back(), 450 - 1e-2);
    // Passing true counts inactive objects too, hence the 3 for the hidden templates. A clone
    // dropped from the list but left in the content would make the count too high.
    EXPECT_EQ(carousel->Content->GetComponentsInChildren<Engine::Gui::Image>(true).size(),
              carousel->ListClone().size() + 3)
        << "dropped clones are destroyed";
}

TEST_F(InfinityScrollTest, AProgrammaticMoveGlidesAFifthOfTheRemainingWayEachFrame) {
    Build("ABC", 200, {500, 200}, false);
    Init();
    int moves = 0;
    const Base::EventToken token = carousel->BeginMoveHandler.Add([&moves](const void*, const Base::EventArgs&) { ++moves; });
    // The middle of the three clones starts at 0, so its final position equals the distance asked
    // for.
    const RectTransform& clone = *carousel->ListClone()[1];
    carousel->MoveX(100);
    // The event is raised inside MoveX, before a frame has run.
    EXPECT_EQ(moves, 1);
    const std::vector<float> steps = Steps(clone, 3);
    // 100 / 5 = 20 leaves 80, 80 / 5 = 16 leaves 64, and 64 / 5 = 12.8.
    EXPECT_NEAR(steps[0], 20, 1e-3);
    EXPECT_NEAR(steps[1], 16, 1e-3);
    EXPECT_NEAR(steps[2], 12.8, 1e-3);
    loop.RunFrames(120);
    EXPECT_NEAR(ScreenX(clone), 100, 1e-2);
    // The handler writes to a local of this test, so it must be gone before that local is.
    carousel->BeginMoveHandler.Remove(token);
}

TEST_F(InfinityScrollTest, AReleaseCoastsAtALimitedSpeedThatDecaysByATenthAFrame) {
    struct Case {
        float release;  // beyond the last drag point, in pixels
        std::vector<float> steps;
    };
    // The release distance is capped at 50 and each frame moves nine tenths of the speed before:
    // 80 becomes 50, then 45, 40.5, 36.45. 30 is under the cap and gives 27, 24.3, 21.87. The
    // negative case shows that the cap works in both directions.
    for (const Case& c : {Case{80, {45, 40.5f, 36.45f}}, Case{-80, {-45, -40.5f, -36.45f}}, Case{30, {27, 24.3f, 21.87f}}}) {
        Build("ABC", 200, {500, 200}, true);
        Init();
        loop.RunFrames(6);
        // After six frames the strip has seven clones, and index 3 is the one centred at 0.
        const RectTransform& clone = *carousel->ListClone()[3];
        const float before = ScreenX(clone);
        Fling({20, 40}, 40 + c.release);
        // Fling has already run the first coasting frame when it returns, so that step is the
        // whole travel less the drag.
        std::vector<float> steps{ScreenX(clone) - before - 40};  // the drag itself moved it by 40
        for (const float step : Steps(clone, 2)) steps.push_back(step);
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], c.steps[i], 1e-2) << c.release << " step " << i;
        Engine::Object::DestroyImmediate(view_->GetGameObject());
    }
}

TEST_F(InfinityScrollTest, TheStopEventFiresOnceInTheFirstFrameThatMovesAtMostOneUnit) {
    Build("ABC", 200, {500, 200}, false);
    Init();
    int stops = 0, ends = 0;
    const Base::EventToken stop = carousel->StopScrollHandler.Add([&stops](const void*, const Base::EventArgs&) { ++stops; });
    const Base::EventToken end = carousel->EndDragHandler.Add([&ends](const void*, const Base::EventArgs&) { ++ends; });
    Fling({20, 40}, 120);  // coasts at 50 a frame: 45, 40.5 ... 50 x 0.9^37 > 1 >= 50 x 0.9^38
    EXPECT_EQ(ends, 1);
    // One coasting step happened inside Fling, so 36 more make 37 and the speed is still about
    // 1.01. The next frame is the 38th, at about 0.91, and stops.
    loop.RunFrames(36);
    EXPECT_EQ(stops, 0);
    loop.RunFrames(1);
    EXPECT_EQ(stops, 1);
    loop.RunFrames(100);
    EXPECT_EQ(stops, 1) << "once per release";
    carousel->StopScrollHandler.Remove(stop);
    carousel->EndDragHandler.Remove(end);
}

TEST_F(InfinityScrollTest, APlayersDragMovesTheStripWithTheFinger) {
    Build("ABC", 200, {500, 200}, true);
    Init();
    loop.RunFrames(6);
    const RectTransform& clone = *carousel->ListClone()[3];
    ASSERT_TRUE(ui.Drag(*view_->GetGameObject(), {-300, 0}));
    loop.RunFrames(120);
    // The clone began at 0 and ends at exactly the drag distance, so this release adds no
    // coasting.
    EXPECT_NEAR(ScreenX(clone), -300, 1e-2);
    ExpectContiguous(200);
    // The last clone moves from 600 to 300, inside 450, so at least one more has to be appended,
    // at 500.
    EXPECT_GE(ClonePositions().back(), 450 - 1e-2) << "the strip grew on the side it moved toward";
}

TEST_F(InfinityScrollTest, InitFailsClearlyAndLeavesTheCarouselIdle) {
    struct Case {
        const char* name;
        std::string error;
    };
    // Each case breaks one precondition of a carousel that is otherwise ready for Init, and the
    // exact message tells which check refused it.
    for (const Case& c : {Case{"no row layout", "content isn't EnhancedHorizontalLayoutGroup"},
                          Case{"no column layout", "content isn't EnhancedVerticalLayoutGroup"},
                          Case{"no parse function", "please set value EnhancedScrollRect.ParseFunction!!!"},
                          Case{"a template without length", "infinity while"}}) {
        Build("AB", 200, {500, 200}, true);
        const std::string name = c.name;
        auto* content = carousel->Content->GetGameObject();
        if (name == "no row layout") Engine::Object::DestroyImmediate(content->GetComponent<Scroll::EnhancedLayoutGroup>());
        if (name == "no column layout") {
            // The content still has its row layout, so asking for a vertical strip makes the two
            // disagree.
            carousel->Horizontal = false;
            carousel->Vertical = true;
        }
        if (name == "no parse function") carousel->ParseFunction = nullptr;
        // A template of zero length brings the fill no nearer to covering the view, so Init has to
        // give up with an error instead of looping on. It goes first so that the fill meets it
        // before A and B.
        if (name == "a template without length")
            Engine::Object::Instantiate(Template("Z", 200, 0), carousel->Content.Get())->GetTransform()->SetAsFirstSibling();
        MapLetters();
        try {
            carousel->Init();
            ADD_FAILURE() << name << ": no error";
        } catch (const Scroll::InfinityScrollError& error) {
            EXPECT_EQ(error.what(), c.error) << name;
        }
        EXPECT_FALSE(carousel->IsInit()) << name;
        EXPECT_TRUE(carousel->ListClone().empty()) << name;
        // Destruction may be deferred to the end of a frame, so the children are examined after
        // one.
        loop.RunFrames(1);
        for (Engine::Transform* child : carousel->Content->Children()) {
            // Templates have one-letter names while a clone is named by an instance id, so a
            // longer name betrays a leftover clone.
            EXPECT_EQ(child->GetGameObject()->Name().size(), 1u) << name << ": no clone is left";
            EXPECT_TRUE(child->GetGameObject()->ActiveSelf()) << name << ": the templates are shown again";
        }
        Engine::Object::DestroyImmediate(view_->GetGameObject());
    }
}

TEST_F(InfinityScrollTest, ClearAllShowsTheTemplatesAgainAndDestroysEveryClone) {
    for (const bool looping : {true, false}) {
        Build("ABC", 200, {500, 200}, looping);
        Init();
        loop.RunFrames(6);
        int disposals = 0;
        const Base::EventToken token =
            carousel->DisposeHandler.Add([&disposals](const void*, const Base::EventArgs&) { ++disposals; });
        carousel->ClearAll();
        // Gives deferred destruction its frame before the children are listed.
        loop.RunFrames(1);
        EXPECT_EQ(disposals, 1);
        EXPECT_FALSE(carousel->IsRun());
        EXPECT_TRUE(carousel->ListClone().empty());
        std::vector<std::string> children;
        // Hidden children are marked, so the exact match below proves three things at once: no
        // clone is left, the order is kept and the templates are active.
        for (Engine::Transform* child : carousel->Content->Children())
            children.push_back(child->GetGameObject()->Name() + (child->GetGameObject()->ActiveSelf() ? "" : " hidden"));
        EXPECT_THAT(children, ElementsAre("A", "B", "C")) << (looping ? "looping" : "finite");
        carousel->DisposeHandler.Remove(token);
        Engine::Object::DestroyImmediate(view_->GetGameObject());
    }
}

TEST_F(InfinityScrollTest, ARebuiltFiniteStripDoesNotJumpByAnEarlierDrag) {
    Build("ABC", 200, {500, 200}, false);
    Init();
    carousel->MoveX(150);
    loop.RunFrames(120);
    // Init runs again without ClearAll while the strip rests 150 to the right. An offset kept from
    // that move would show in the start positions or as a jump in the next frames.
    carousel->Init();
    const std::vector<float> built = ClonePositions();
    loop.RunFrames(5);
    EXPECT_EQ(ClonePositions(), built);
    EXPECT_THAT(built, ElementsAre(-200, 0, 200));
}

TEST_F(InfinityScrollTest, AVerticalStripStacksItsClonesUpward) {
    Build("ABC", 200, {200, 500}, false, false, false);
    Init();
    std::vector<float> ys;
    for (const auto& clone : carousel->ListClone())
        ys.push_back(ScreenCenter(*clone).y - Testing::UiDriver::ScreenCenterOf(*view_->GetGameObject()).y);
    // Screen y grows upward, so the first template's clone is the lowest.
    EXPECT_THAT(ys, ElementsAre(-200, 0, 200));
}

} // namespace
