/*
 * Taps toggles and checks their values, the order of their change reports and the alpha of their
 * check marks. Toggles are made on demand by AddToggle, which also subscribes a handler writing
 * lines such as "T1 on" to one shared log, so the log shows the order of changes across a whole
 * group.
 */
#include "platform/engine/Time.h"
#include "platform/gui/controls/Toggle.h"
#include "platform/gui/controls/ToggleGroup.h"
#include "tests/platform/gui/controls/ControlsScene.h"

#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Gui::Image;
using Engine::Gui::Toggle;
using Engine::Gui::ToggleGroup;

class ToggleTest : public Testing::ControlsScene {
protected:
    // A toggle at (100 x index, 100), 80 x 80, with a check mark inside.
    Toggle* AddToggle(int index) {
        const std::string name = "T" + std::to_string(index);
        auto* object = ImageBox(name, CanvasRect(), {100.0f * static_cast<float>(index), 100}, {80, 80});
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetCheckMark(ImageBox("Check", object->GetTransform(), {10, 10}, {60, 60})->GetComponent<Image>());
        // The name is captured by copy, since the local string ends with this call while the
        // handler lives on until the fixture's destructor.
        tokens.push_back(toggle->OnValueChanged().Add([this, name](const void*, const Engine::Gui::ValueArgs<bool>& args) {
            log.push_back(name + (args.value ? " on" : " off"));
        }));
        toggles.push_back(toggle);
        return toggle;
    }
    static Vector2 CenterOf(int index) { return {100.0f * static_cast<float>(index) + 40, 140}; }
    static float CheckAlpha(const Toggle& toggle) { return toggle.CheckMark()->TintColor().a; }

    ~ToggleTest() override {
        // A toggle and its token share an index, because AddToggle appends to both vectors
        // together.
        for (std::size_t i = 0; i < toggles.size(); ++i) toggles[i]->OnValueChanged().Remove(tokens[i]);
    }

    std::vector<Toggle*> toggles;
    std::vector<Base::EventToken> tokens;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneToggleOnUnlessSwitchingOffIsAllowed) {
    auto* group = Box("Group", CanvasRect(), {0, 0}, {0, 0})->AddComponent<ToggleGroup>();
    // Joining the group switches nothing on by itself; the first toggle comes on in the frame that
    // follows.
    for (int i = 0; i < 3; ++i) AddToggle(i)->SetGroup(group);
    loop.RunFrames(1);  // the group starts with its first toggle on
    EXPECT_EQ(log, (std::vector<std::string>{"T0 on"}));

    Tap(CenterOf(1));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    // The toggle that was on reports off before the tapped one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"T0 on", "T0 off", "T1 on"}));

    Tap(CenterOf(1));  // the last toggle on stays on, and nothing changed
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(log.size(), 3u);

    group->SetAllowSwitchOff(true);
    Tap(CenterOf(1));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log.back(), "T1 off");
}

TEST_F(ToggleTest, TheCheckMarkFadesInAndOutWithTheValue) {
    Engine::Time::SetTimeScale(0);  // the fade runs on real time
    Toggle* toggle = AddToggle(1);
    EXPECT_EQ(CheckAlpha(*toggle), 0);

    Tap(CenterOf(1));
    ASSERT_TRUE(toggle->IsOn());
    // Three frames are 0.05 s and bring the alpha to half, so the whole fade takes 0.1 s and ends
    // with the next three.
    loop.RunFrames(3);
    EXPECT_NEAR(CheckAlpha(*toggle), 0.5f, 1e-3f);
    loop.RunFrames(3);
    EXPECT_NEAR(CheckAlpha(*toggle), 1, 1e-3f);

    // Without a transition the mark changes together with the value, so its alpha is read with no
    // frame in between.
    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetIsOn(false);
    EXPECT_EQ(CheckAlpha(*toggle), 0);

    toggle->SetInteractable(false);
    Tap(CenterOf(1));
    EXPECT_FALSE(toggle->IsOn());
    // A change made from code is reported like a tap, and the tap on the non-interactable toggle
    // adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"T1 on", "T1 off"}));
}

} // namespace
