/*
 * Tests grouped toggles, their check marks, and two kinds of sliding switch. Toggles pass taps to
 * their group, which holds the single selection and raises its index, or -1 for none; the marks
 * show the result as alpha. Switches share one templated scene that places the knob and records
 * clicks in order. A switch slides its knob and tints its images over time, so those tests let
 * time run before reading positions and colours. Handlers are removed before the objects they
 * write to go away.
 */
#include "ui/controls/EnhancedSwitchButton.h"
#include "ui/controls/EnhancedToggle.h"
#include "ui/controls/SpriteEnhancedSwitchButton.h"
#include "ui/core/TweenView.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using Com::Ombrix::Dornvale::View::Common::SpriteEnhancedSwitchButton;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Toggle i and mark i belong together, and i is also the index the group is expected to raise.
class TogglesTest : public Testing::UiScene {
protected:
    // Three toggles side by side under a group, each with a check mark that takes no taps.
    TogglesTest() {
        Engine::Object::Instantiate(Engine::Prefab("Group", [this](Engine::Transform* parent) {
            Engine::GameObject* object = Box("Group", parent, {0, 0}, {600, 100});
            for (int i = 0; i < 3; ++i) {
                Engine::GameObject* toggle =
                    ImageBox("Toggle" + std::to_string(i), object->GetTransform(), {i * 200.0f, 0}, {150, 100});
                toggles.push_back(toggle->AddComponent<EnhancedToggle>());
                marks.push_back(Box("Check", toggle->GetTransform(), {0, 0}, {20, 20})->AddComponent<ToggleCheckMark>());
            }
            // The group is given no list of toggles here; it sits on their parent object.
            group = object->AddComponent<EnhancedToggleGroup>();
            return object;
        }), CanvasRect());
        // Records what is raised, including the -1 that stands for no selection.
        token = group->SelectIndexHandler.Add([this](const void*, const int& index) { raised.push_back(index); });
        loop.RunFrames(1);
    }
    ~TogglesTest() override { group->SelectIndexHandler.Remove(token); }

    std::vector<bool> Selected() const {
        std::vector<bool> selected;
        for (const EnhancedToggle* toggle : toggles) selected.push_back(toggle->IsSelected());
        return selected;
    }
    // Reads the canvas group on the mark's own object, so this is what is drawn rather than a
    // stored flag.
    std::vector<float> MarkAlphas() const {
        std::vector<float> alphas;
        for (const ToggleCheckMark* mark : marks) alphas.push_back(mark->GetComponent<Engine::Gui::CanvasGroup>()->Alpha());
        return alphas;
    }

    EnhancedToggleGroup* group = nullptr;
    std::vector<EnhancedToggle*> toggles;
    std::vector<ToggleCheckMark*> marks;
    std::vector<int> raised;
    Base::EventToken token;
};

TEST_F(TogglesTest, AGroupKeepsAtMostOneToggleSelectedAndATapOnTheSelectedOneClearsIt) {
    struct Case {
        int tap;
        int raised;
        std::vector<float> alphas;
    };
    // The cases build on each other: the second taps the toggle the first one selected, which
    // raises -1. Moving from 0 to 2 raises just 2, with no -1 in between.
    const std::vector<Case> cases{
        {1, 1, {0, 1, 0}},
        {1, -1, {0, 0, 0}},
        {0, 0, {1, 0, 0}},
        {2, 2, {0, 0, 1}},  // the selection moves: the toggle before it does not stay marked
        {1, 1, {0, 1, 0}},
    };
    EXPECT_THAT(MarkAlphas(), ElementsAre(0, 0, 0));
    for (const Case& c : cases) {
        ASSERT_TRUE(ui.Tap(*toggles[c.tap]->GetGameObject()));
        EXPECT_EQ(raised.back(), c.raised) << "tap on " << c.tap;
        EXPECT_EQ(group->SelectedIndex(), c.raised);
        EXPECT_THAT(MarkAlphas(), ElementsAreArray(c.alphas)) << "tap on " << c.tap;
        // The expected alpha doubles as the expected selection, since a mark is at 1 exactly when
        // its toggle is selected.
        for (std::size_t i = 0; i < toggles.size(); ++i) EXPECT_EQ(Selected()[i], c.alphas[i] == 1);
    }
    EXPECT_EQ(raised.size(), cases.size());
}

TEST_F(TogglesTest, DisablingTheGroupClearsTheSelectionSilently) {
    ui.Tap(*toggles[1]->GetGameObject());
    group->GetGameObject()->SetActive(false);
    group->GetGameObject()->SetActive(true);
    EXPECT_THAT(Selected(), ElementsAre(false, false, false));
    EXPECT_THAT(MarkAlphas(), ElementsAre(0, 0, 0));
    // Still the one entry from the tap: clearing by disabling raises no -1.
    EXPECT_THAT(raised, ElementsAre(1));
    // Still subscribed: the next tap on the toggle that was selected selects it again.
    ui.Tap(*toggles[1]->GetGameObject());
    // A group that still remembered index 1 would take this tap as clearing it and raise -1.
    EXPECT_THAT(raised, ElementsAre(1, 1));
    EXPECT_THAT(Selected(), ElementsAre(false, true, false));
}

TEST_F(TogglesTest, AToggleAloneReportsItsTapAndLeavesItsSelection) {
    // Detaches the group, so what follows is the toggle's own behaviour. It reports the tap but
    // does not select itself; selecting is left to the group.
    group->RemoveEvent();
    std::vector<std::string> told;
    const auto click = toggles[0]->ClickHandler.Add([&told](const void*, const Base::EventArgs&) { told.push_back("click"); });
    const auto toggle = toggles[0]->ClickToggleHandler.Add([&told, this](const void*, EnhancedToggle* const& t) {
        told.push_back(t == toggles[0] ? "toggle" : "other");
    });
    ui.Tap(*toggles[0]->GetGameObject());
    // The plain click comes before the event that carries the toggle.
    EXPECT_THAT(told, ElementsAre("click", "toggle"));
    EXPECT_FALSE(toggles[0]->IsSelected());
    EXPECT_TRUE(raised.empty());
    // Both handlers capture the local list by reference, so they must be gone before the test
    // returns.
    toggles[0]->ClickHandler.Remove(click);
    toggles[0]->ClickToggleHandler.Remove(toggle);
}

// This mark has three looks: alpha 0 before a value is set, 0.5 when set to off and 1 when set to
// on.
TEST_F(TogglesTest, AnAlphaCheckMarkIsHiddenUntilSetThenDimmedWhileOff) {
    struct Case {
        bool activeAtFirst;
        float before;  // alpha once active, before any value
    };
    for (const Case c : {Case{true, 0}, Case{false, 0}}) {
        Engine::GameObject* object = Box("Mark", CanvasRect(), {0, 300}, {20, 20});
        // Set before the component is added, so the mark is attached once to an active object and
        // once to an inactive one. Both must start out hidden.
        object->SetActive(c.activeAtFirst);
        auto* mark = object->AddComponent<AlphaToggleCheckMark>();
        object->SetActive(true);
        EXPECT_EQ(object->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), c.before);
        mark->SetIsEnabled(false);
        EXPECT_EQ(object->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), 0.5f);
        mark->SetIsEnabled(true);
        EXPECT_EQ(object->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), 1.0f);
    }
}

TEST_F(TogglesTest, AValueSetOnAnInactiveCheckMarkShowsOnceItIsActive) {
    Engine::GameObject* object = Box("Mark", CanvasRect(), {0, 300}, {20, 20});
    object->SetActive(false);
    auto* mark = object->AddComponent<ToggleCheckMark>();
    // The value arrives while the object is inactive and has to survive activation, which must not
    // put the mark back to hidden.
    mark->SetIsEnabled(true);
    object->SetActive(true);
    loop.RunFrames(1);
    EXPECT_EQ(object->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), 1.0f);
}

// A switch over a background image, its knob placed at `knobX` inside it.
template <class TSwitch> class SwitchScene : public Testing::UiScene {
protected:
    // Pass a value to have it set inside the builder, before the switch has started; leave it out
    // to get the switch's own starting value.
    TSwitch* Make(float knobX, std::optional<bool> valueBeforeStart = std::nullopt) {
        TSwitch* made = nullptr;
        Engine::Object::Instantiate(Engine::Prefab("Switch", [&](Engine::Transform* parent) {
            Engine::GameObject* object = ImageBox("Switch", parent, {300, 300}, {160, 60});
            Engine::GameObject* knob = ImageBox("Knob", object->GetTransform(), {0, 0}, {40, 40});
            RectOf(knob)->SetAnchoredPosition({knobX, 10});
            made = object->AddComponent<TSwitch>();
            made->PanelObject = RectOf(knob);
            // Only the sprite switch has an _icon. The branch must be discarded at compile time,
            // or the scene would not build for the plain switch.
            if constexpr (std::is_same_v<TSwitch, SpriteEnhancedSwitchButton>) {
                made->_icon =
                    ImageBox("Icon", object->GetTransform(), {0, 0}, {10, 10})->template GetComponent<Engine::Gui::Image>();
            }
            if (valueBeforeStart) made->SetValue(*valueBeforeStart);
            return object;
        }), CanvasRect());
        // There is room for one token, so a test that makes several switches has to remove this
        // handler before calling Make again.
        clickToken = made->ClickHandler.Add([this](const void*, const Base::EventArgs&) { told.push_back("click"); });
        return made;
    }
    static float KnobX(const SwitchButtonBase& s) { return s.PanelObject->AnchoredPosition().x; }
    static Engine::Color Background(const SwitchButtonBase& s) { return s.imageMain->Color(); }

    std::vector<std::string> told;
    Base::EventToken clickToken;
};

using SwitchTest = SwitchScene<EnhancedSwitchButton>;
using SpriteSwitchTest = SwitchScene<SpriteEnhancedSwitchButton>;

TEST_F(SwitchTest, TheKnobTravelsBetweenMinusAndPlusItsPlacedDistance) {
    struct Case {
        float placedX;
        std::optional<bool> beforeStart;
        bool value;
        float x;
    };
    // Placed at -40 or at 40, an off switch ends at -40: only the size of the placed distance
    // counts, not its sign.
    const std::vector<Case> cases{
        {-40, std::nullopt, false, -40},
        {40, std::nullopt, false, -40},
        {-40, true, true, 40},  // a value given before the start is kept
    };
    for (const Case& c : cases) {
        EnhancedSwitchButton* s = Make(c.placedX, c.beforeStart);
        Run(0.4);
        EXPECT_EQ(s->Value(), c.value);
        EXPECT_FLOAT_EQ(KnobX(*s), c.x);
        EXPECT_EQ(Background(*s), c.value ? s->OnColor : s->OffColor);
        // The scene never assigns imageMain; the switch finds the image on its own object.
        EXPECT_EQ(s->imageMain.Get(), s->GetGameObject()->template GetComponent<Engine::Gui::Image>());

        s->SetValue(!c.value);
        // After 0.15 the knob must be strictly between its ends, which rules out a jump. Another
        // 0.2 brings it to the opposite end, -c.x.
        Run(0.15);
        EXPECT_GT(KnobX(*s), -40);
        EXPECT_LT(KnobX(*s), 40);
        Run(0.2);
        EXPECT_FLOAT_EQ(KnobX(*s), -c.x);
        // The same value again replays the slide.
        s->SetValue(!c.value);
        EXPECT_TRUE(TweenView::HasTween(s->PanelObject.Get()));
        // Setting the value from code is not a tap, so no click has been recorded.
        EXPECT_TRUE(told.empty());
        s->ClickHandler.Remove(clickToken);
        Engine::Object::DestroyImmediate(s->GetGameObject());
    }
}

// The value belongs to the caller: a tap is reported, and the switch stays off until someone sets
// it.
TEST_F(SwitchTest, ATapIsReportedOnlyWhileInteractableAndNeverChangesTheValue) {
    EnhancedSwitchButton* s = Make(-40);
    std::vector<std::string> pointer;
    const auto enter = s->PointerEnterHandler.Add(
        [&pointer](const void*, const Component::Control::PointerEventDataEventArgs& e) {
            pointer.push_back(e.EventData ? "enter" : "enter without data");
        });
    const auto exit = s->PointerExitHandler.Add(
        [&pointer](const void*, const Component::Control::PointerEventDataEventArgs&) { pointer.push_back("exit"); });
    Run(0.4);
    EXPECT_TRUE(ui.Tap(*s->GetGameObject()));
    EXPECT_THAT(told, ElementsAre("click"));
    EXPECT_FALSE(s->Value());

    // Disabling dims the switch and stops clicks, but pointer events still arrive. Two taps
    // therefore give two enter and exit pairs but one click.
    s->SetIsEnable(false);
    EXPECT_EQ(s->GetGameObject()->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), 0.5f);
    ui.Tap(*s->GetGameObject());
    EXPECT_THAT(told, ElementsAre("click"));
    EXPECT_THAT(pointer, ElementsAre("enter", "exit", "enter", "exit"));

    s->SetIsEnable(true);
    EXPECT_EQ(s->GetGameObject()->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), 1.0f);
    // These handlers write to a local vector, so they are removed before it goes out of scope.
    s->PointerEnterHandler.Remove(enter);
    s->PointerExitHandler.Remove(exit);
    s->ClickHandler.Remove(clickToken);
}

TEST_F(SwitchTest, ChangeSetsTheValueThenReportsTheTapAndTheNewValue) {
    EnhancedSwitchButton* s = Make(-40);
    const auto changed = s->OnChangeValueHandler.Add(
        [this](const void*, const Component::Control::ValueChangedArgs& e) { told.push_back(e.Value ? "on" : "off"); });
    Run(0.4);
    // Change acts like a tap that also sets the value: listeners get the click first and the new
    // value second.
    s->Change(true);
    EXPECT_THAT(told, ElementsAre("click", "on"));
    EXPECT_TRUE(s->Value());
    // OnClick alone reports the click and no value change.
    s->OnClick();
    EXPECT_THAT(told, ElementsAre("click", "on", "click"));
    EXPECT_EQ(s->Text(), std::nullopt);
    // The switch has no text to show; this just checks that the call is accepted.
    s->SetText("ignored");
    s->OnChangeValueHandler.Remove(changed);
    s->ClickHandler.Remove(clickToken);
}

TEST_F(SpriteSwitchTest, TheIconIsTintedWithTheBackground) {
    SpriteEnhancedSwitchButton* s = Make(-40);
    // The sprite switch raises its own ValueChangedArgs type from another namespace, so the plain
    // switch's handler cannot be reused.
    const auto changed = s->OnChangeValueHandler.Add(
        [this](const void*, const Com::Ombrix::Dornvale::View::Common::ValueChangedArgs& e) {
            told.push_back(e.Value ? "on" : "off");
        });
    Run(0.4);
    EXPECT_EQ(s->_icon->Color(), s->OffColor);
    s->Change(true);
    // Icon and background reach the on colour over time, so the colours are read after the slide.
    Run(0.4);
    EXPECT_THAT(told, ElementsAre("click", "on"));
    EXPECT_EQ(s->_icon->Color(), s->OnColor);
    EXPECT_EQ(Background(*s), s->OnColor);
    EXPECT_FLOAT_EQ(KnobX(*s), 40);
    s->OnChangeValueHandler.Remove(changed);
    s->ClickHandler.Remove(clickToken);
}

} // namespace
