/*
 * Opens the confirmation popup through the popup manager with different option tables, answers it
 * by button or back key, and checks texts, sprites and callbacks. The callbacks write into one
 * list, noting the answer and whether the popup was already inactive, so a single comparison
 * covers which ran, in what order and when.
 */
#include "tests/ui/popup/PopupScene.h"

#include "screens/lobby/popup/ConfirmationPopup.h"
#include "screens/lobby/popup/LobbyPopupPrefabs.h"

#include "platform/base/Table.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::ConfirmationPopup;
using Answer = std::function<void(bool)>;

class ConfirmationPopupTest : public PopupScene {
protected:
    ConfirmationPopupTest() {
        Translate({{"YES", "Yes"}, {"NO", "No"}, {"MESSAGE_POPUP_GAME_MESSAGE_TITLE", "Message"}});
        popup = Com::Ombrix::View::Popup::Prefabs::BuildConfirmationPopup(popupCanvas->GetTransform())
                    ->GetComponent<ConfirmationPopup>();
        popup->HasSound = false;
        Begin();
    }
    // The one second lets the opening finish before a button is tapped or a text is read.
    void Open(Base::Table data) {
        Popups().ShowPopup(PopupName::Confirmation, std::move(data));
        Run(1);
    }
    // With "answer", a yes given while the popup is active is noted as "answer yes", and a no
    // given later as "answer no after hiding". The callback refers to the fixture, so it must not
    // be called after the test ends.
    Answer Note(const std::string& what) {
        return [this, what](bool yes) {
            calls.push_back(what + (yes ? " yes" : " no") +
                            (Popups().IsActive(PopupName::Confirmation) ? "" : " after hiding"));
        };
    }
    // Shares its name with the opener above; without an argument it only asks.
    bool Open() { return Popups().IsActive(PopupName::Confirmation); }
    // A missing, hidden or textless label gives an empty string, so expecting "" means that
    // nothing is to be read there. The popup object itself must exist.
    static std::string TextAt(const char* path) {
        Engine::GameObject* label = UiDriver::Find(*UiDriver::Find("ConfirmationPopup"), path);
        return label && UiDriver::IsShown(*label) ? UiDriver::TextOf(*label).value_or("") : "";
    }

    ConfirmationPopup* popup = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ConfirmationPopupTest, AQuestionWithOnlyAMessageIgnoresTheBackKeyAndAnswersBothWays) {
    Open(Base::Table{{"message", std::string("Leave?")}, {"handler", Note("answer")}});
    EXPECT_EQ(TextAt("Content/Title"), "Message");
    EXPECT_EQ(TextAt("Content/Message"), "Leave?");
    EXPECT_EQ(TextAt("Content/YesButton/Label"), "Yes");
    EXPECT_EQ(TextAt("Content/NoButton/Label"), "No");
    // The table has no notSupportBack entry, and the popup then stays open on the back key.
    Popups().HidePopupBackKey();
    Run(1);
    EXPECT_TRUE(Open());
    ASSERT_TRUE(ui.Tap("YesButton"));
    Run(1);
    EXPECT_FALSE(Open());

    Open(Base::Table{{"message", std::string("Leave?")}, {"handler", Note("answer")}});
    ASSERT_TRUE(ui.Tap("NoButton"));
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"answer yes", "answer no after hiding"}));
}

TEST_F(ConfirmationPopupTest, TheHideActionRunsWithNoUnlessYesWasAnswered) {
    // The word "back" in press stands for the back key; other values name the button to tap.
    struct Case {
        const char* name;
        bool withHandler;
        const char* press;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"yes with a handler", true, "YesButton", {"answer yes"}},
        {"yes without a handler", false, "YesButton", {"hide no after hiding"}},
        {"no: the hide action first", true, "NoButton", {"hide no after hiding", "answer no after hiding"}},
        {"the back key when allowed", true, "back", {"hide no after hiding"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Base::Table data{{"actionOnHide", Note("hide")}, {"notSupportBack", false}};
        if (c.withHandler) data.Set("handler", Note("answer"));
        Open(std::move(data));
        if (std::string(c.press) == "back") Popups().HidePopupBackKey();
        else ASSERT_TRUE(ui.Tap(c.press));
        Run(1);
        EXPECT_FALSE(Open());
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(ConfirmationPopupTest, TheWarningBackgroundFollowsIsIngameAtEveryShowing) {
    const auto sprite = [](const char* button) {
        return UiDriver::SpriteOf(*UiDriver::Find(*UiDriver::Find("ConfirmationPopup"), button));
    };
    Open(Base::Table{{"isIngame", false}, {"enableNoButton", false}, {"yesText", std::string("Leave")}});
    EXPECT_EQ(sprite("YesButton"), "button_warning");
    EXPECT_EQ(TextAt("Content/YesButton/Label"), "Leave");
    EXPECT_EQ(TextAt("Content/NoButton/Label"), "") << "a lone yes button";
    ASSERT_TRUE(ui.Tap("YesButton"));
    Run(1);

    // Without isIngame the warning face moves to the no button, although the last showing had put
    // it on yes. The empty any is a present key with a null value.
    Open(Base::Table{{"noText", std::any()}});
    EXPECT_EQ(sprite("YesButton"), "button_normal");
    EXPECT_EQ(sprite("NoButton"), "button_warning");
    EXPECT_EQ(TextAt("Content/NoButton/Label"), "No") << "a null text falls back";

    // Drawn as faces of their colours under their captions, the warning one red.
    EXPECT_FALSE(ui.Screenshot("confirmation-popup").empty());
    // Samples 20 pixels in from the left edge at half height, beside the centred caption.
    const auto edge = [this](const char* button) {
        const auto box = UiDriver::ScreenRectOf(*UiDriver::Find(*UiDriver::Find("ConfirmationPopup"), button));
        return ui.PixelAt(static_cast<int>(box.x + 20), static_cast<int>(box.y + box.height / 2));
    };
    EXPECT_GT(edge("NoButton").r, edge("NoButton").b + 0.3f);
    EXPECT_GT(edge("YesButton").b, edge("YesButton").r + 0.3f);
}

} // namespace
