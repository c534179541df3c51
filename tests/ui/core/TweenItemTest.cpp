/*
 * Pins down when a `TweenItem` calls its begin, complete and kill callbacks and its completion
 * function, and what the `TweenView` makers do to their targets. `LoggedFade` builds an item whose
 * hooks all write into `log`, so the call order can be compared directly. `Start` makes the tween,
 * and `Run` then lets time pass for it to play. An item with no positive duration takes another
 * path: it makes no tween and applies its end value inside `Start`.
 */
#include "ui/core/TweenView.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/tween/GuiTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::TweenItem;
using Com::Ombrix::View::TweenItemPtr;
using Com::Ombrix::View::TweenView;
using Engine::Vector3;
using testing::ElementsAre;

class TweenItemTest : public Testing::UiScene {
protected:
    TweenItemTest() {
        object = Box("Panel", CanvasRect(), {0, 0}, {100, 100});
        group = object->AddComponent<Engine::Gui::CanvasGroup>();
    }

    // A fade of the group to `alpha` whose callbacks and completion function write into the log.
    TweenItemPtr LoggedFade(const std::string& name, float alpha, float time) {
        auto item = std::make_shared<TweenItem>(
            group, time,
            TweenItem::TweenFunc([this, alpha, time] { return Engine::Tween::Fade(group, alpha, time); }),
            TweenItem::CompleteFunc([this, name, alpha] {
                log.push_back(name + " completion");
                // An item without a running tween has nothing else to bring the group to its end
                // value, so the completion function must set it.
                group->SetAlpha(alpha);
                return true;
            }));
        // The setters return the item itself, which lets the calls chain. `name` is captured by
        // value because the callbacks run long after this function has returned.
        item->SetOnBegin([this, name](TweenItem&) { log.push_back(name + " begin"); })
            .SetOnComplete([this, name](TweenItem&) { log.push_back(name + " complete"); })
            .SetOnKill([this, name](TweenItem&) { log.push_back(name + " kill"); });
        return item;
    }

    Engine::GameObject* object = nullptr;
    Engine::Gui::CanvasGroup* group = nullptr;
    std::vector<std::string> log;
};

TEST_F(TweenItemTest, AZeroDurationAppliesTheEndAtOnceInItsOwnOrderWhateverTheDelay) {
    for (const float time : {0.0f, -1.0f}) {
        log.clear();
        group->SetAlpha(1);
        // No time passes after `Start`, so the delay of 2 s would show as an empty log if it were
        // honoured.
        LoggedFade("fade", 0.25f, time)->SetDelay(2).Start();
        // The completion function comes before the complete handler here, the reverse of a played
        // tween, and there is no kill because no tween exists.
        EXPECT_THAT(log, ElementsAre("fade begin", "fade completion", "fade complete")) << time;
        EXPECT_EQ(group->Alpha(), 0.25f) << time;
    }
}

TEST_F(TweenItemTest, ATweenRunsTheCompleteHandlerBeforeTheCompletionFunction) {
    const TweenItemPtr item = LoggedFade("fade", 0, 0.5f);
    item->Start();
    Run(0.25);
    EXPECT_THAT(log, ElementsAre("fade begin"));
    // Half of the 0.5 s fade has passed, so the alpha must be short of its end at 0.
    EXPECT_GT(group->Alpha(), 0);
    Run(0.5);
    // The library also calls the kill callback when it lets the finished tween go.
    EXPECT_THAT(log, ElementsAre("fade begin", "fade complete", "fade completion", "fade kill"));
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(TweenItemTest, StartingKillsTheTargetsRunningAnimationUnlessMulti) {
    struct Case {
        bool multi;
        std::vector<std::string> expected;
    };
    // Without multi, the second start kills the first tween before any frame has run, so "first
    // begin" never appears. With multi both play, and the first ends earlier because it lasts 0.5
    // s against 1 s.
    const std::vector<Case> cases{
        {false, {"first kill", "second begin", "second complete", "second completion", "second kill"}},
        {true,
         {"first begin", "second begin", "first complete", "first completion", "first kill", "second complete",
          "second completion", "second kill"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // The item pointer is dropped at the end of this statement, yet its callbacks still
        // arrive, so callers need not hold an item while it plays.
        LoggedFade("first", 0, 0.5f)->Start();
        LoggedFade("second", 0.5f, 1)->SetMulti(c.multi).Start();
        Run(1.5);
        EXPECT_EQ(log, c.expected) << "multi " << c.multi;
    }
}

TEST_F(TweenItemTest, AMultiMoveCompletesTheTransformsOtherAnimationsWhenItIsMade) {
    Engine::Transform* transform = object->GetTransform();
    TweenView::ScaleTo(transform, 2.0f, 1)->Start();
    Run(0.2);
    TweenView::Move(transform, {50, 60, 0}, 1, true)->SetMulti(true).Start();
    // The scale was 0.2 s into its 1 s and no frame has run since, so reading the full 2 means
    // that it was completed, not just killed part way.
    EXPECT_EQ(transform->LocalScale(), (Vector3{2, 2, 1}));
}

TEST_F(TweenItemTest, AnImageAlphaKeepsTheColourReadWhenTheTweenIsMade) {
    auto* image = object->AddComponent<Engine::Gui::Image>();
    image->SetColor({1, 0, 0, 1});
    TweenView::AlphaTo(image, 0, 1)->Start();
    // Green is set after the tween took its colour. The result is red with alpha 0, so a colour
    // change made during a fade is overwritten.
    image->SetColor({0, 1, 0, 1});
    Run(1.2);
    EXPECT_EQ(image->Color(), (Engine::Color{1, 0, 0, 0}));
}

TEST_F(TweenItemTest, GetTweenGivesWhatStartMade) {
    const TweenItemPtr fade = TweenView::FadeOut(group, 1);
    // Before `Start` there is no tween, and asking for one gives null instead of throwing;
    // `std::bad_cast` is kept for a tween of another type.
    EXPECT_EQ(fade->GetTween<Engine::Tween::Tween>(), nullptr);
    fade->Start();
    EXPECT_NE(fade->GetTween<Engine::Tween::Tweener<float>>(), nullptr);
    EXPECT_THROW(fade->GetTween<Engine::Tween::Sequence>(), std::bad_cast);

    const TweenItemPtr instant = TweenView::FadeOut(group, 0);
    instant->Start();
    EXPECT_EQ(instant->GetTween<Engine::Tween::Tween>(), nullptr);
}

TEST_F(TweenItemTest, AnItemWithoutAMakerFailsToStart) {
    // The duration of 1 matters: a zero duration would not need the maker and so would not reach
    // this check.
    const auto item = std::make_shared<TweenItem>(group, 1, TweenItem::TweenFunc{}, TweenItem::CompleteFunc{});
    EXPECT_THROW(
        {
            try {
                item->Start();
            } catch (const std::logic_error& error) {
                // The message is checked here and the exception thrown on, so that `EXPECT_THROW`
                // can still check its type.
                EXPECT_STREQ(error.what(), "tweenFunc isn't null");
                throw;
            }
        },
        std::logic_error);
}

} // namespace
