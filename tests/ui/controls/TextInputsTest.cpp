/*
 * Tests text fields: how one reports being edited, where its default text goes, how a multi-line
 * one grows, and how its caret is placed. A shared builder makes each field with its text area,
 * and the tests add helper components where needed. Typing, ending an edit and tapping go through
 * the UI driver. The editing flag is read after a frame has run, while heights and the caret are
 * read at once.
 */
#include "ui/controls/EnhancedInput.h"
#include "ui/popup/PopupManager.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using namespace Com::Ombrix::View;

// Has no field of its own; each test builds what it needs, since they differ in field type and
// placeholder.
class TextInputsTest : public Testing::UiScene {
protected:
    // A field with a text area holding its text and, when asked, a "Placeholder" child.
    template <class TField = EnhancedInput> TField* Field(bool withPlaceholder = true) {
        // Filled in by the builder lambda, which captures it by reference, so it is valid once
        // Instantiate has returned.
        TField* made = nullptr;
        Engine::Object::Instantiate(Engine::Prefab("Field", [&](Engine::Transform* parent) {
            // The 400 by 40 size is the start size that the resizing test expects to get back.
            Engine::GameObject* object = ImageBox("Field", parent, {100, 400}, {400, 40});
            Engine::GameObject* area = Box("Area", object->GetTransform(), {10, 5}, {380, 30});
            auto* text = Box("Text", area->GetTransform(), {0, 0}, {380, 30})->AddComponent<Engine::Gui::Text>();
            made = object->AddComponent<TField>();
            made->SetTextComponent(text);
            if (withPlaceholder) {
                auto* placeholder = Box("Placeholder", object->GetTransform(), {0, 0}, {380, 30});
                made->SetPlaceholder(placeholder->AddComponent<Engine::Gui::Text>());
            }
            return object;
        }), CanvasRect());
        return made;
    }
};

TEST_F(TextInputsTest, AnInputKeepsTheKeyboardLineAndTellsWhileItIsEdited) {
    EnhancedInput* field = Field();
    field->SetShouldHideMobileInput(true);
    loop.RunFrames(1);
    // The request to hide the keyboard line does not stick: after a frame the property reads
    // false.
    EXPECT_FALSE(field->ShouldHideMobileInput());
    EXPECT_FALSE(field->IsSelected());

    ASSERT_TRUE(ui.Type(*field->GetGameObject(), "abc"));
    loop.RunFrames(1);
    EXPECT_TRUE(field->IsSelected());
    ASSERT_TRUE(ui.EndEdit(*field->GetGameObject()));
    loop.RunFrames(1);
    EXPECT_FALSE(field->IsSelected());

    // Disabled while edited, and enabled again: not being edited.
    ui.Type(*field->GetGameObject(), "d");
    loop.RunFrames(1);
    ASSERT_TRUE(field->IsSelected());
    field->SetEnabled(false);
    // No frame is run in between: disabling drops the flag at once, without an end of edit from
    // the driver.
    EXPECT_FALSE(field->IsSelected());
    field->SetEnabled(true);
    loop.RunFrames(1);
    EXPECT_FALSE(field->IsSelected());
    // "d" was added to the earlier "abc", and disabling the field in the middle of the edit did
    // not take it back.
    EXPECT_EQ(field->Text(), "abcd");
}

TEST_F(TextInputsTest, TheDefaultTextGoesToThePlaceholderChildWhenThereIsOne) {
    for (const bool withPlaceholder : {true, false}) {
        EnhancedInput* field = Field(withPlaceholder);
        field->SetDefaultText("NAME_HINT");
        // Looks at visible texts rather than at a property, so without a placeholder child the
        // default text must not turn up anywhere in the field.
        const auto shown = Testing::UiDriver::VisibleTexts(*field->GetGameObject());
        if (withPlaceholder) EXPECT_THAT(shown, testing::Contains("NAME_HINT"));
        else EXPECT_THAT(shown, testing::Not(testing::Contains("NAME_HINT")));
        // Both fields are built at the same place, so the first is removed before the second is
        // made.
        Engine::Object::DestroyImmediate(field->GetGameObject());
    }
}

TEST_F(TextInputsTest, AResizingInputGrowsWithItsLinesAtThePopupScaleAndNeverShrinksBelowItsStart) {
    // A popup canvas twice as high as the screen: two canvas units per pixel upwards.
    Engine::GameObject* popups = Engine::GameObject::Create<Engine::Gui::RectTransform>("Popups");
    RectOf(popups)->SetSizeDelta({800, 1200});
    popups->AddComponent<PopupManager>();
    // The expected heights below contain this factor of 2, so the test stops here if the scale
    // differs.
    ASSERT_FLOAT_EQ(PopupManager::Instance()->Scale().y, 2);
    Engine::Gui::InputField* field = Field<Engine::Gui::InputField>(false);
    field->SetLineType(Engine::Gui::InputField::LineType::MultiLineNewline);
    auto* resize = field->GetGameObject()->AddComponent<AutoResizeInput>();
    resize->Input = field;
    loop.RunFrames(1);
    auto* rect = RectOf(field->GetGameObject());

    struct Case {
        std::string text;
        float height;
    };
    // A line of the 14-unit font is 17.5 units high.
    const std::vector<Case> cases{
        {"one", 40},
        {"1\n2\n3\n4\n5", 5 * 17.5f * 2},
        {"1\n2", 2 * 17.5f * 2},
        {"", 40},
    };
    for (const Case& c : cases) {
        field->SetText(c.text);
        // Read without running a frame: the height follows the text inside SetText.
        EXPECT_FLOAT_EQ(rect->Height(), c.height) << c.text;
        EXPECT_FLOAT_EQ(rect->Width(), 400);
    }
}

TEST_F(TextInputsTest, TheCaretIsLaidOverTheTextAreaWhenTheFieldIsSelected) {
    EnhancedInput* field = Field();
    auto* arrange = field->GetGameObject()->AddComponent<TextCaretArrange>();
    arrange->_textRect = RectOf(Testing::UiDriver::Find(*field->GetGameObject(), "Area"));
    arrange->_text = field;
    loop.RunFrames(1);
    ASSERT_NE(field->Caret(), nullptr);
    Engine::Gui::RectTransform* caret = field->Caret()->GetRectTransform();
    // Gives the caret a size unlike the text area's 380 by 30, so the match below can come only
    // from the selection.
    caret->SetSizeDelta({1, 1});

    ASSERT_TRUE(ui.Tap(*field->GetGameObject()));
    EXPECT_EQ(caret->LocalPosition(), arrange->_textRect->LocalPosition());
    EXPECT_EQ(caret->SizeDelta(), arrange->_textRect->SizeDelta());
}

} // namespace
