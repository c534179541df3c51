/*
 * Drives one InputField with simulated taps and typed strings, then compares the text it stores,
 * the text it draws, its caret, its focus and the events it raised. The fixture wires the field to
 * a text and a placeholder and records change and end-of-edit values in two vectors, whose
 * contents therefore show the order and the number of notifications. Typing reaches the field only
 * while it has the focus, so tests tap it before calling Type.
 */
#include "platform/engine/Input.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/Text.h"
#include "tests/platform/gui/controls/ControlsScene.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::TouchScreenKeyboard;
using Engine::Vector2;
using Engine::Gui::InputField;
using Engine::Gui::ValueArgs;
using Content = Engine::Gui::InputField::ContentType;

// A 300 x 60 field at (100, 100) with its text and placeholder in a text area.
class InputFieldTest : public Testing::ControlsScene {
protected:
    InputFieldTest() {
        object = ImageBox("Field", CanvasRect(), {100, 100}, {300, 60});
        area = Box("Text Area", object->GetTransform(), {10, 10}, {280, 40});
        text = Box("Text", area->GetTransform(), {0, 0}, {280, 40})->AddComponent<Engine::Gui::Text>();
        placeholder = Box("Placeholder", area->GetTransform(), {0, 0}, {280, 40})->AddComponent<Engine::Gui::Text>();
        field = object->AddComponent<InputField>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        // The handlers are added after the wiring, so nothing raised during the set-up would show
        // in the vectors.
        changedToken =
            field->OnValueChanged().Add([this](const void*, const ValueArgs<std::string>& a) { changed.push_back(a.value); });
        endToken = field->OnEndEdit().Add([this](const void*, const ValueArgs<std::string>& a) { ended.push_back(a.value); });
    }
    // Both handlers capture this. The vectors they write to are destroyed before the base class
    // destructor runs, so an event raised while the scene is torn down must no longer find them.
    ~InputFieldTest() override {
        field->OnValueChanged().Remove(changedToken);
        field->OnEndEdit().Remove(endToken);
    }

    // The centre of the field, which spans x 100 to 400 and y 100 to 160. Elsewhere lies well
    // outside it.
    static constexpr Vector2 OnField{250, 130};
    static constexpr Vector2 Elsewhere{600, 500};

    Engine::GameObject* object = nullptr;
    Engine::GameObject* area = nullptr;
    Engine::Gui::TextGraphic* text = nullptr;  // read through the base: Text::Text names the constructor
    Engine::Gui::TextGraphic* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changed, ended;
    Base::EventToken changedToken, endToken;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldAndAsksForTheKeyboard) {
    int selected = 0;
    const auto token = field->OnSelectEvent().Add([&selected](const void*, const ValueArgs<std::string>&) { ++selected; });
    // The tap on a non-interactable field comes first, so the count of 1 further down also proves
    // that it raised no select event.
    field->SetInteractable(false);
    Tap(OnField);
    EXPECT_FALSE(field->IsFocused());

    field->SetInteractable(true);
    Tap(OnField);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(TouchScreenKeyboard::Visible());
    EXPECT_EQ(selected, 1);
    // The caret lies under the text, in its area, and shows while the field has the focus.
    ASSERT_NE(field->Caret(), nullptr);
    EXPECT_EQ(field->Caret()->GetTransform()->Parent(), area->GetTransform());
    EXPECT_EQ(field->Caret()->GetTransform()->GetSiblingIndex(), 0u);
    EXPECT_TRUE(field->Caret()->Enabled());
    // Focus alone does not hide the placeholder; it goes once there is text to show.
    EXPECT_TRUE(placeholder->Enabled());

    field->Type("hi");
    EXPECT_EQ(text->Text(), "hi");
    EXPECT_FALSE(placeholder->Enabled());
    field->OnSelectEvent().Remove(token);
}

TEST_F(InputFieldTest, TypedTextIsFilteredByTheContentType) {
    struct Case {
        Content type;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // In "-12-3a4" the second minus and the letter are dropped. In "a..b@@c" a dot right after a
    // dot and the second @ are dropped. A name gets a capital at the start and after a space,
    // lower case elsewhere and no second space in a row, so the n after the apostrophe stays
    // small.
    const Case cases[] = {
        {Content::Standard, "h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9llo w\xC3\xB6rld"},
        {Content::IntegerNumber, "-12-3a4", "-1234", "-1234"},
        {Content::DecimalNumber, "-1.2.3,4", "-1.234", "-1.234"},
        {Content::Alphanumeric, "a b_c9\xC3\xA9", "abc9", "abc9"},
        {Content::EmailAddress, "a..b@@c", "a.b@c", "a.b@c"},
        {Content::Name, "jOHN  o'neil", "John O'neil", "John O'neil"},
        {Content::Password, "abc", "abc", "***"},
        {Content::Pin, "12a3", "123", "***"},
    };
    // One tap serves every case, since setting the text or the content type leaves the focus where
    // it is.
    Tap(OnField);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        field->SetContentType(c.type);
        field->Type(c.typed);
        EXPECT_EQ(field->Text(), c.text);
        // The text component holds what is drawn: a password or pin appears as one asterisk per
        // character, while the field's own text stays readable to code.
        EXPECT_EQ(text->Text(), c.shown);
    }
}

TEST_F(InputFieldTest, TheCharacterLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    field->SetCharacterLimit(3);
    Tap(OnField);
    // "ab" uses two of the three units, so the emoji, which needs two, is dropped whole. The later
    // "c" still fits the free unit, and "d" finds none left.
    field->Type("ab" + emoji);
    field->Type("c");
    field->Type("d");
    EXPECT_EQ(field->Text(), "abc");
    // Two emoji make four units. The second would pass the limit of three, so one remains and a
    // unit stays unused.
    field->SetText(emoji + emoji);
    EXPECT_EQ(field->Text(), emoji);
    // The rejected "d" left the text as it was and so raised no change.
    EXPECT_EQ(changed, (std::vector<std::string>{"ab", "abc", emoji}));
}

TEST_F(InputFieldTest, TextTypedAtTheCaretIsFilteredAgainstTheWholeText) {
    struct Case {
        Content type;
        int limit;
        const char* text;
        int caret;
        const char* typed;
        const char* expected;
        int expectedCaret;
    };
    // The caret moves only past what was accepted. With "@x" typed into "a@b" at 1, the @ is
    // refused because one already follows the caret, and x lands at 1, leaving the caret at 2.
    // With a limit of 4, "abc" has room for the x of "xy" but not for the y.
    const Case cases[] = {
        {Content::Standard, 0, "ad", 1, "bc", "abcd", 3},
        {Content::IntegerNumber, 0, "12", 0, "-", "-12", 1},
        {Content::IntegerNumber, 0, "12", 1, "-", "12", 1},         // a minus leads or nothing
        {Content::IntegerNumber, 0, "-12", 0, "-", "-12", 0},       // and only once
        {Content::DecimalNumber, 0, "1.5", 1, "2.", "12.5", 2},     // one decimal point in the whole text
        {Content::EmailAddress, 0, "a@b", 1, "@x", "ax@b", 2},
        {Content::Standard, 3, "abc", 1, "x", "abc", 1},            // the limit counts what follows the caret
        {Content::Standard, 4, "abc", 1, "xy", "axbc", 2},
    };
    Tap(OnField);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
        // The type and limit go in before the text, because SetText filters too: "a@b" set under
        // the preceding decimal rule would lose its letters. The caret comes last, as it is a
        // position in the new text.
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.text);
        field->SetCaretPosition(c.caret);
        field->Type(c.typed);
        EXPECT_EQ(field->Text(), c.expected);
        EXPECT_EQ(field->CaretPosition(), c.expectedCaret);
    }
}

TEST_F(InputFieldTest, TextSetByCodeIsFilteredAndOnlyTheFocusedFieldTakesTyping) {
    field->SetContentType(Content::IntegerNumber);
    field->SetText("4x2");
    field->SetTextWithoutNotify("7");
    field->Type("9");  // not focused
    EXPECT_EQ(field->Text(), "7");
    EXPECT_EQ(text->Text(), "7");
    // Only SetText reported, and with the filtered value: "4x2" became "42". The silent set and
    // the ignored typing added nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"42"}));
}

TEST_F(InputFieldTest, EditingEndsOnSubmitALineBreakAPressElsewhereOrDisabling) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    // What follows the line break is thrown away: "\nthere" ends the edit with "hi", not
    // "hithere".
    const std::vector<Case> cases{
        {"submit", [this] { field->Submit(); }},
        {"line break", [this] { field->Type("\nthere"); }},
        {"press elsewhere", [this] { Tap(Elsewhere); }},
        {"disabled", [this] { object->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case leaves the object inactive; a case placed after it would need this to be
        // able to tap the field.
        object->SetActive(true);
        field->SetText("");
        ended.clear();
        Tap(OnField);
        field->Type("hi");
        c.end();
        EXPECT_FALSE(field->IsFocused());
        EXPECT_FALSE(TouchScreenKeyboard::Visible());
        // A single entry also shows that each way of ending reports once, not once for the lost
        // focus and again for its cause.
        EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
    }
}

TEST_F(InputFieldTest, AMultiLineFieldTakesLineBreaks) {
    // The same "\n" that ends editing in a field of the default line type is kept as text here.
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Tap(OnField);
    field->Type("a\nb");
    EXPECT_EQ(field->Text(), "a\nb");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ended.empty());
}

} // namespace
