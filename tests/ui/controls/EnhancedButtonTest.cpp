/*
 * Taps, presses and disables a button in a running scene and checks its clicks, its dimming and
 * its zoom. The handlers count clicks and presses and note each change of the enabled state, while
 * touches are fed as input one frame at a time. Taps are limited to one accepted click every half
 * second, counted from time 0, so a test that needs a tap to count must first let that time go by.
 */
#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::ToggleButton;
using Args = EnhancedButton::PointerEventDataEventArgs;
using testing::ElementsAre;

class EnhancedButtonTest : public Testing::UiScene {
protected:
    EnhancedButtonTest() {
        object = ImageBox("Button", CanvasRect(), {100, 100}, {200, 80});
        button = object->AddComponent<EnhancedButton>();
        button->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
        clickToken = button->ClickHandler.Add([this](const void*, const Args& args) {
            ++clicks;
            // Event data is null when the click comes from Click() and not from a finger.
            fromPointer.push_back(args.EventData != nullptr);
        });
        downToken = button->PointerDownHandler.Add([this](const void*, const Args&) { ++downs; });
        stateToken = button->ActiveStateChangeHandler.Add([this](const void*, const bool& enable) {
            states.push_back(enable);
        });
        loop.RunFrames(1);
    }

    void Touch(Engine::Vector2 at, Engine::TouchPhase phase) {
        Engine::Input::FeedTouch({0, at, {}, phase});
        loop.RunFrames(1);
    }
    float Zoom() const { return button->TargetGraphic()->GetTransform()->LocalScale().x; }

    Engine::GameObject* object = nullptr;
    EnhancedButton* button = nullptr;
    int clicks = 0;
    int downs = 0;
    std::vector<bool> fromPointer;
    std::vector<bool> states;
    Base::EventToken clickToken, downToken, stateToken;
};

TEST_F(EnhancedButtonTest, AcceptsAClickAtMostEveryHalfSecondOfEngineTime) {
    struct Tap {
        double waitBefore;
        int clicksAfter;
    };
    // Each tap takes two frames; the first lands before 0.5 s of engine time.
    const std::vector<Tap> taps{
        {0, 0},    // the last click counts as made at time 0
        {1.0, 1},  // accepted
        {0.3, 1},  // 0.33 s later: dropped
        {0.2, 2},  // 0.57 s after the accepted one: the dropped tap did not extend the wait
        {0.45, 2},
        {0.1, 3},
    };
    // In the last two rows 0.45 s and two frames make 0.48 s, too soon; another 0.1 s and two
    // frames make 0.62 s, which is accepted.
    for (const Tap& tap : taps) {
        Run(tap.waitBefore);
        // True for a dropped click too: it says that the touch landed, not that the button
        // accepted it.
        EXPECT_TRUE(ui.Tap(*object));
        EXPECT_EQ(clicks, tap.clicksAfter) << "at " << Engine::Time::Seconds();
    }
    EXPECT_THAT(fromPointer, ElementsAre(true, true, true));
}

TEST_F(EnhancedButtonTest, ADisabledButtonIsDimmedAndTakesNoTapButCodeCanStillClickIt) {
    // Past the first half second, so that only the disabling can explain why the tap does not
    // count.
    Run(1);
    button->SetIsEnable(false);
    button->SetIsEnable(false);
    EXPECT_THAT(states, ElementsAre(false));
    EXPECT_EQ(button->CanvasGroup()->Alpha(), EnhancedButton::DisabledAlpha);
    // Dimmed by alpha only: the disabled tint is opaque white.
    EXPECT_EQ(button->Colors().disabledColor, Engine::Color::White());

    ui.Tap(*object);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    button->Click();
    EXPECT_THAT(fromPointer, ElementsAre(false));

    button->SetIsEnable(true);
    EXPECT_THAT(states, ElementsAre(false, true));
    EXPECT_EQ(button->CanvasGroup()->Alpha(), 1);
}

TEST_F(EnhancedButtonTest, WithoutATransitionOnlyTheInteractableFlagChanges) {
    // With no transition nothing is dimmed, so the button must not even gain a canvas group.
    button->SetTransition(Engine::Gui::Selectable::Transition::None);
    button->SetIsEnable(false);
    EXPECT_FALSE(button->IsEnable());
    EXPECT_EQ(object->GetComponent<Engine::Gui::CanvasGroup>(), nullptr);
}

TEST_F(EnhancedButtonTest, APressZoomsInAndLeavingTheButtonZoomsBackOut) {
    const Engine::Vector2 centre = Testing::UiDriver::ScreenCenterOf(*object);
    Touch(centre, Engine::TouchPhase::Began);
    Run(0.3);
    EXPECT_FLOAT_EQ(Zoom(), EnhancedButton::PressedScale);
    EXPECT_TRUE(button->IsPointEnter());

    Touch({700, 500}, Engine::TouchPhase::Moved);
    EXPECT_FALSE(button->IsPointEnter());
    Run(0.1);
    // Still on its way back after 0.1 s, so the zoom out is a movement too; 0.3 s in all bring it
    // to 1.
    EXPECT_GT(Zoom(), 1);
    Run(0.2);
    EXPECT_FLOAT_EQ(Zoom(), 1);
    Touch({700, 500}, Engine::TouchPhase::Ended);
    // More than 0.6 s have run, so the half-second limit is not what keeps this at 0: a release
    // outside is no click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EnhancedButtonTest, DisablingTheButtonUnderTheFingerUndoesItsZoom) {
    const Engine::Vector2 centre = Testing::UiDriver::ScreenCenterOf(*object);
    Touch(centre, Engine::TouchPhase::Began);
    Run(0.3);
    // The finger stays down: no end of the touch is fed, so the disabling itself must start the
    // zoom back.
    button->SetIsEnable(false);
    EXPECT_FALSE(button->IsPointEnter());
    EXPECT_EQ(button->CanvasGroup()->Alpha(), EnhancedButton::DisabledAlpha);
    Run(0.3);
    EXPECT_FLOAT_EQ(Zoom(), 1);
}

TEST_F(EnhancedButtonTest, AToggleButtonFlipsAndTellsTheNewStateButLeavesItsIcon) {
    auto* toggle = object->AddComponent<ToggleButton>();
    toggle->Button = button;
    toggle->IconImage = object->GetComponent<Engine::Gui::Image>();
    toggle->ActiveImage = std::make_shared<Engine::Gui::Sprite>("on", Engine::Vector2{10, 10});
    std::vector<bool> told;
    const auto on =
        toggle->ActiveToggleHandler.Add([&told](const void*, const Base::EventArgs&) { told.push_back(true); });
    const auto off =
        toggle->InactiveToggleHandler.Add([&told](const void*, const Base::EventArgs&) { told.push_back(false); });
    loop.RunFrames(1);
    // Two clicks from code in a row both count, as the half-second limit is for taps.
    button->Click();
    button->Click();
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_EQ(toggle->IconImage->GetSprite(), nullptr);
    toggle->SetActive(true);
    EXPECT_EQ(toggle->IconImage->GetSprite(), toggle->ActiveImage);
    // The handlers hold a reference to the local list and must go before it does.
    toggle->ActiveToggleHandler.Remove(on);
    toggle->InactiveToggleHandler.Remove(off);
}

} // namespace
