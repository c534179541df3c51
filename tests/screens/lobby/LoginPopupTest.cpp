/*
 * Plays the real login form through the UI driver against a fake REST server, covering what the
 * form draws, what it refuses, what it sends, how a failed sign-in ends, which address it offers
 * next time and the typed phrases that set the test flag. The fixture's constructor puts the real
 * popups and toast in place and then starts the controller, so each test begins with a started
 * client and no spinner. Tests then mostly go through LogIn and judge the outcome from the field
 * marks, the toast or message text, the stored settings and the requests the server received.
 * Where a test loops over cases, popups, settings and the request log carry over between rounds,
 * so each round closes what it opened.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "screens/lobby/popup/LoadingPopup.h"
#include "screens/lobby/popup/LoginPopup.h"
#include "screens/lobby/popup/MessagePopup.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/ErrorMessage.h"

#include "core/config/TestHelper.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
namespace Popup = Com::Ombrix::View::Popup;

// The controller on the fake REST server, with the real login, loading and message popups and the
// error toast in place of the stand-ins, played through the UI driver.
class LoginPopupTest : public ControllerFixture {
protected:
    LoginPopupTest() {
        // {0} takes the field's name and {1} the minimum length, giving for example "Password
        // needs 6 characters". The message popup's texts get no translation here, which is why the
        // tests expect their bare keys.
        Translate({{"FORM_VALIDATION_REQUIRED", "{0} is required"},
                   {"FORM_VALIDATION_MIN_LENGTH", "{0} needs {1} characters"},
                   {"FORM_VALIDATION_FIELD_EMAIL", "E-mail"},
                   {"FORM_VALIDATION_FIELD_PASS", "Password"},
                   {"LOGIN_POPUP_TITLE", "Sign in"},
                   {"LOGIN_POPUP_LOGIN", "Sign in"},
                   {"LOGIN_POPUP_FORGET_PASSWORD", "Forgot password?"}});
        Engine::Transform* popups = popupCanvas->GetTransform();
        for (const PopupName name : {PopupName::Message, PopupName::Loading}) {
            Engine::Object::Destroy(Popups().RetrieveModule(name)->GetGameObject());
            Popups().RemovePopup(name);
        }
        Popups().AddPopup(Popup::Prefabs::BuildMessagePopup(popups)->GetComponent<Popup::MessagePopup>());
        Popups().AddPopup(Popup::Prefabs::BuildLoadingPopup(popups)->GetComponent<Popup::LoadingPopup>());
        Popups().AddPopup(Popup::Prefabs::BuildLoginPopup(popups)->GetComponent<Popup::LoginPopup>());
        BuildToast(popups);
        Frames(1);

        StartController();
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(PumpUntil([this] { return Idle(); }));
        // The guest sign-in of the start is left unanswered; its spinner is no part of these tests.
        Popups().HideAllLoading();
        Frames(30);
    }

    // Wires the error toast by hand. The label's object must keep the name "Toast", since the
    // Toast() helper finds it by that name.
    void BuildToast(Engine::Transform* parent) {
        Engine::GameObject* object = Box("ErrorMessage", parent, {0, 0}, {800, 600});
        Engine::GameObject* toast = Box("ErrorPosition", object->GetTransform(), {20, 0}, {760, 80});
        auto* error = object->AddComponent<Com::Ombrix::View::ErrorMessage>();
        error->ErrorPosition = static_cast<Engine::Gui::RectTransform*>(toast->GetTransform());
        error->ContentLabel = Box("Toast", toast->GetTransform(), {0, 0}, {680, 80})
                                  ->AddComponent<Engine::Gui::RichTextLabel>();
        error->CloseButton = Box("ToastClose", toast->GetTransform(), {700, 10}, {60, 60})
                                 ->AddComponent<Com::Ombrix::View::EnhancedButton>();
    }

    // The login popup open, the fields typed as a player would and the login button pressed.
    void LogIn(const std::string& email, const std::string& pass) {
        // An empty argument types nothing, so that field keeps what the popup put there, which for
        // the e-mail can be the stored address. A failed ASSERT in here ends this helper alone;
        // the calling test carries on.
        Popups().ShowPopup(PopupName::Login);
        Frames(30);
        ASSERT_TRUE(Shown(PopupName::Login));
        if (!email.empty()) {
            ASSERT_TRUE(ui.Type("EmailInput", email));
        }
        if (!pass.empty()) {
            ASSERT_TRUE(ui.Type("PassInput", pass));
        }
        ASSERT_TRUE(ui.Tap("LoginButton"));
    }

    // Searches below the login popup, whose object must exist because the lookup is dereferenced.
    // A mark that is not found counts as not shown.
    static bool MarkShown(const char* name) {
        Engine::GameObject* mark = UiDriver::Find(*UiDriver::Find("LoginPopup"), name);
        return mark && UiDriver::IsShown(*mark);
    }
    // Reads the label's text without checking that it is shown, unlike MessageShown.
    static std::string Toast() {
        Engine::GameObject* label = UiDriver::Find("Toast");
        return label ? UiDriver::TextOf(*label).value_or("") : "";
    }
    // Empty when the popup or its label is not found, or when the label is hidden.
    static std::string MessageShown() {
        Engine::GameObject* popup = UiDriver::Find("MessagePopup");
        Engine::GameObject* label = popup ? UiDriver::Find(*popup, "Content/Message") : nullptr;
        return label && UiDriver::IsShown(*label) ? UiDriver::TextOf(*label).value_or("") : "";
    }
};

TEST_F(LoginPopupTest, TheFormIsDrawnWithItsFieldsAndTheLoginButton) {
    Popups().ShowPopup(PopupName::Login);
    Frames(30);
    ASSERT_TRUE(Shown(PopupName::Login));
    ASSERT_TRUE(ui.Type("EmailInput", "player@dornvale.example"));
    const std::string path = ui.Screenshot("login-popup");
    EXPECT_FALSE(path.empty());
    Engine::GameObject& button = *UiDriver::Find("LoginButton");
    // Sampled 4 pixels in from the left edge, away from the middle where a caption could be hit. A
    // white or grey pixel has equal blue and red, so it fails the 0.3 margin below.
    const Engine::Color blue = ui.PixelAt(UiDriver::ScreenRectOf(button).x + 4, UiDriver::ScreenCenterOf(button).y);
    EXPECT_GT(blue.b, blue.r + 0.3f) << "the login button is drawn";
    EXPECT_THAT(UiDriver::VisibleTexts(*UiDriver::Find("LoginPopup")), testing::Contains("player@dornvale.example"))
        << "what the player typed is shown";
}

TEST_F(LoginPopupTest, AFormThatFailsItsCheckMarksTheFieldsToastsAndSendsNothing) {
    struct Case {
        const char* email;
        const char* pass;
        bool emailMark;
        bool passMark;
        const char* toast;
    };
    // Blanks alone count as missing: six spaces are reported as required although they would meet
    // the length of 6. An e-mail without an at sign passes, so only its presence is checked here.
    // When both fields fail, the toast holds both lines, e-mail first.
    const Case cases[] = {
        {"", "", true, true, "E-mail is required\nPassword is required"},
        {"   ", "secret1", true, false, "E-mail is required"},
        {"no-at-sign", "      ", false, true, "Password is required"},
        {"a@b.example", "abc", false, true, "Password needs 6 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("e-mail '") + c.email + "', password '" + c.pass + "'");
        LogIn(c.email, c.pass);
        Frames(2);
        EXPECT_TRUE(Shown(PopupName::Login)) << "the popup stays with what was typed";
        EXPECT_EQ(MarkShown("EmailError"), c.emailMark);
        EXPECT_EQ(MarkShown("PassError"), c.passMark);
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_FALSE(Requested("POST", "auth/login"));
        EXPECT_FALSE(Shown(PopupName::Loading));
        Popups().HidePopup(PopupName::Login, true);
        Run(6);  // the toast goes
    }
}

TEST_F(LoginPopupTest, ASentLoginClosesTheFormAndEachFailureEndsInItsMessageWithoutTheSpinner) {
    struct Case {
        const char* name;
        FakeRestServer::Reply reply;
        const char* message;
        double wait;  // game time after the request arrives
    };
    // The reply is a success held back for 30 seconds while the test steps 5.5, so the error
    // message has to come from the client giving up, not from the server's answer.
    FakeRestServer::Reply stalled = FakeRestServer::Envelope(200);
    stalled.delaySeconds = 30;
    const Case cases[] = {
        {"wrong password", FakeRestServer::Envelope(622), "MESSAGE_POPUP_LOGIN_FAIL", 0},
        {"server error", FakeRestServer::Envelope(500), "MESSAGE_POPUP_SERVICE_ERROR_CONTENT", 0},
        {"time-out", stalled, "MESSAGE_POPUP_SERVICE_ERROR_CONTENT", 5.5},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("POST", "/v1/auth/login", c.reply);
        // Cleared so that the address found in storage further down was put there by this round.
        StorageManager::Remove(StorageKey::Email);
        // The password is 8 characters with its blanks and 4 without. It gets past the minimum of
        // 6, so the length is taken untrimmed, just as the value is sent.
        LogIn("  player@dornvale.example", "  pass  ");
        EXPECT_FALSE(Shown(PopupName::Login)) << "closed before the server answers";
        EXPECT_TRUE(Shown(PopupName::Loading));
        // The request log spans all rounds, so a new request shows as a count above the one kept
        // from the round before: above 0 in the first round, above 1 in the second if the first
        // sent one.
        ASSERT_TRUE(PumpUntil([&] { return static_cast<int>(RequestsTo("POST", "auth/login").size()) > sent; }));
        const auto request = RequestsTo("POST", "auth/login").back();
        EXPECT_EQ(Field(request, "email"), "  player@dornvale.example") << "sent untrimmed";
        EXPECT_EQ(Field(request, "password"), "  pass  ");
        EXPECT_EQ(StorageManager::Load(StorageKey::Email, ""), "  player@dornvale.example");

        // Time is moved on once the request has arrived, so the wait runs against a request
        // already under way.
        if (c.wait > 0) loop.Step(c.wait);
        ASSERT_TRUE(PumpUntil([&] { return Shown(PopupName::Message) && Idle(); }));
        Frames(30);
        EXPECT_EQ(MessageShown(), c.message);
        EXPECT_FALSE(Shown(PopupName::Loading));
        EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
        // Read again instead of adding one, so that a repeated request in this round is not taken
        // for the next round's.
        sent = static_cast<int>(RequestsTo("POST", "auth/login").size());
        ASSERT_TRUE(ui.Tap("OkButton"));
        Frames(30);
        EXPECT_FALSE(Shown(PopupName::Message));
    }
}

TEST_F(LoginPopupTest, TheFormOffersTheLastAddressTriedAndAnEmptyPassword) {
    // The sign-in is refused, yet the address is offered again below: it is stored when the form
    // is sent, not when the login succeeds.
    server.Route("POST", "/v1/auth/login", FakeRestServer::Envelope(622));
    LogIn("first@dornvale.example", "secret1");
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::Message) && Idle(); }));
    Popups().HideAll();
    Frames(30);

    Popups().ShowPopup(PopupName::Login);
    Frames(30);
    auto* login = static_cast<Popup::LoginPopup*>(Popups().RetrieveModule(PopupName::Login));
    EXPECT_EQ(login->_emailInput->Text(), "first@dornvale.example");
    EXPECT_EQ(login->_passInput->Text(), "");
    EXPECT_TRUE(login->_emailInput->IsFocused());
    EXPECT_FALSE(MarkShown("EmailError"));
    EXPECT_FALSE(MarkShown("PassError"));
}

TEST_F(LoginPopupTest, TheEnvironmentPhrasesWipeTheSettingsStoreTheFlagAndQuitWithoutSending) {
    struct Case {
        const char* typed;
        bool test;
    };
    // The phrase goes into the e-mail field and is matched without regard to case or blanks: the
    // first two both reduce to "swapupbetaflag" and turn the flag on, the third reduces to
    // "swapoutbetaflag" and turns it off.
    const Case cases[] = {
        {"Swap Up Beta Flag", true},
        {"  swapupbetaflag ", true},
        {"SWAP OUT BETA  FLAG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts from the opposite value, so the flag can match only if the phrase changed it.
        Com::Ombrix::Helper::TestHelper::SetIsTest(!c.test);
        StorageManager::Remove(StorageKey::Email);
        // Any stored value would do; it is there to show that the wipe reached a setting unrelated
        // to the login.
        StorageManager::Save(StorageKey::OfflineGameCounter, 3);
        // One character is below the minimum of 6, so a field check would have marked the
        // password. The missing mark shows the phrase is handled before the checks.
        LogIn(c.typed, "x");
        EXPECT_TRUE(Engine::Application::QuitRequested());
        EXPECT_EQ(Com::Ombrix::Helper::TestHelper::IsTest(), c.test);
        EXPECT_FALSE(StorageManager::HasKey(StorageKey::OfflineGameCounter)) << "every other setting is gone";
        EXPECT_FALSE(MarkShown("PassError")) << "no field check ran";
        // Comes before the request check so that a login sent late would still be noticed.
        Settle();
        EXPECT_FALSE(Requested("POST", "auth/login"));
        Popups().HidePopup(PopupName::Login, true);
    }
}

} // namespace
