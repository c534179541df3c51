/*
 * Checks three emoticon pickers built in code on one canvas. Two of them append a code to a shared
 * input field, each with its own way of reading the code from the button's name, while the third
 * reports the configured code through an event and leaves the field alone. The constructor wires
 * the pickers and records their events in two vectors, and the tests tap buttons and compare the
 * field and the vectors.
 */
#include "screens/social/messenger/EmoticonPickers.h"

#include "tests/ui/UiScene.h"

#include "ui/core/PrefabKit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/controls/InputField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::Popup::Messenger::DornvaleEmotionPanel;
using Com::Ombrix::View::Popup::Messenger::EmoticonButton;
using Com::Ombrix::View::Popup::Messenger::EmoticonList;
using Com::Ombrix::View::Popup::Messenger::StaticEmoticonPanel;
namespace Kit = Com::Ombrix::View::Kit;

// Pickers side by side over one input field, their buttons named as a scene names them.
class EmoticonPickersTest : public UiScene {
protected:
    EmoticonPickersTest() {
        input = Kit::Field("Input", CanvasRect(), {0, -250});
        Engine::GameObject* dornvale = Kit::Placed("Dornvale", CanvasRect(), {-200, 100}, {300, 100});
        dornvalePanel = dornvale->AddComponent<DornvaleEmotionPanel>();
        dornvalePanel->Input = input;
        // Character 4 of each name is its digit, so "(emo1)_button" is placed at -60 and "(emo2)"
        // at 60. The first name has an underscore and the second has none, which covers both ways
        // this picker reads a name.
        for (const char* name : {"(emo1)_button", "(emo2)"})
            dornvalePanel->Emotions.emplace_back(Kit::Button(name, dornvale->GetTransform(), {name[4] == '1' ? -60.0f : 60.0f, 0}, {80, 80}));
        (void)dornvalePanel->ClickEmoticonHandler.Add(
            [this](const void*, const DornvaleEmotionPanel::EmoticonClickEventArgs& e) { symbols.push_back(e.Symbol); });

        Engine::GameObject* fixed = Kit::Placed("Static", CanvasRect(), {200, 100}, {300, 100});
        staticPanel = fixed->AddComponent<StaticEmoticonPanel>();
        staticPanel->Input = input;
        staticPanel->Emotions.emplace_back(Kit::Button("(emo3)_big", fixed->GetTransform(), {0, 0}, {80, 80}));

        Engine::GameObject* listObject = Kit::Placed("List", CanvasRect(), {0, -100}, {400, 100});
        // The object stays inactive while the list gets its settings, parent and button prefab, so
        // that it first becomes active with all of them in place. Activating it earlier would
        // start it without its configuration.
        listObject->SetActive(false);
        list = listObject->AddComponent<EmoticonList>();
        auto settings = std::make_shared<EmoticonSettings>();
        // The capture turns the code into a std::string of the lambda's own, so the prefab can
        // build "(emo4)_picture" from it whenever it is instantiated later.
        for (const char* code : {"(emo4)", "(emo5)"})
            settings->emoticon.push_back({code, Engine::Prefab(code, [code = std::string(code)](Engine::Transform* parent) {
                                              return Kit::Button(code + "_picture", parent, {0, 0}, {60, 60})->GetGameObject();
                                          })});
        list->_settings = settings;
        list->_listParent = listObject->GetTransform();
        listObject->AddComponent<Engine::Gui::HorizontalLayoutGroup>()->SetSpacing(20);
        list->_baseEmoticonButton = Engine::Prefab("EmoticonButton", [](Engine::Transform* parent) {
            Engine::GameObject* object = Kit::Placed("EmoticonButton", parent, {0, 0}, {60, 60});
            object->AddComponent<EmoticonButton>();
            return object;
        });
        listObject->SetActive(true);
        (void)list->SelectEmoticonHandler.Add([this](const void*, const std::string& code) { listed.push_back(code); });
        // Buttons take clicks from half a second on.
        Run(0.6);
    }
    // Waits out the half second during which a button ignores clicks, so taps can follow one
    // another. A failed assertion leaves this helper but not the calling test, which goes on
    // marked as failed.
    void Tap(Engine::GameObject* button) {
        ASSERT_TRUE(ui.Tap(*button));
        Run(0.6);
    }

    Engine::Gui::InputField* input = nullptr;
    DornvaleEmotionPanel* dornvalePanel = nullptr;
    StaticEmoticonPanel* staticPanel = nullptr;
    EmoticonList* list = nullptr;
    // The first vector holds what the Dornvale picker's event reports, the second what the list's
    // event reports.
    std::vector<std::string> symbols;
    std::vector<std::string> listed;
};

TEST_F(EmoticonPickersTest, EachTapAppendsASpaceAndTheCodeItsPickerReadsFromTheButton) {
    Tap(dornvalePanel->Emotions[0]->GetGameObject());
    EXPECT_EQ(input->Text(), " (emo1)") << "the name up to its first underscore";
    Tap(dornvalePanel->Emotions[1]->GetGameObject());
    EXPECT_EQ(input->Text(), " (emo1) (emo2)") << "a name without one whole";
    // The event carries the bare code; the leading space exists in the input field alone.
    EXPECT_THAT(symbols, testing::ElementsAre("(emo1)", "(emo2)"));
    EXPECT_TRUE(dornvalePanel->GetGameObject()->ActiveSelf()) << "without a close button the picker stays open";

    Tap(staticPanel->Emotions[0]->GetGameObject());
    EXPECT_EQ(input->Text(), " (emo1) (emo2) (emo3)_big") << "this picker takes the whole name";
}

TEST_F(EmoticonPickersTest, TheListTellsTheConfiguredCodeOncePerTapAndTouchesNothingElse) {
    const auto buttons = list->GetComponentsInChildren<EmoticonButton>();
    ASSERT_EQ(buttons.size(), 2u);
    // Tapped in reverse order, so the expected sequence shows that each button reports its own
    // code and not the order of the taps.
    Tap(buttons[1]->_button->GetGameObject());
    Tap(buttons[0]->_button->GetGameObject());
    EXPECT_THAT(listed, testing::ElementsAre("(emo5)", "(emo4)"));
    EXPECT_EQ(input->Text(), "");
}

} // namespace
