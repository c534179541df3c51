/*
 * Exercises the message popup from the outside: a test hands a data table to the popup manager,
 * lets the scene run, and reads labels, buttons and the active state back through the UI driver.
 * The fixture builds one real popup per test, and the reading helpers find it by object name.
 * Actions put into the data write a name into a shared list, which shows what ran and in what
 * order. Some tests open the same popup twice, because what an earlier opening left behind is part
 * of what they check.
 */
#include "tests/ui/popup/PopupScene.h"

#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "screens/lobby/popup/MessagePopup.h"

#include "platform/base/Table.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::MessagePopup;
using Action = std::function<void()>;

class MessagePopupTest : public PopupScene {
protected:
    MessagePopupTest() {
        Translate({{"MESSAGE_POPUP_GAME_MESSAGE_TITLE", "Message"}});
        popup = Com::Ombrix::View::Popup::Prefabs::BuildMessagePopup(popupCanvas->GetTransform())
                    ->GetComponent<MessagePopup>();
        popup->HasSound = false;
        Begin();
    }

    // The table is taken by value and moved on, so a named table has to be moved in or is copied.
    // The run afterwards lets the popup take in its data before a test reads it.
    void Open(Base::Table data) {
        Popups().ShowPopup(PopupName::Message, std::move(data));
        Run(1);
    }
    // The name is copied into the action but the fixture is captured by pointer, so the action may
    // run only while the test is alive.
    Action Note(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }
    // A label that is missing, hidden or without text gives an empty string, so expecting a
    // non-empty text also proves that the label is shown. The popup object itself must exist.
    static std::string TextAt(const char* path) {
        Engine::GameObject* label = UiDriver::Find(*UiDriver::Find("MessagePopup"), path);
        return label && UiDriver::IsShown(*label) ? UiDriver::TextOf(*label).value_or("") : "";
    }
    static bool ShownAt(const char* path) {
        Engine::GameObject* object = UiDriver::Find(*UiDriver::Find("MessagePopup"), path);
        return object && UiDriver::IsShown(*object);
    }

    MessagePopup* popup = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MessagePopupTest, AContentOnlyMessageHasTheGameTitleALoneOkAndClosesWithBack) {
    Open(Base::Table{{"content", std::string("Hello")}});
    EXPECT_EQ(TextAt("Content/Title"), "Message");
    EXPECT_EQ(TextAt("Content/Message"), "Hello");
    EXPECT_TRUE(ShownAt("Content/OkButton"));
    EXPECT_FALSE(ShownAt("Content/CancelButton"));
    Popups().HidePopupBackKey();
    Run(1);
    EXPECT_FALSE(Popups().IsActive(PopupName::Message));
}

// The service-error message and every confirmation answer with captioned buttons, in the player's
// language and again after a change of it.
TEST_F(MessagePopupTest, ItsAnswersAreCaptionedInThePlayersLanguage) {
    // The variable gets the OK caption as its value because that differs between the two calls, so
    // the second call is a real change too.
    const auto speak = [this](const char* ok, const char* cancel) {
        Translate({{"MESSAGE_POPUP_OK", ok}, {"CANCEL", cancel}});
        // Any change of what the texts say re-texts the captions shown.
        language->SetLocalizeVariable("retext", ok);
    };
    speak("OK", "Cancel");
    Open(Base::Table{{"content", std::string("Leave the table?")}, {"isConfirm", true}});
    EXPECT_EQ(TextAt("Content/OkButton/Label"), "OK");
    EXPECT_EQ(TextAt("Content/CancelButton/Label"), "Cancel");

    // The popup is not opened again here: the captions already on screen have to change.
    speak("D'accord", "Annuler");
    EXPECT_EQ(TextAt("Content/OkButton/Label"), "D'accord");
    EXPECT_EQ(TextAt("Content/CancelButton/Label"), "Annuler");
}

TEST_F(MessagePopupTest, TheKeysSetTitleCancelBackKeyAndOkAndAMissingContentKeepsTheLastText) {
    // The title is a number on purpose, and 7 has to appear as the text "7".
    Open(Base::Table{{"title", 7}, {"content", std::string("First")}, {"isConfirm", false},
                     {"notSupportBack", true}, {"closeable", true}});
    EXPECT_EQ(TextAt("Content/Title"), "7");
    EXPECT_TRUE(ShownAt("Content/CancelButton")) << "only the presence of isConfirm counts";
    ui.Tap("OkButton");
    Run(1);
    EXPECT_TRUE(Popups().IsActive(PopupName::Message)) << "a closeable message's OK is disabled";
    Popups().HidePopupBackKey();
    Run(1);
    EXPECT_TRUE(Popups().IsActive(PopupName::Message)) << "the back key is refused";
    // This data refuses both OK and the back key, so the popup is closed through the manager.
    Popups().HidePopup(PopupName::Message);
    Run(1);

    // With no isConfirm key this time, the cancel button has to disappear again, while the message
    // text stays.
    Open(Base::Table{{"title", std::string("Second")}});
    EXPECT_EQ(TextAt("Content/Message"), "First");
    EXPECT_FALSE(ShownAt("Content/CancelButton"));
}

TEST_F(MessagePopupTest, EachWayOfClosingRunsItsActionsInOrder) {
    struct Case {
        const char* name;
        bool ok, cancel, hide;
        const char* press;  // a button, or "back"
        std::vector<std::string> expected;
    };
    // All rows set a hide action. The rows with an ok or cancel action expect that one alone, so a
    // button's own action replaces the hide action, while the back key runs the hide action even
    // when all three are set.
    const std::vector<Case> cases = {
        {"ok with its action", true, false, true, "OkButton", {"ok"}},
        {"ok without an action", false, false, true, "OkButton", {"hide"}},
        {"cancel with its action", false, true, true, "CancelButton", {"cancel"}},
        {"cancel without an action", false, false, true, "CancelButton", {"hide"}},
        {"the back key", true, true, true, "back", {"hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Base::Table data{{"content", std::string("Sure?")}, {"isConfirm", true}};
        if (c.ok) data.Set("handler", Note("ok"));
        if (c.cancel) data.Set("cancelHandler", Note("cancel"));
        if (c.hide) data.Set("actionOnHide", Note("hide"));
        Open(std::move(data));
        if (std::string(c.press) == "back") Popups().HidePopupBackKey();
        else ASSERT_TRUE(ui.Tap(c.press));
        Run(1);
        EXPECT_FALSE(Popups().IsActive(PopupName::Message));
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(MessagePopupTest, DataThatIsNoTableDropsTheOkAndHideActionsAndKeepsTheRest) {
    // This opening leaves a text and two actions in the popup. The string payload below must keep
    // the text but not the actions, or the OK press would record "ok" or "hide".
    Open(Base::Table{{"content", std::string("Kept")}, {"handler", Note("ok")}, {"actionOnHide", Note("hide")}});
    Popups().HidePopupBackKey();
    Run(1);
    EXPECT_EQ(calls, std::vector<std::string>{"hide"});
    calls.clear();
    Popups().ShowPopup(PopupName::Message, std::string("not a table"));
    Run(1);
    EXPECT_EQ(TextAt("Content/Message"), "Kept");
    ASSERT_TRUE(ui.Tap("OkButton"));
    Run(1);
    EXPECT_THAT(calls, testing::IsEmpty());
}

} // namespace
