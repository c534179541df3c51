/*
 * Checks the driver that lets tests work a user interface as a player would: it finds objects,
 * taps, drags, types, presses keys and reads what is shown. The fixture builds a popup with one
 * recorded button and installs a text reader for its own label type. Most tests call the driver
 * and then look at both its return value and the effect on the log, the field or the watcher. The
 * text reader is static state shared between tests, so the fixture puts the default back when it
 * ends.
 */
#include "tests/platform/gui/GuiScene.h"
#include "tests/platform/gui/Recorder.h"
#include "tests/support/ui/UiDriver.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Gui::CanvasGroup;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A stand-in for a text: what the reader installed below reports.
class Label : public Engine::Behaviour {
public:
    std::string text;
};

class BackKeyWatcher : public Engine::Behaviour {
public:
    int presses = 0;

protected:
    // Counts the frames that see the key go down, so a press that lasted over several frames as
    // new would show up as more than one.
    void Update() override { presses += Engine::Input::GetKeyDown(Engine::KeyCode::Escape) ? 1 : 0; }
};

// The popup starts at (100, 100) and the button at (50, 50) inside it, so the button covers (150,
// 150) to (250, 190) with its centre at (200, 170).
class UiDriverTest : public GuiScene {
protected:
    UiDriverTest() : ui(loop) {
        popup = Box("Popup", canvasObject->GetTransform(), {100, 100}, {400, 300});
        button = ImageBox("Ok", popup->GetTransform(), {50, 50}, {100, 40});
        button->AddComponent<PressRecorder>()->log = &log;
        UiDriver::SetTextReader([](const GameObject& o) -> std::optional<std::string> {
            // An object without a label gives no value, which differs from a label whose text is
            // empty.
            const auto* label = o.GetComponent<Label>();
            return label ? std::optional(label->text) : std::nullopt;
        });
    }
    // The reader outlives this object, and left in place it would hide real texts from later
    // tests.
    ~UiDriverTest() override { UiDriver::SetTextReader(nullptr); }

    UiDriver ui;
    std::vector<std::string> log;
    GameObject* popup;
    GameObject* button;
};

TEST_F(UiDriverTest, FindsByPathOrNameAndTapsAtTheCentre) {
    EXPECT_EQ(UiDriver::Find("Canvas/Popup/Ok"), button);
    EXPECT_EQ(UiDriver::Find(*canvasObject, "Ok"), button);
    EXPECT_EQ(UiDriver::ScreenCenterOf(*button), Vector2(200, 170));
    EXPECT_TRUE(ui.Tap("Canvas/Popup/Ok"));
    EXPECT_THAT(log, Contains("Ok click"));
    // An unknown path is reported as false, not as an error that ends the test.
    EXPECT_FALSE(ui.Tap("Canvas/Popup/Missing"));
}

TEST_F(UiDriverTest, AButtonThatIsCoveredBlockedOrNotInteractableCannotBeTapped) {
    // Created after the popup under the same canvas, so it lies over the button and takes the
    // pointer first.
    auto* cover = ImageBox("Cover", canvasObject->GetTransform(), {0, 0}, {800, 600});
    EXPECT_FALSE(ui.Tap(*button));
    cover->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_TRUE(ui.Tap(*button));
    log.clear();

    // The tap still lands: controls check their own interactable state.
    popup->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The result is false although the recorder gets the events, which is why the log is cleared
    // again before the next check.
    EXPECT_FALSE(ui.Tap(*button));
    popup->GetComponent<CanvasGroup>()->SetInteractable(true);
    log.clear();

    // Here the pointer passes through the popup and its children, so unlike the case above the
    // button hears nothing.
    popup->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_FALSE(ui.Tap(*button));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(UiDriverTest, DragsFromTheCentreAndPressesBack) {
    auto* list = ImageBox("List", popup->GetTransform(), {200, 0}, {200, 300});
    auto* recorder = list->AddComponent<DragRecorder>();
    recorder->log = &log;
    EXPECT_TRUE(ui.Drag(*list, {0, 100}, 4));
    EXPECT_THAT(log, Contains("List end-drag"));
    // The list covers (300, 100) to (500, 400), so its centre is (400, 250), and the drag ends 100
    // above it.
    EXPECT_EQ(recorder->last.position, Vector2(400, 350));

    auto* watcher = GameObject::Create("Watcher")->AddComponent<BackKeyWatcher>();
    ui.PressBack();
    EXPECT_EQ(watcher->presses, 1);
}

TEST_F(UiDriverTest, TypesIntoTheFieldItTapsAndEndsTheEdit) {
    auto* object = ImageBox("Name", popup->GetTransform(), {200, 200}, {150, 40});
    auto* field = object->AddComponent<Engine::Gui::InputField>();
    field->SetTextComponent(Box("Text", object->GetTransform(), {0, 0}, {150, 40})->AddComponent<Engine::Gui::Text>());
    std::vector<std::string> ended;
    const auto token = field->OnEndEdit().Add(
        [&ended](const void*, const Engine::Gui::ValueArgs<std::string>& args) { ended.push_back(args.value); });

    // Ending an edit does not tap the field first, so it fails until something has given the field
    // the focus.
    EXPECT_FALSE(ui.EndEdit("Canvas/Popup/Name")) << "not focused yet";
    EXPECT_TRUE(ui.Type("Canvas/Popup/Name", "Bob"));
    // Typing again into the focused field adds to its text, and the tap that comes with it does
    // not count as the end of the edit.
    EXPECT_TRUE(ui.Type(*object, " Lee"));
    EXPECT_EQ(field->Text(), "Bob Lee");
    EXPECT_THAT(ended, IsEmpty());
    EXPECT_TRUE(ui.EndEdit(*object));
    EXPECT_THAT(ended, ElementsAre("Bob Lee"));
    EXPECT_FALSE(field->IsFocused());

    EXPECT_TRUE(ui.Type(*object, "!\n"));  // a line break submits a single-line field
    EXPECT_THAT(ended, ElementsAre("Bob Lee", "Bob Lee!"));

    ImageBox("Cover", canvasObject->GetTransform(), {0, 0}, {800, 600});
    EXPECT_FALSE(ui.Type(*object, "x")) << "the tap lands on the cover";
    EXPECT_EQ(field->Text(), "Bob Lee!");
    // The button is under the cover too, and has no field to type into in any case.
    EXPECT_FALSE(ui.Type(*button, "x")) << "no field there";
    EXPECT_FALSE(ui.Type("Canvas/Popup/Missing", "x"));
    // The callback refers to a local vector that is gone before the fixture takes the scene down.
    field->OnEndEdit().Remove(token);
}

TEST_F(UiDriverTest, EditingKeysActOnTheFocusedFieldAtItsCaret) {
    using Engine::KeyCode;
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    struct Case {
        std::string text;
        // Carets count UTF-16 units while the strings hold UTF-8 bytes. The accented letter is two
        // bytes but one unit, so a caret of 2 stands after it. The emoji is four bytes and two
        // units, so in "a", emoji, "b" the caret after it is 3, and Backspace there brings it to
        // 1.
        int caret;
        KeyCode key;
        std::string expectedText;
        int expectedCaret;
        // False where the key has nothing to act on, such as Backspace at the start or an arrow at
        // the end.
        bool handled;
    };
    const Case cases[] = {
        {"abc", 3, KeyCode::Backspace, "ab", 2, true},
        {"abc", 1, KeyCode::Backspace, "bc", 0, true},
        {"abc", 0, KeyCode::Backspace, "abc", 0, false},
        {"abc", 1, KeyCode::Delete, "ac", 1, true},
        {"abc", 3, KeyCode::Delete, "abc", 3, false},
        {"abc", 2, KeyCode::LeftArrow, "abc", 1, true},
        {"abc", 0, KeyCode::LeftArrow, "abc", 0, false},
        {"abc", 1, KeyCode::RightArrow, "abc", 2, true},
        {"abc", 3, KeyCode::RightArrow, "abc", 3, false},
        {"abc", 2, KeyCode::Home, "abc", 0, true},
        {"abc", 1, KeyCode::End, "abc", 3, true},
        // Whole characters, never a part of one.
        {"n\xC3\xA9", 2, KeyCode::Backspace, "n", 1, true},
        {"a" + emoji + "b", 3, KeyCode::Backspace, "ab", 1, true},
        {"a" + emoji + "b", 1, KeyCode::Delete, "ab", 1, true},
        {"a" + emoji + "b", 3, KeyCode::LeftArrow, "a" + emoji + "b", 1, true},
        {"a" + emoji + "b", 1, KeyCode::RightArrow, "a" + emoji + "b", 3, true},
        {"a" + emoji + "b", 2, KeyCode::Delete, "ab", 1, true},  // a caret inside the emoji stands before it
    };
    auto* object = ImageBox("Name", popup->GetTransform(), {200, 200}, {150, 40});
    auto* field = object->AddComponent<Engine::Gui::InputField>();
    GameObject* textObject = Box("Text", object->GetTransform(), {0, 0}, {150, 40});
    Engine::Gui::TextGraphic* shown = textObject->AddComponent<Engine::Gui::Text>();
    field->SetTextComponent(shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.caret));
        field->SetText(c.text);
        // Typing nothing just taps the field to focus it, as the key goes to the focused field.
        // The caret is set afterwards, so the tap has no say in where it stands.
        ASSERT_TRUE(ui.Type(*object, ""));
        field->SetCaretPosition(c.caret);
        EXPECT_EQ(ui.PressKey(c.key), c.handled);
        EXPECT_EQ(field->Text(), c.expectedText);
        // The text component has to follow the field on each edit, not just the stored string.
        EXPECT_EQ(shown->Text(), c.expectedText);
        EXPECT_EQ(field->CaretPosition(), c.expectedCaret);
    }

    // What is typed next goes in at the caret.
    field->SetText("ac");
    ASSERT_TRUE(ui.Type(*object, ""));
    EXPECT_TRUE(ui.PressKey(KeyCode::LeftArrow));
    // Goes straight to the field without another tap, so the caret stays at 1, where the arrow key
    // put it.
    field->Type("b");
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(field->CaretPosition(), 2);

    field->SetReadOnly(true);
    // The caret is at 2, so there is a character to delete and only the read-only state stops it.
    EXPECT_FALSE(ui.PressKey(KeyCode::Backspace));
    EXPECT_TRUE(ui.PressKey(KeyCode::Home)) << "a read-only field still moves its caret";
    EXPECT_EQ(field->Text(), "abc");
    field->SetReadOnly(false);

    ASSERT_TRUE(ui.EndEdit(*object));
    // The caret was last at 0, so End would have moved it had the field kept the focus.
    EXPECT_FALSE(ui.PressKey(KeyCode::End)) << "no field has the focus";
    EXPECT_FALSE(ui.PressKey(KeyCode::Backspace));
    EXPECT_EQ(field->Text(), "abc");
}

TEST_F(UiDriverTest, ReadsTheTextsAndImagesThatAreShown) {
    auto label = [this](const std::string& name, const std::string& text) {
        auto* object = Box(name, popup->GetTransform(), {0, 0}, {10, 10});
        object->AddComponent<Label>()->text = text;
        return object;
    };
    label("Title", "Welcome");
    label("Hidden", "secret")->SetActive(false);
    auto* faded = label("Faded", "faded");
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    label("Body", "Hello");

    // Texts come in the order of the children, without the inactive one and the one faded to an
    // alpha of zero.
    EXPECT_THAT(UiDriver::VisibleTexts(*popup), ElementsAre("Welcome", "Hello"));
    EXPECT_FALSE(UiDriver::IsShown(*faded));
    EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(*popup, "Title")), "Welcome");

    Engine::Gui::SpriteCatalog icons("Icons");
    button->GetComponent<Engine::Gui::Image>()->SetSprite(icons.Add("ok_icon", {10, 10}));
    EXPECT_EQ(UiDriver::SpriteOf(*button), "ok_icon");
    EXPECT_EQ(UiDriver::SpriteOf(*popup), "");
}

TEST_F(UiDriverTest, ReadsTheTextRenderersTextsByDefault) {
    // Removes the fixture's reader, so the label below no longer counts as a text and the real
    // text component does.
    UiDriver::SetTextReader(nullptr);
    Box("Title", popup->GetTransform(), {0, 0}, {200, 40})->AddComponent<Engine::Gui::Text>()->SetText("Welcome");
    Box("Plain", popup->GetTransform(), {0, 0}, {200, 40})->AddComponent<Label>()->text = "not a text";
    EXPECT_THAT(UiDriver::VisibleTexts(*popup), ElementsAre("Welcome"));
}

} // namespace
} // namespace Testing
