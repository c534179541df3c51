/*
 * Presses, releases and disables a button and checks how it presents each state: by tint, by
 * sprite or by animator trigger, and whether a click comes through. The fixture supplies only an
 * object with an image; each test adds its own button through AddButton, so it can choose the
 * class and set things up beforehand. Tints fade over time, so those tests run frames before
 * reading a colour, while sprites and the logged states are read straight after the touch.
 */
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/controls/Button.h"
#include "tests/platform/gui/controls/ControlsScene.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Gui::Button;
using Engine::Gui::ColorBlock;
using Engine::Gui::Image;
using Engine::Gui::Selectable;
using State = Engine::Gui::Selectable::SelectionState;

// Records every state it is asked to show.
class StateLog : public Button {
public:
    std::vector<std::pair<State, bool>> shown;

protected:
    // The state is logged before the base class shows it, and every call is kept, even one that
    // repeats the state before it. The second value tells whether the change is immediate or may
    // fade.
    void DoStateTransition(State state, bool instant) override {
        shown.emplace_back(state, instant);
        Button::DoStateTransition(state, instant);
    }
};

class SelectableTest : public Testing::ControlsScene {
protected:
    SelectableTest() {
        object = ImageBox("Button", CanvasRect(), {100, 100}, {200, 80});
        image = object->GetComponent<Image>();
    }

    static constexpr Vector2 OnButton{200, 140};
    static constexpr Vector2 Elsewhere{600, 500};  // on no graphic

    // The component is enabled before it gets its target graphic, so it shows its normal state
    // twice, both times instantly. A StateLog therefore begins with two equal entries.
    template <class T = Button> T* AddButton() {
        auto* button = object->AddComponent<T>();
        button->SetTargetGraphic(image);
        return button;
    }

    Engine::GameObject* object = nullptr;
    Image* image = nullptr;
};

TEST_F(SelectableTest, ShowsEachStateAsThePointerAndTheSelectionMove) {
    auto* button = AddButton<StateLog>();
    Tap(OnButton);
    Tap(Elsewhere);  // a press on no control clears the selection
    button->SetInteractable(false);

    const std::vector<std::pair<State, bool>> expected{
        {State::Normal, true},       // enabled
        {State::Normal, true},       // given its target graphic
        {State::Highlighted, false}, // the finger enters
        {State::Selected, false},    // and presses, which selects first
        {State::Pressed, false},
        {State::Selected, false},    // the release leaves the button selected
        {State::Selected, false},    // the finger's exit after the release
        {State::Normal, false},      // deselected by the press elsewhere
        {State::Disabled, false},
    };
    EXPECT_EQ(button->shown, expected);
}

TEST_F(SelectableTest, ColourTintFadesToEachStateColourOnRealTime) {
    auto* button = AddButton();
    ColorBlock colors;
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 0.8f, 0.8f, 1};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    // The drawn colour is this colour times the tint. At a pressed tint of 0.5 the red and blue of
    // 1 give 0.5, and the green stays 0.
    image->SetColor({1, 0, 1, 1});
    Engine::Time::SetTimeScale(0);  // the fades run on real time

    // The press passes through highlighted and selected to pressed without time going by, so the
    // tint is still white and the fade to 0.5 starts from there.
    Press(OnButton);
    EXPECT_TRUE(NearColor(image->TintColor(), Color::White()));
    // Three frames are 0.05 s, half of the fade, so the tint is midway between 1 and 0.5. Three
    // more complete it.
    loop.RunFrames(3);
    EXPECT_TRUE(NearColor(image->TintColor(), {0.75f, 0.75f, 0.75f, 1}));
    loop.RunFrames(3);
    EXPECT_TRUE(NearColor(image->TintColor(), colors.pressedColor));
    EXPECT_TRUE(NearColor(image->DrawnColor(), {0.5f, 0, 0.5f, 1}));  // the image's own colour is kept

    Release();
    loop.RunFrames(6);
    EXPECT_TRUE(NearColor(image->TintColor(), colors.selectedColor));

    // The press elsewhere deselects the button, which brings back the normal colour. The test
    // never set that one, so the white comes from the ColorBlock's default.
    Tap(Elsewhere);
    loop.RunFrames(6);
    EXPECT_TRUE(NearColor(image->TintColor(), Color::White()));
    EXPECT_TRUE(NearColor(image->Color(), {1, 0, 1, 1}));
}

TEST_F(SelectableTest, ColourMultiplierScalesTheTint) {
    auto* button = AddButton();
    ColorBlock colors;
    // The multiplier applies to alpha as well: 0.25 becomes 0.5, and the three values of 0.5,
    // alpha among them, become 1.
    colors.normalColor = {0.25f, 0.5f, 0.5f, 0.5f};
    colors.colorMultiplier = 2;
    button->SetColors(colors);
    // Ten frames, about 0.17 s, give a fade to this tint time to end before it is read.
    loop.RunFrames(10);
    EXPECT_TRUE(NearColor(image->TintColor(), {0.5f, 1, 1, 1}));
}

TEST_F(SelectableTest, ClickReachesOnClickOnlyForAnInteractableButtonPressedAndReleasedOnIt) {
    struct Case {
        const char* name;
        std::function<void(Button&)> act;
        int clicks;
    };
    const std::vector<Case> cases{
        {"tap", [this](Button&) { Tap(OnButton); }, 1},
        {"released elsewhere", [this](Button&) { Swipe(OnButton, Elsewhere, 2); }, 0},
        {"not interactable",
         [this](Button& b) {
             b.SetInteractable(false);
             Tap(OnButton);
         },
         0},
        {"group not interactable",
         [this](Button&) {
             canvasObject->AddComponent<Engine::Gui::CanvasGroup>()->SetInteractable(false);
             Tap(OnButton);
         },
         0},
    };
    // Each case gets a fresh button, so one made non-interactable does not spoil the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = AddButton();
        int clicks = 0;
        const auto token = button->OnClick().Add([&clicks](const void*, const Base::EventArgs&) { ++clicks; });
        c.act(*button);
        EXPECT_EQ(clicks, c.clicks);
        // The handler refers to the local counter, so it is removed before that goes out of scope.
        button->OnClick().Remove(token);
        // Destroyed at once, so that the next round adds its button to an object that has none.
        Engine::Object::DestroyImmediate(button);
        // The group sits on the canvas and would outlive the button, blocking the taps of any case
        // placed after it. The other cases add none and skip this.
        if (auto* group = canvasObject->GetComponent<Engine::Gui::CanvasGroup>()) Engine::Object::DestroyImmediate(group);
    }
}

TEST_F(SelectableTest, ANonInteractableGroupShowsTheButtonDisabled) {
    auto* button = AddButton();
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
    // The button's own flag is left alone. The group on an ancestor is enough to disable it, and
    // the state is right without a frame in between.
    canvasObject->AddComponent<Engine::Gui::CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
}

TEST_F(SelectableTest, SpriteSwapShowsTheStateSpriteAndGivesTheImageItsOwnBack) {
    Engine::Gui::SpriteCatalog sprites("buttons");
    // Set before the first swap, so this is the sprite the image must return to whenever a state
    // has none of its own.
    image->SetSprite(sprites.Add("idle", {10, 10}));
    auto* button = AddButton();
    button->SetTransition(Selectable::Transition::SpriteSwap);
    Engine::Gui::SpriteState state;
    state.pressedSprite = sprites.Add("down", {10, 10});
    state.disabledSprite = sprites.Add("off", {10, 10});
    button->SetSpriteState(state);

    Press(OnButton);
    EXPECT_EQ(image->GetSprite()->Name(), "down");
    Release();  // selected, which has no sprite of its own
    EXPECT_EQ(image->GetSprite()->Name(), "idle");
    button->SetInteractable(false);
    EXPECT_EQ(image->GetSprite()->Name(), "off");
    button->SetInteractable(true);
    EXPECT_EQ(image->GetSprite()->Name(), "idle");
}

TEST_F(SelectableTest, AnimationTransitionDrivesTheAnimatorByTrigger) {
    Engine::AnimatorController controller;
    // The button is given no trigger names, so these must match its defaults. The transitions have
    // an empty source, and the test moves from Pressed to Selected to Disabled through them, so
    // one for each trigger is enough.
    for (const char* name : {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"}) {
        controller.parameters.push_back({name, Engine::AnimatorControllerParameterType::Trigger});
        controller.states.push_back({name, nullptr});
        controller.transitions.push_back({"", name, {{Engine::AnimatorConditionMode::If, name}}});
    }
    auto* animator = object->AddComponent<Engine::Animator>();
    // The animator receives a copy of the local controller, so the parameters, states and
    // transitions must all be in place by now.
    animator->SetController(std::make_shared<const Engine::AnimatorController>(controller));
    auto* button = AddButton();
    button->SetTransition(Selectable::Transition::Animation);

    Press(OnButton);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Pressed");
    Release();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Selected");
    button->SetInteractable(false);
    // Gives the animator a frame in which to act on the trigger before its state is read.
    loop.RunFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Disabled");
}

} // namespace
