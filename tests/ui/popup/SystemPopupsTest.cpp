/*
 * Drives the two system popups through the manager of a popup scene, one telling of a lost
 * connection or maintenance, the other of a new client version. Each fixture hangs a hand-built
 * popup under the popup canvas, wires its labels and buttons, and then runs one frame so that the
 * manager registers it. The tests open and close popups by name and read label texts and button
 * states back. Sign-in results arrive as events on the shared messenger, so no server takes part.
 * Time moves only when a test runs the loop, which makes the retry countdown exact.
 */
#include "ui/popup/NewVersionPopup.h"
#include "ui/popup/NoConnectionPopup.h"

#include "core/bus/Messenger.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/popup/PopupScene.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

namespace Auth = Com::Ombrix::WebService::Auth;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::NewVersionPopup;
using Com::Ombrix::View::NoConnectionPopup;
using Com::Ombrix::View::NoConnectionPopupType;
using Com::Ombrix::View::PopupName;
using Engine::Gui::RichTextLabel;

// A popup object as the popup canvas holds one: the popup's single child holds its texts and buttons.
template <class T> T* MakePopup(Engine::Transform* canvas, const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, canvas);
    // The content child is made before the component is added, and the fixtures fetch it with
    // GetChild(0) to parent their labels and buttons. It has to stay the first child.
    Engine::GameObject::Create<Engine::Gui::RectTransform>("Content", object->GetTransform());
    auto* popup = object->AddComponent<T>();
    popup->HasSound = false;
    return popup;
}

RichTextLabel* Label(Engine::Transform* parent, const std::string& name) {
    return Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent)->AddComponent<RichTextLabel>();
}

EnhancedButton* Button(Engine::Transform* parent, const std::string& name) {
    return Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent)->AddComponent<EnhancedButton>();
}

class NoConnectionPopupTest : public Testing::PopupScene {
protected:
    // The base fixture has already built the canvas and its manager when this body runs. Fields
    // and translations are set first because Begin() runs the frame in which the manager registers
    // the popups it finds, so a popup made later would miss that registration.
    NoConnectionPopupTest() {
        popup = MakePopup<NoConnectionPopup>(popupCanvas->GetTransform(), "NoConnectionPopup");
        Engine::Transform* content = popup->GetTransform()->GetChild(0);
        popup->_title = Label(content, "Title");
        popup->_content = Label(content, "Content");
        popup->_okBtn = Button(content, "Retry");
        popup->_okBtnLabel = Label(content, "RetryLabel");
        // Length of the countdown in seconds; the times expected in the tests below are worked out
        // from this 90.
        popup->_retryTime = 90;
        Translate({{"MAINTENANCE_RETRY_LOGIN", "Retry"},
                   {"MAINTENANCE_WAIT_FOR_RETRY", "Retry in [TIME]"},
                   {"NO_CONNECTION_POPUP_NO_CONNECTION_TITLE", "No connection"},
                   {"NO_CONNECTION_POPUP_NO_CONNECTION_CONTENT", "Check your network"},
                   {"NO_CONNECTION_POPUP_MAINTENACE_TITLE", "Maintenance"},
                   {"NO_CONNECTION_POPUP_MAINTENACE_CONTENT", "Back soon"}});
        Begin();
    }
    std::string RetryLabel() const { return popup->_okBtnLabel->Text(); }

    NoConnectionPopup* popup = nullptr;
};

TEST_F(NoConnectionPopupTest, ShowsTheTextsOfItsType) {
    Popups().ShowDisconnectPopup();
    EXPECT_EQ(popup->_title->Text(), "No connection");
    Popups().HidePopup(PopupName::NoConnection, true);
    // The same popup object is shown a second time with other data, so the new title proves that
    // texts are chosen at each showing and not once at start.
    Popups().ShowPopup(PopupName::NoConnection, NoConnectionPopup::BuildData(NoConnectionPopupType::Maintence, false));
    EXPECT_EQ(popup->_title->Text(), "Maintenance");
    // Showing the maintenance texts alone starts no countdown: the label is plain and the button
    // enabled until a refusal comes in.
    EXPECT_EQ(RetryLabel(), "Retry");
    EXPECT_TRUE(popup->_okBtn->IsEnable());
}

TEST_F(NoConnectionPopupTest, AMaintenanceRefusalCountsDownBeforeTheNextRetry) {
    Popups().ShowMaintenancePopup();
    popup->_okBtn->SetIsEnable(false);  // as a retry leaves it
    Com::Ombrix::Core::Messenger::Instance().PublishEvent(
        Auth::AuthorizeFail(Auth::AuthFailedReason::SystemMaintenance));
    // Just over one second leaves 89 of the 90, written 01:29. The extra hundredth keeps each
    // later check clear of a whole-second edge: the runs add up to 1.01, 60.01 and 90.01 seconds,
    // giving 01:29, 00:30 and the end.
    Run(1.01);
    EXPECT_EQ(RetryLabel(), "Retry in 01:29");
    Run(59);
    EXPECT_EQ(RetryLabel(), "Retry in 00:30");
    // The refusal itself does not enable the button again; it stays disabled through the countdown
    // and comes back together with the plain label.
    EXPECT_FALSE(popup->_okBtn->IsEnable());
    Run(30);
    EXPECT_EQ(RetryLabel(), "Retry");
    EXPECT_TRUE(popup->_okBtn->IsEnable());
    Run(2);
    EXPECT_EQ(RetryLabel(), "Retry") << "the timer stopped";
}

TEST_F(NoConnectionPopupTest, OtherRefusalsStartNoCountdown) {
    Popups().ShowMaintenancePopup();
    Com::Ombrix::Core::Messenger::Instance().PublishEvent(Auth::AuthorizeFail(Auth::AuthFailedReason::WrongPassword));
    // Two seconds are enough for a running countdown to have changed the label, so a plain "Retry"
    // shows that none began.
    Run(2);
    EXPECT_EQ(RetryLabel(), "Retry");
}

// A press disables Retry until its try ends; whatever ended it, the next press works: only the
// maintenance popup counts down first.
TEST_F(NoConnectionPopupTest, RetryWorksAgainOnceEachTryHasEnded) {
    // The disconnect popup is the one open here, so even the maintenance refusal has to give the
    // button back at once, unlike in the countdown test above.
    auto& bus = Com::Ombrix::Core::Messenger::Instance();
    const struct {
        const char* ending;
        std::function<void()> end;
    } cases[] = {
        {"an unserved sign-in", [&] { bus.PublishEvent(Auth::AuthorizeFail(-1)); }},
        {"a refused sign-in", [&] { bus.PublishEvent(Auth::AuthorizeFail(Auth::AuthFailedReason::WrongPassword)); }},
        {"a service down", [&] { bus.PublishEvent(Auth::AuthorizeFail(Auth::AuthFailedReason::SystemMaintenance)); }},
        {"a sign-in", [&] { bus.PublishEvent(Auth::AuthorizeComplete{}); }},
    };
    Popups().ShowDisconnectPopup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        // The popup stays open across all 12 tries, four endings with three presses each, so a
        // state left behind by one ending would show up in the next.
        for (int press = 1; press <= 3; ++press) {
            popup->_okBtn->SetIsEnable(false);  // as a press leaves it
            c.end();
            // A tenth of a second is far below the 90 second retry time, so an enabled button
            // cannot be the result of a countdown that ran out.
            Run(0.1);
            EXPECT_TRUE(popup->_okBtn->IsEnable()) << "after try " << press;
            EXPECT_EQ(RetryLabel(), "Retry");
        }
    }
}

class NewVersionPopupTest : public Testing::PopupScene {
protected:
    NewVersionPopupTest() {
        popup = MakePopup<NewVersionPopup>(popupCanvas->GetTransform(), "NewVersionPopup");
        Engine::Transform* content = popup->GetTransform()->GetChild(0);
        popup->_updateButton = Button(content, "Update");
        popup->_laterButton = Button(content, "Later");
        Begin();
    }

    NewVersionPopup* popup = nullptr;
};

TEST_F(NewVersionPopupTest, ADroppedVersionCannotBeDismissedFromThenOn) {
    // The order of the three showings matters: the popup is dismissible first, then dropped, then
    // shown without data to see what it remembers.
    Popups().ShowPopup(PopupName::NewVersion, Base::Table{{"isDroppedVersion", false}});
    EXPECT_TRUE(popup->_laterButton->GetGameObject()->ActiveSelf());
    Popups().HidePopupBackKey();
    EXPECT_FALSE(Popups().IsActive(PopupName::NewVersion));

    Popups().ShowPopup(PopupName::NewVersion, Base::Table{{"isDroppedVersion", true}});
    EXPECT_FALSE(popup->_laterButton->GetGameObject()->ActiveSelf());
    // The back key is refused for a dropped version, so the popup is still active and has to be
    // hidden by name before it can be shown again.
    Popups().HidePopupBackKey();
    EXPECT_TRUE(Popups().IsActive(PopupName::NewVersion));
    Popups().HidePopup(PopupName::NewVersion, true);

    // No data is passed this time. The Later button stays hidden and the back key unsupported, so
    // the dropped state is kept on the popup from the showing before.
    Popups().ShowPopup(PopupName::NewVersion);
    EXPECT_FALSE(popup->_laterButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsSupportBackButton);
}

} // namespace
