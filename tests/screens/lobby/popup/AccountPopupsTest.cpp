/*
 * Plays the login, password recovery, password change, switch account and consent popups against
 * the fake REST server, from button press to request, answer and resulting popup. The fixture
 * registers the real popups with the popup manager before it starts the controller, and waits for
 * the start to finish before a test begins. Tests then open a popup with its data, press its parts
 * by path, pump until the request has been answered, and compare what is shown, sent, stored or
 * counted. Requests add up over a whole test, so a test that expects a new one compares with the
 * count from before.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/lobby/popup/AccountPopups.h"
#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "screens/lobby/popup/LoginPopup.h"
#include "screens/lobby/popup/PasswordPopups.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/ErrorMessage.h"

#include "core/config/IGameConfig.h"
#include "core/engine/EngineHelper.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/password/PasswordManager.h"
#include "webservice/password/PasswordService.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
namespace Popup = Com::Ombrix::View::Popup;

// A fixed configuration in which only the permission to refuse consent can be chosen; the other
// answers are constants.
class Features final : public Com::Ombrix::Config::IFeaturesConfig {
public:
    explicit Features(bool allowDeny) : _allowDeny(allowDeny) {}
    bool AllowInviteAlly() const override { return false; }
    bool AllowDenyConsentExplicit() const override { return _allowDeny; }
    std::string CurrencySymbol() const override { return "$"; }

private:
    bool _allowDeny;
};

// The controller on the fake REST server with the password module added, the real account popups,
// the login popup and the error toast, played through the UI driver; the message popup stays a
// stand-in whose data tells what it shows.
class AccountPopupsTest : public ControllerFixture {
protected:
    AccountPopupsTest() {
        // The placeholders are filled by the form checks: the minimum length text, for instance,
        // has to come out as "Password needs 6 characters".
        Translate({{"FORM_VALIDATION_REQUIRED", "{0} is required"},
                   {"FORM_VALIDATION_MIN_LENGTH", "{0} needs {1} characters"},
                   {"FORM_VALIDATION_FIELD_EMAIL", "E-mail"},
                   {"FORM_VALIDATION_FIELD_PASS", "Password"},
                   {"FORM_VALIDATION_PASSWORD_CONFIRM", "The passwords differ"}});
        // The builders write their texts when they run.
        Translate({{"FORGET_PASSWORD_POPUP_TITLE", "Forgot your password?"}, {"FORGET_PASSWORD_POPUP_RECOVER", "Send"},
                   {"CHANGE_PASSWORD_POPUP_TITLE", "Change password"}, {"CHANGE_PASSWORD_POPUP_CHANGE_POPUP", "Change"},
                   {"SWITCH_ACCOUNT_POPUP_TITLE", "Sign in with"}, {"SWITCH_ACCOUNT_POPUP_EMAIL", "E-mail"},
                   {"SWITCH_ACCOUNT_POPUP_FACEBOOK", "Social network"}, {"SWITCH_ACCOUNT_POPUP_GOOGLE", "Games service"},
                   {"SWITCH_ACCOUNT_POPUP_GUEST", "Guest"}, {"ADS_CONSENT_TITLE", "Ads"},
                   {"ADS_CONSENT_CONTENT", "May we show ads that fit you?"}, {"CONSENT_ACCEPT", "Yes"},
                   {"CONSENT_DENY", "Tell me more"}});
        // The service is bound before the manager is injected, so the container already knows it
        // when it fills the manager. The manager then joins the other modules in the list below.
        container->Bind<Ombrix::WebService::Password::IPasswordService>().AsSingle<Ombrix::WebService::Password::PasswordService>();
        container->Inject(password);
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, password});
        // Set before the popups are built and the controller starts, so both run under this
        // configuration.
        Ombrix::Core::GlobalManager::SetFeaturesConfig(features);

        Engine::Transform* popups = popupCanvas->GetTransform();
        // The base fixture has already registered a popup under this name. Its object is fetched
        // through the manager, so it has to be destroyed before the name is removed; after that
        // the real popup can take the name.
        Engine::Object::Destroy(Popups().RetrieveModule(PopupName::SwitchAccount)->GetGameObject());
        Popups().RemovePopup(PopupName::SwitchAccount);
        for (auto* build : {Popup::Prefabs::BuildSwitchAccountPopup, Popup::Prefabs::BuildForgetPasswordPopup,
                            Popup::Prefabs::BuildChangePasswordPopup, Popup::Prefabs::BuildConsentPopup,
                            Popup::Prefabs::BuildLoginPopup}) {
            // The builders return a game object, while the manager registers the popup component
            // on it. The shadow is switched off before the popup is handed over.
            auto* popup = build(popups)->GetComponent<Ombrix::View::BasePopup>();
            popup->HasShadow = false;
            Popups().AddPopup(popup);
        }
        BuildToast(popups);
        Frames(1);

        StartController();
        // A constructor cannot use the ASSERT macros, which return from the function, so a start
        // that never becomes idle is reported here and the constructor goes on.
        EXPECT_TRUE(PumpUntil([this] { return Idle(); }));
        // The guest sign-in of the start is left unanswered; its spinner is no part of these tests.
        Popups().HideAllLoading();
        Frames(30);
    }
    // The configuration is global and would otherwise stay in force for the tests that run after
    // this one.
    ~AccountPopupsTest() override { Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr); }

    // Wires the error component by hand to a position, a label and a close button. Toast() finds
    // the label by the object name "Toast", so the two must stay the same.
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

    // A failed ASSERT leaves only this helper, not the calling test, so the lines after a failed
    // opening still run.
    void Open(PopupName name, std::any data = {}) {
        Popups().ShowPopup(name, std::move(data));
        Frames(30);
        ASSERT_TRUE(Shown(name));
    }
    // The path starts below the popup's "Content" object. Hidden parts are found as well, which
    // lets PartShown report false for them, but a wrong name has no object to refer to, so popup
    // and path must both exist.
    static Engine::GameObject& Part(const std::string& popup, const std::string& path) {
        return *UiDriver::Find(*UiDriver::Find(popup), "Content/" + path);
    }
    static bool PartShown(const std::string& popup, const std::string& path) { return UiDriver::IsShown(Part(popup, path)); }
    // Gives an empty string while no toast is on screen, so a comparison with a text also proves
    // that the toast is shown.
    static std::string Toast() {
        Engine::GameObject* label = UiDriver::Find("Toast");
        return label && UiDriver::IsShown(*label) ? UiDriver::TextOf(*label).value_or("") : "";
    }
    // Lets the scene run on between cases, so that the next case reads its own toast and not the
    // one before.
    void ClearToast() { Run(6); }
    std::string MessageTitle() {
        const auto* data = DataOf(PopupName::Message);
        return data && Shown(PopupName::Message) ? data->GetString("title") : std::string();
    }
    void CloseMessage() {
        Popups().HidePopup(PopupName::Message, true);
        Frames(2);
    }

    // The initializer runs before the constructor's body, which injects this manager and passes it
    // on as a module.
    std::shared_ptr<Ombrix::WebService::Password::PasswordManager> password =
        std::make_shared<Ombrix::WebService::Password::PasswordManager>();
    // Allows the refusal by default; the last consent test puts a configuration without it in its
    // place.
    std::shared_ptr<Features> features = std::make_shared<Features>(true);
};

TEST_F(AccountPopupsTest, EachAccountPopupIsDrawnWithItsButtonOnItsPanel) {
    struct Case {
        PopupName name;
        const char* object;
        const char* button;
        const char* text;
    };
    const Case cases[] = {
        {PopupName::ForgetPassword, "ForgetPasswordPopup", "RecoverButton", "Send"},
        {PopupName::ChangePassword, "ChangePasswordPopup", "ChangeButton", "Change"},
        {PopupName::SwitchAccount, "SwitchAccountPopup", "GuestButton", "Guest"},
        {PopupName::Consent, "ConsentPopup", "AcceptButton", "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // All four popups get the same data. The valid address matters to the recovery popup,
        // whose button is enabled by it.
        Open(c.name, Base::Table{{"email", std::string("player@dornvale.example")}});
        EXPECT_FALSE(ui.Screenshot(c.object).empty());
        // The sample is taken 4 pixels inside the button's corner, where the caption in the middle
        // does not reach.
        const auto box = UiDriver::ScreenRectOf(Part(c.object, c.button));
        const Engine::Color button = ui.PixelAt(static_cast<int>(box.x) + 4, static_cast<int>(box.y) + 4);
        EXPECT_GT(button.b, button.r + 0.3f) << "a blue button";
        // The panel is sampled 4 pixels inside its left and far vertical edges: a panel from y 100
        // with a height of 400 is read at y 496, clear of the title and the fields.
        const auto panel = UiDriver::ScreenRectOf(*UiDriver::Find(*UiDriver::Find(c.object), "Content"));
        const Engine::Color white = ui.PixelAt(static_cast<int>(panel.x) + 4, static_cast<int>(panel.y + panel.height) - 4);
        EXPECT_GT(white.r, 0.9f) << "on the white panel";
        EXPECT_THAT(UiDriver::VisibleTexts(*UiDriver::Find(c.object)), testing::Contains(c.text));
        Popups().HidePopup(c.name, true);
    }
}

// ---- Forgotten password ----

TEST_F(AccountPopupsTest, TheLoginFormHandsItsAddressToTheRecoveryWhoseButtonFollowsTheAddress) {
    struct Case {
        const char* typed;
        bool valid;
    };
    // The third address differs from the valid one by its leading space alone. As it is handed
    // over untrimmed, it has to leave the recovery button disabled and the error mark shown.
    const Case cases[] = {{"", false}, {"player@dornvale.example", true}, {" player@dornvale.example", false}, {"no-at", false}};
    auto* forget = static_cast<Popup::ForgetPasswordPopup*>(Popups().RetrieveModule(PopupName::ForgetPassword));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        Open(PopupName::Login);
        auto* login = static_cast<Popup::LoginPopup*>(Popups().RetrieveModule(PopupName::Login));
        // The text is set directly on the input, which replaces what the previous case left there;
        // typing would add to it.
        login->_emailInput->SetText(c.typed);
        // The press has to close the login popup and open the recovery popup with the text as its
        // data.
        ASSERT_TRUE(ui.Tap(Part("LoginPopup", "ForgetPasswordButton")));
        Frames(30);
        EXPECT_FALSE(Shown(PopupName::Login));
        ASSERT_TRUE(Shown(PopupName::ForgetPassword));
        EXPECT_EQ(forget->_emailInput->Text(), c.typed) << "unchecked and untrimmed";
        EXPECT_EQ(forget->_recoverButton->IsEnable(), c.valid);
        EXPECT_EQ(PartShown("ForgetPasswordPopup", "EmailError"), !c.valid);
        Popups().HidePopup(PopupName::ForgetPassword, true);
    }

    // Typing mends the address at once.
    Open(PopupName::ForgetPassword, Base::Table{{"email", std::string("player")}});
    ASSERT_TRUE(ui.Type(Part("ForgetPasswordPopup", "EmailInput"), "@dornvale.example"));
    EXPECT_TRUE(forget->_recoverButton->IsEnable());
    EXPECT_FALSE(PartShown("ForgetPasswordPopup", "EmailError"));
}

TEST_F(AccountPopupsTest, ARecoveryRequestEndsInItsMessageWithoutTheSpinnerAndKeepsThePopupUnderIt) {
    struct Case {
        int code;
        const char* title;
        const char* content;
    };
    // The last two rows expect the same message: a server error is told to the player just as an
    // unknown account is.
    const Case cases[] = {
        {200, "FORGET_PASSWORD_THANKS_POPUP_TITLE", "FORGET_PASSWORD_THANKS_POPUP_CONTENT"},
        {404, "MESSAGE_POPUP_ERROR_TITLE", "FORGET_PASSWORD_ACCOUNT_NOT_EXIST"},
        {500, "MESSAGE_POPUP_ERROR_TITLE", "FORGET_PASSWORD_ACCOUNT_NOT_EXIST"},
    };
    auto* forget = static_cast<Popup::ForgetPasswordPopup*>(Popups().RetrieveModule(PopupName::ForgetPassword));
    // The number of requests seen up to the previous case. After the first case it is 1, so the
    // second waits for a count of 2 and cannot be satisfied by the old request.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The answer is set before the press, since the request is sent as a result of it.
        Answer("PUT", "password/generate", c.code);
        Open(PopupName::ForgetPassword, Base::Table{{"email", std::string("player@dornvale.example")}});
        ASSERT_TRUE(ui.Tap(Part("ForgetPasswordPopup", "RecoverButton")));
        // Checked before the pump runs, so the button has to be disabled by the press itself and
        // not by the answer.
        EXPECT_FALSE(forget->_recoverButton->IsEnable()) << "one request per press";
        EXPECT_TRUE(Shown(PopupName::Loading));
        // Both conditions are needed: the count shows that the new request arrived, and being idle
        // shows that it is no longer in progress.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "password/generate").size() > sent && Idle(); }));
        sent = RequestsTo("PUT", "password/generate").size();
        EXPECT_EQ(Field(RequestsTo("PUT", "password/generate").back(), "email"), "player@dornvale.example");
        Frames(30);
        EXPECT_EQ(MessageTitle(), c.title);
        EXPECT_EQ(MessageContent(), c.content);
        EXPECT_FALSE(Shown(PopupName::Loading));
        // The count is checked besides the visible spinner, because a loading entry left over for
        // this popup would not have to be on screen.
        EXPECT_EQ(Popups().LoadingCount(PopupName::ForgetPassword), 0);
        EXPECT_TRUE(Shown(PopupName::ForgetPassword));
        EXPECT_FALSE(forget->_recoverButton->IsEnable()) << "until the address is edited again";
        CloseMessage();
        Popups().HidePopup(PopupName::ForgetPassword, true);
    }
}

// ---- Changed password ----

TEST_F(AccountPopupsTest, TheChangeFormMarksOnlyTheFirstFailingFieldAndSendsNothing) {
    struct Case {
        const char* oldPass;
        const char* newPass;
        const char* confirm;
        const char* mark;
        const char* toast;
    };
    // Each row gets one check further. The first lacks the old password; the second has two
    // passwords that are too short but must mark the old one alone; the third reaches the new
    // password; the fourth differs from its confirmation by a capital letter, so case counts.
    const Case cases[] = {
        {"", "secret2", "secret2", "OldPasswordError", "Password is required"},
        {"12345", "abc", "abc", "OldPasswordError", "Password needs 6 characters"},
        {"secret1", "abc", "abc", "NewPasswordError", "Password needs 6 characters"},
        {"secret1", "Secret2", "secret2", "ConfirmPasswordError", "The passwords differ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldPass) + " / " + c.newPass + " / " + c.confirm);
        Open(PopupName::ChangePassword);
        // The fields have to start empty at each opening, as typing adds to what is there: an
        // "abc" left by the second case would turn the third one's new password into "abcabc", six
        // characters and long enough. Empty texts are skipped, which leaves their field untouched.
        for (const auto& [field, text] : {std::pair{"OldPasswordInput", c.oldPass}, std::pair{"NewPasswordInput", c.newPass},
                                          std::pair{"ConfirmPasswordInput", c.confirm}})
            if (*text) {
                ASSERT_TRUE(ui.Type(Part("ChangePasswordPopup", field), text));
            }
        ASSERT_TRUE(ui.Tap(Part("ChangePasswordPopup", "ChangeButton")));
        // Looking at all three marks proves that the expected one is shown and also that the other
        // two are not.
        for (const char* mark : {"OldPasswordError", "NewPasswordError", "ConfirmPasswordError"})
            EXPECT_EQ(PartShown("ChangePasswordPopup", mark), std::string(mark) == c.mark) << mark;
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_TRUE(Shown(PopupName::ChangePassword));
        Popups().HidePopup(PopupName::ChangePassword, true);
        ClearToast();
    }
    // Waits once after all the cases, so that a request sent late by one of them would still be
    // noticed.
    Settle();
    EXPECT_FALSE(Requested("PUT", "account"));
}

TEST_F(AccountPopupsTest, AChangeThatSucceedsClosesTheFormAndAWrongOldPasswordKeepsItFilled) {
    auto* change = static_cast<Popup::ChangePasswordPopup*>(Popups().RetrieveModule(PopupName::ChangePassword));
    struct Case {
        int code;
        const char* content;
        bool open;
    };
    // In the first row the server refuses the old password with 622, which leaves the form open;
    // in the second it accepts the change, which closes the form.
    const Case cases[] = {{622, "FORM_VALIDATION_PASSWORD_OLD", true}, {200, "CHANGE_MAIL_POPUP_SUCCESS", false}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Answer("PUT", "account", c.code);
        Open(PopupName::ChangePassword);
        // Six spaces are a password here: nothing is trimmed.
        ASSERT_TRUE(ui.Type(Part("ChangePasswordPopup", "OldPasswordInput"), "      "));
        ASSERT_TRUE(ui.Type(Part("ChangePasswordPopup", "NewPasswordInput"), "secret2"));
        ASSERT_TRUE(ui.Type(Part("ChangePasswordPopup", "ConfirmPasswordInput"), "secret2"));
        ASSERT_TRUE(ui.Tap(Part("ChangePasswordPopup", "ChangeButton")));
        EXPECT_TRUE(Shown(PopupName::Loading));
        // Waits for a request beyond those of the previous case, then for its answer to be dealt
        // with.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "account").size() > sent && Idle(); }));
        sent = RequestsTo("PUT", "account").size();
        const auto request = RequestsTo("PUT", "account").back();
        EXPECT_EQ(Field(request, "oldPassword"), "      ");
        EXPECT_EQ(Field(request, "password"), "secret2");
        Frames(30);
        // The title is the same for success and refusal, so the content is what tells them apart.
        EXPECT_EQ(MessageTitle(), "CHANGE_MAIL_POPUP_HEADER");
        EXPECT_EQ(MessageContent(), c.content);
        EXPECT_FALSE(Shown(PopupName::Loading));
        EXPECT_EQ(Shown(PopupName::ChangePassword), c.open);
        if (c.open) {
            // After the refusal the new password must still be in its field, so the form was
            // neither closed nor emptied.
            EXPECT_EQ(change->NewPasswordInput->Text(), "secret2");
            Popups().HidePopup(PopupName::ChangePassword, true);
        }
        CloseMessage();
    }
}

// ---- Switch account ----

TEST_F(AccountPopupsTest, TheSwitchAccountButtonsStartTheirSignInAndOnlyASuccessCloses) {
    // The answers must be in place before the guest button is pressed, or the sign-in could not
    // succeed and the popup would stay open.
    AnswerSignIns();
    Open(PopupName::SwitchAccount);
    EXPECT_FALSE(PartShown("SwitchAccountPopup", "AppleButton"));

    ASSERT_TRUE(ui.Tap(Part("SwitchAccountPopup", "LoginButton")));
    Frames(30);
    EXPECT_TRUE(Shown(PopupName::Login)) << "on top";
    EXPECT_TRUE(Shown(PopupName::SwitchAccount));
    // The login popup lies over the switch account popup and has to go before the guest button can
    // be pressed.
    Popups().HidePopup(PopupName::Login, true);

    // The controller's start has already sent a guest sign-in, so the test waits for the count to
    // grow instead of for a first request.
    const auto before = RequestsTo("POST", "auth/device").size();
    ASSERT_TRUE(ui.Tap(Part("SwitchAccountPopup", "GuestButton")));
    EXPECT_TRUE(Shown(PopupName::SwitchAccount)) << "the press itself closes nothing";
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("POST", "auth/device").size() > before; }));
    EXPECT_EQ(Field(RequestsTo("POST", "auth/device").back(), "checkBind"), "false");
    // The popup was still open right after the press. It has to close once the sign-in has
    // succeeded, so login is awaited before that is checked.
    ASSERT_TRUE(PumpUntil([this] { return auth->IsLogin(); }));
    Frames(30);
    EXPECT_FALSE(Shown(PopupName::SwitchAccount));
}

// ---- Consent ----

TEST_F(AccountPopupsTest, TheDetailPressAlreadyStoresAgreementAndOnlyTheExplicitRefusalStoresNo) {
    auto* consent = static_cast<Popup::ConsentPopup*>(Popups().RetrieveModule(PopupName::Consent));
    Open(PopupName::Consent);
    EXPECT_EQ(AnalyticsCount("consent_open"), 1);
    EXPECT_FALSE(PartShown("ConsentPopup", "DenyButton")) << "never on the first page";
    EXPECT_EQ(UiDriver::TextOf(Part("ConsentPopup", "Title")).value_or(""), "Ads");

    // The first press on this button turns to the second page and stores the agreement at the same
    // time. IsDecline is true from then on, although the stored value is yes.
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "DetailButton")));
    EXPECT_TRUE(consent->IsDecline());
    // The default passed here is the opposite of the expected value, so true can come only from
    // storage. The check after the refusal does the same the other way round, with true as its
    // default.
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::ConsentAgreement, false));
    EXPECT_EQ(StorageManager::Load(StorageKey::ConsentVersion, "none"), Engine::Application::Version());
    EXPECT_EQ(AnalyticsCount("consent_agree_imp"), 1);
    // No translation is registered for this title, so the key itself is shown and proves that the
    // page has changed.
    EXPECT_EQ(UiDriver::TextOf(Part("ConsentPopup", "Title")).value_or(""), "CONSENT_TITLE");
    EXPECT_TRUE(PartShown("ConsentPopup", "DenyButton"));

    ui.PressBack();
    Frames(30);
    EXPECT_FALSE(Shown(PopupName::Consent));
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::ConsentAgreement, false)) << "the back key keeps the 1";

    // Reopened on the first page; the explicit refusal stores the no.
    Open(PopupName::Consent);
    // The earlier visit to the second page must not carry over into a new opening.
    EXPECT_FALSE(consent->IsDecline());
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "DetailButton")));
    // Leaves time between the two presses, so that the second one counts.
    Frames(40);
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "DenyButton")));
    Frames(30);
    EXPECT_FALSE(Shown(PopupName::Consent));
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::ConsentAgreement, true));
    EXPECT_EQ(AnalyticsCount("consent_deny"), 1);
}

TEST_F(AccountPopupsTest, AcceptOnTheSecondPageIsSupportAndTheSecondDetailPressOpensTheProfileTab) {
    Open(PopupName::Consent);
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "DetailButton")));
    Frames(40);
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "AcceptButton")));
    Frames(30);
    // Accepting after the detail page is counted under its own event and not as the plain
    // agreement.
    EXPECT_EQ(AnalyticsCount("consent_support"), 1);
    EXPECT_EQ(AnalyticsCount("consent_agree"), 0);
    EXPECT_FALSE(Shown(PopupName::Consent));

    // The popup is not built again: the new configuration has to take effect at its next opening.
    features = std::make_shared<Features>(false);
    Ombrix::Core::GlobalManager::SetFeaturesConfig(features);
    Open(PopupName::Consent);
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "DetailButton")));
    EXPECT_FALSE(PartShown("ConsentPopup", "DenyButton")) << "the configuration allows no refusal";
    Frames(40);
    // On the second page the same button does something else: it closes the consent popup and
    // opens the profile popup at tab index 1.
    ASSERT_TRUE(ui.Tap(Part("ConsentPopup", "DetailButton")));
    Frames(30);
    EXPECT_EQ(AnalyticsCount("consent_detail"), 1);
    EXPECT_FALSE(Shown(PopupName::Consent));
    ASSERT_TRUE(Shown(PopupName::Profile));
    EXPECT_EQ(DataOf(PopupName::Profile)->GetInt("tabIndex"), 1);
}

} // namespace
