/*
 * Checks the widgets that show progress or a busy state by setting values and reading back sizes,
 * fill amounts, texts and active flags. The stretching bar is tested against a 400 by 30 frame,
 * both set at once and through its delayed effect, which needs the loop to run. The loading bars
 * are driven through their common base type, so one call shows how each kind clamps, fills and
 * labels. The busy icon needs no frames, since its markers switch within the call.
 */
#include "ui/progress/BusyIcon.h"
#include "ui/progress/DornvaleLoadingBar.h"
#include "ui/progress/ProgressBar.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plain text's content (its getter shares the class's name).
const std::string& ShownBy(const Engine::Gui::TextGraphic& text) { return text.Text(); }

using Com::Ombrix::View::BusyIcon;
using Com::Ombrix::View::ProgressBar;
using Com::Ombrix::View::Progress::CircleLoadingBar;
using Com::Ombrix::View::Progress::DornvaleLoadingBar;
using Com::Ombrix::View::Progress::LoadingBar;

class ProgressBarTest : public Testing::UiScene {
protected:
    ProgressBarTest() {
        // Built inactive, as a scene is, so the fields are set when the widget is created.
        root = Box("Progress", CanvasRect(), {100, 100}, {400, 30});
        root->SetActive(false);
        // The size of 77 by 5 matches no expected result, so a width of 0 and a height of 30 after
        // the first frame can only come from the widget itself.
        Engine::GameObject* indicator = ImageBox("Indicator", root->GetTransform(), {0, 0}, {77, 5});
        bar = root->AddComponent<ProgressBar>();
        bar->_bar = RectOf(root);
        bar->_indicator = RectOf(indicator);
        root->SetActive(true);
        loop.RunFrames(1);
    }
    Engine::Vector2 IndicatorSize() const { return bar->_indicator->SizeDelta(); }

    Engine::GameObject* root = nullptr;
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, StartsEmptyAndStretchesWithinItsFrameAtOnce) {
    EXPECT_TRUE(Testing::Near(IndicatorSize(), {0, 30}));
    // A count past its target (a quest done twice over) or below nothing stays inside the frame.
    const std::vector<std::pair<float, float>> cases{{0.25f, 100}, {1.5f, 400}, {1, 400}, {-0.5f, 0}, {0, 0}};
    // Widths are the clamped progress times the frame's 400: 0.25 gives 100, 1.5 is cut to 1 and
    // gives 400, and -0.5 is raised to 0.
    for (const auto& [progress, width] : cases) {
        bar->Progress(progress, false);
        EXPECT_TRUE(Testing::Near(IndicatorSize(), {width, 30})) << progress;
    }
    // The effect starts from width 0, left by the last case, and one second outlasts its 0.7
    // seconds of wait and movement.
    bar->Progress(3, true);
    Run(1);
    EXPECT_TRUE(Testing::Near(IndicatorSize(), {400, 30})) << "nor does the effect run past it";
    bar->Reset();
    EXPECT_TRUE(Testing::Near(IndicatorSize(), {0, 30}));
}

TEST_F(ProgressBarTest, TheEffectWaitsAFifthOfASecondThenTakesHalfASecond) {
    // Sets the full width without the effect, so that the effect after it has 400 to shrink from.
    bar->Progress(1, false);
    bar->Progress(0, true);
    // The checks fall at 0.15, 0.45 and 0.75 seconds: still inside the 0.2 second wait, halfway
    // through the half-second movement, and past its end at 0.7. Midway only a width strictly
    // between both ends is asked for, so the easing curve is left open.
    Run(0.15);
    EXPECT_TRUE(Testing::Near(IndicatorSize(), {400, 30}));
    Run(0.3);
    EXPECT_GT(IndicatorSize().x, 0);
    EXPECT_LT(IndicatorSize().x, 400);
    Run(0.3);
    EXPECT_TRUE(Testing::Near(IndicatorSize(), {0, 30}));
}

TEST_F(ProgressBarTest, DestroyingTheWidgetCompletesItsRunningEffect) {
    bar->Progress(0.5f, true);
    Run(0.1);
    // The indicator is taken out first because the widget's field cannot be read once the widget
    // is destroyed. Only the component goes; the indicator's own object lives on.
    Engine::Gui::RectTransform* indicator = bar->_indicator.Get();
    Engine::Object::DestroyImmediate(bar);
    // At 0.1 seconds the effect was still waiting, so the width of 200, half of 400, comes from
    // the destruction finishing it. The further second shows that nothing moves the indicator
    // afterwards.
    EXPECT_TRUE(Testing::Near(indicator->SizeDelta(), {200, 30}));
    Run(1);
    EXPECT_TRUE(Testing::Near(indicator->SizeDelta(), {200, 30}));
}

class LoadingBarTest : public Testing::UiScene {
protected:
    // Hands the image and label back through the reference parameters, because the bar types keep
    // them in differently named fields. The caller must assign those fields before running the
    // first frame.
    template <class T> T* MakeBar(Engine::Gui::Image*& image, Engine::Gui::Text*& text) {
        Engine::GameObject* object = ImageBox("Bar", CanvasRect(), {0, 0}, {300, 20});
        image = object->GetComponent<Engine::Gui::Image>();
        image->SetType(Engine::Gui::Image::Type::Filled);
        text = Box("Label", object->GetTransform(), {0, 0}, {100, 20})->AddComponent<Engine::Gui::Text>();
        return object->AddComponent<T>();
    }
};

TEST_F(LoadingBarTest, TheDornvaleBarClampsFillsAndWritesTheWholePercentCutTowardZero) {
    Engine::Gui::Image* image = nullptr;
    Engine::Gui::Text* text = nullptr;
    auto* dornvale = MakeBar<DornvaleLoadingBar>(image, text);
    dornvale->_image = image;
    dornvale->_text = text;
    // A fill other than zero before the first frame shows that the bar's start resets it, and
    // writes the matching "0%".
    image->SetFillAmount(0.6f);
    loop.RunFrames(1);
    EXPECT_EQ(image->FillAmount(), 0);
    EXPECT_EQ(ShownBy(*text), "0%");

    struct Case {
        float set;
        float shown;
        std::string label;
    };
    // 0.999 is the case that tells cutting from rounding: 99.9 percent reads "99%", while the
    // stored value and the fill keep 0.999.
    const std::vector<Case> cases{{-0.2f, 0, "0%"}, {1.7f, 1, "100%"}, {0.999f, 0.999f, "99%"}, {0.5f, 0.5f, "50%"}};
    LoadingBar* base = dornvale;
    for (const Case& c : cases) {
        base->SetPercent(c.set);
        EXPECT_FLOAT_EQ(base->Percent(), c.shown) << c.set;
        EXPECT_FLOAT_EQ(image->FillAmount(), c.shown) << c.set;
        EXPECT_EQ(ShownBy(*text), c.label) << c.set;
    }
}

TEST_F(LoadingBarTest, TheCircleBarClampsAndFillsOnlyItsImage) {
    Engine::Gui::Image* image = nullptr;
    Engine::Gui::Text* text = nullptr;
    auto* circle = MakeBar<CircleLoadingBar>(image, text);
    circle->ImagePercent = image;
    // This bar is never given the label, so its text must survive both calls below.
    text->SetText("kept");
    loop.RunFrames(1);
    LoadingBar* base = circle;
    base->SetPercent(1.7f);
    EXPECT_EQ(base->Percent(), 1);
    EXPECT_EQ(image->FillAmount(), 1);
    base->SetPercent(-3);
    EXPECT_EQ(image->FillAmount(), 0);
    EXPECT_EQ(ShownBy(*text), "kept");
}

TEST_F(LoadingBarTest, TheBaseKeepsTheValueAsGiven) {
    auto* base = Box("Base", CanvasRect(), {0, 0}, {10, 10})->AddComponent<LoadingBar>();
    // Clamping belongs to the derived bars; the base returns 1.7 unchanged.
    base->SetPercent(1.7f);
    EXPECT_FLOAT_EQ(base->Percent(), 1.7f);
}

TEST_F(LoadingBarTest, TheBusyIconShowsOneMarkerAndSkipsAnAbsentOne) {
    Engine::GameObject* holder = Box("Icon", CanvasRect(), {0, 0}, {10, 10});
    Engine::GameObject* busy = Box("Busy", holder->GetTransform(), {0, 0}, {10, 10});
    Engine::GameObject* online = Box("Online", holder->GetTransform(), {0, 0}, {10, 10});
    auto* icon = holder->AddComponent<BusyIcon>();
    icon->Busy = busy;
    icon->Online = online;
    icon->SetIsBusy(true);
    EXPECT_TRUE(busy->ActiveSelf());
    EXPECT_FALSE(online->ActiveSelf());
    icon->SetIsBusy(false);
    EXPECT_FALSE(busy->ActiveSelf());
    EXPECT_TRUE(online->ActiveSelf());
    // The call before left the online marker active, so finding it inactive now proves that the
    // missing busy marker did not stop the other from being switched.
    icon->Busy = nullptr;
    icon->SetIsBusy(true);
    EXPECT_FALSE(online->ActiveSelf());
}

} // namespace
