/*
 * Checks how the controller starts, chooses its sign-in and reacts to the outcome. A start without
 * a stored token signs in as a guest, a stored token reconnects, and a successful sign-in starts
 * the REST modules, whose first bet load connects the game server. Failures are published as
 * messages and platform sign-ins are answered by in-memory services, so each branch can be reached
 * without a real account. Popups, recorded requests, storage and analytics counts are the
 * evidence. The platform services are process-wide, so the fixture installs them before a test and
 * takes them away after it.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "core/helpers/DeviceIndentifier.h"
#include "core/notification/LocalNotificationHelper.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/GamesSignIn.h"
#include "platform/services/SocialNetwork.h"
#include "platform/services/SystemSignIn.h"
#include "webservice/auth/AuthMessages.h"
#include "webservice/auth/LoginType.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Core::Messenger;
using Com::Ombrix::Helper::DeviceIndentifier;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::WebService::Auth::AuthFailedReason;
using Com::Ombrix::WebService::Auth::AuthorizeFail;
using Com::Ombrix::WebService::Auth::LoginType;
using testing::ElementsAre;
using testing::IsEmpty;

// A fixed, stateless configuration; the fixture registers a new one for each test.
class MiscConfig final : public Com::Ombrix::Config::IMiscConfig {
public:
    std::string FacebookPermissions() const override { return "email"; }
    std::string PrivacyUrl() const override { return ""; }
    std::string FacebookContactUrl() const override { return ""; }
    std::string TermOfUseUrl() const override { return ""; }
    std::string ReportEmail() const override { return ""; }
};

// Holds the in-memory platform services and registers them process-wide for the length of one
// test.
class StartAndSignInTest : public ControllerFixture {
protected:
    // The three services are declared further down with initialisers, and members are built before
    // the constructor body runs, so they already exist when they are registered here.
    StartAndSignInTest() {
        GlobalManager::SetMiscConfig(std::make_shared<MiscConfig>());
        Platform::SocialNetwork::SetInstance(social);
        Platform::GamesSignIn::SetInstance(games);
        Platform::SystemSignIn::SetInstance(system);
    }
    // The registrations outlive the fixture object, so leaving them would hand this test's
    // services to the next one. The Android bridge is cleared as well, although a single test sets
    // it, so that a failed assertion there cannot leave it behind. This body runs before the base
    // fixture is torn down.
    ~StartAndSignInTest() override {
        Platform::SocialNetwork::SetInstance(nullptr);
        Platform::GamesSignIn::SetInstance(nullptr);
        Platform::SystemSignIn::SetInstance(nullptr);
        Platform::AndroidBridge::SetInstance(nullptr);
        GlobalManager::SetMiscConfig(nullptr);
    }

    // Drops what the loading popup and the messages show, and the requests not yet sent.
    void Clear() {
        Popups().HideAll();
        // A request still waiting from one row would be charged to the next, where the failure
        // test expects WaitingCount() to be 0.
        loader->StopAll();
    }

    // Shared with the platform registrations, so a result that a test sets through these pointers
    // is the one the controller receives.
    std::shared_ptr<Platform::InMemorySocialNetwork> social = std::make_shared<Platform::InMemorySocialNetwork>();
    std::shared_ptr<Platform::InMemoryGamesSignIn> games = std::make_shared<Platform::InMemoryGamesSignIn>();
    std::shared_ptr<Platform::InMemorySystemSignIn> system = std::make_shared<Platform::InMemorySystemSignIn>();
};

TEST_F(StartAndSignInTest, TheFirstStartSignsInAsAGuestAtTheEndOfItsFirstFrame) {
    // Added by hand instead of through StartController, to look at the moment before the first
    // frame: nothing is waiting yet, and one frame later the guest sign-in is on its way.
    Engine::GameObject::Create("Controller")->AddComponent<Controller>();
    EXPECT_EQ(loader->WaitingCount(), 0);
    Frames(1);

    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::NeverSleep);
    EXPECT_TRUE(Shown(PopupName::Loading)) << "the guest entry point shows it";
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/device"); }));
    const auto request = RequestsTo("POST", "auth/device").front();
    EXPECT_EQ(Field(request, "uuid"), DeviceIndentifier::UUID());
    EXPECT_EQ(Field(request, "locale"), "en_US");
    EXPECT_EQ(Field(request, "store"), "1");
    EXPECT_EQ(Field(request, "checkBind"), "true");
    // The missing popup below means something only after the probe has finished, so its result is
    // awaited first.
    EXPECT_TRUE(PumpUntil([this] { return probe->HasInternet(); })) << "the connectivity probe ran";
    EXPECT_FALSE(Shown(PopupName::NoConnection));
}

TEST_F(StartAndSignInTest, AStoredTokenReconnectsWithTheStoredAccountIdOrZero) {
    StoreLogin(RememberToken, AccountId);
    StartController();
    EXPECT_TRUE(Shown(PopupName::Loading));
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/42/reconnect"); }));
    const auto request = RequestsTo("POST", "auth/42/reconnect").front();
    EXPECT_EQ(Field(request, "token"), RememberToken);
    EXPECT_EQ(Field(request, "uuid"), DeviceIndentifier::UUID());
    EXPECT_EQ(Field(request, "store"), "1");

    // Removes the id but leaves the token. The token alone decides for a reconnect, and the
    // missing id turns the path from auth/42 into auth/0; a guest sign-in is not sent in either
    // case.
    StorageManager::Remove(StorageKey::AccountId);
    controller->AutoLogin();
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/0/reconnect"); }));
    EXPECT_FALSE(Requested("POST", "auth/device"));
}

TEST_F(StartAndSignInTest, AnUnreachableServiceShowsTheNoConnectionPopupAndTheSignInGoesOn) {
    // Nothing is expected to listen there, so the probe fails while the sign-in still reaches the
    // fake server, which has its own address. It must be set before the start, because the probe
    // runs then.
    probe->Url = "http://127.0.0.1:1/";
    StartController();
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::NoConnection); }));
    EXPECT_TRUE(PumpUntil([this] { return Requested("POST", "auth/device"); }));
}

// Follows the chain of a successful start: sign-in, REST modules, first bet load, game-server
// login, loading popup closed.
TEST_F(StartAndSignInTest, ASignInStartsTheModulesAndTheFirstBetLoadConnectsTheGameServer) {
    AnswerSignIns();
    // Empty lists are enough: the connection waits for the bet load to complete, not for any bet
    // in it.
    Answer("GET", "game/setting/variant", 200, nlohmann::json::array());
    Answer("GET", "game/setting/bet", 200, nlohmann::json::array());
    // Games counted while offline are reported once and then forgotten: a stored 3 gives one
    // event, not three, and the key is gone afterwards.
    StorageManager::Save(StorageKey::OfflineGameCounter, 3);

    StartController();
    ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 1; }));
    EXPECT_EQ(gameServer.Logins()[0].params->GetUtfString("t"), SessionToken);
    EXPECT_TRUE(Requested("GET", "app/account")) << "the REST modules were started";
    EXPECT_EQ(AnalyticsCount("offline_game_start"), 1);
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::OfflineGameCounter));
    EXPECT_TRUE(PumpUntil([this] { return !Shown(PopupName::Loading); })) << "the game-server login closes it";

    // A later bet reload is no first load: the connection stays the one it is.
    catalogue->ReloadBet();
    // The count of 2 is the load made at sign-in plus this reload. The settling after it leaves
    // time for a second connection, which the last check would see.
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("GET", "game/setting/bet").size() == 2; }));
    Settle();
    EXPECT_EQ(gameServer.Connections(), 1u);
}

TEST_F(StartAndSignInTest, EachSignInFailureHidesTheLoadingPopupAndSaysWhatItMeans) {
    // An empty storedType means that no type is stored at all. The field guestSignIn tells whether
    // the failure itself leads to a new guest sign-in, which also decides whether the loading
    // popup is up again at the end.
    struct Case {
        const char* name;
        int reason;
        std::optional<LoginType> storedType;
        bool switchAccount;
        std::string message;
        bool guestSignIn;
    };
    // An invalid token is the reason that depends on storage: after a social sign-in the player is
    // asked to switch accounts, while a stored guest type or none leads straight to a new guest
    // sign-in. A deleted account also goes on as a guest. Maintenance and the two unknown numbers
    // hide the loading popup and say nothing.
    const Case cases[] = {
        {"invalid token after a social sign-in", AuthFailedReason::InvalidToken, LoginType::Facebook, true,
         "MESSAGE_POPUP_TOKEN_CHANGE", false},
        {"invalid token after a guest sign-in", AuthFailedReason::InvalidToken, LoginType::Guest, false,
         "MESSAGE_POPUP_TOKEN_CHANGE", true},
        {"invalid token, no type stored", AuthFailedReason::InvalidToken, std::nullopt, false,
         "MESSAGE_POPUP_TOKEN_CHANGE", true},
        {"account missing", AuthFailedReason::AccountNotExist, {}, false, "MESSAGE_POPUP_ACCOUNT_NOT_EXIST", false},
        {"account deleted", AuthFailedReason::AccountDeleted, {}, false, "MESSAGE_POPUP_ACCOUNT_DELETED_CONTENT", true},
        {"wrong password", AuthFailedReason::WrongPassword, {}, false, "MESSAGE_POPUP_LOGIN_FAIL", false},
        {"banned", AuthFailedReason::AccountBanned, {}, false, "MESSAGE_POPUP_USER_BANNED_MESSAGE", false},
        {"maintenance", AuthFailedReason::SystemMaintenance, {}, false, "", false},
        {"device bound to an account", AuthFailedReason::AccountNotFound, {}, true, "", false},
        {"unmapped", -1, {}, false, "", false},
        {"unknown", 99, {}, false, "", false},
    };
    StartController();
    // The start sends its own guest sign-in; it has to be on record before the loop, or the first
    // row would count it as its own.
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/device"); }));
    for (const Case& c : cases) {
        Clear();
        // Stored afresh for each row, because the invalid-token rows delete the token and a guest
        // sign-in writes its type.
        StoreLogin(RememberToken, AccountId);
        if (c.storedType) StorageManager::Save(StorageKey::LoginType, static_cast<int>(*c.storedType));
        else StorageManager::Remove(StorageKey::LoginType);
        const auto guestsBefore = RequestsTo("POST", "auth/device").size();
        // Put up so that its disappearance can be seen. In the rows that sign in as a guest it is
        // hidden and then shown again by the new sign-in.
        Popups().ShowLoading(PopupName::None);

        // Published in place of a service answer; the popups and the storage are changed before
        // this call returns, so they are checked without a wait.
        Messenger::Instance().PublishEvent(AuthorizeFail(c.reason));

        EXPECT_EQ(Shown(PopupName::Loading), c.guestSignIn) << c.name;
        EXPECT_EQ(Shown(PopupName::SwitchAccount), c.switchAccount) << c.name;
        EXPECT_EQ(MessageContent(), c.message) << c.name;
        if (c.reason == AuthFailedReason::InvalidToken) {
            EXPECT_FALSE(StorageManager::HasKey(StorageKey::OmbrixToken)) << c.name;
            // The guest sign-in stores its own type at once.
            EXPECT_EQ(StorageManager::LoadInt(StorageKey::LoginType, -1), c.guestSignIn ? static_cast<int>(LoginType::Guest) : -1)
                << c.name;
        }
        // A new sign-in takes time to reach the server and is waited for. Its absence can be
        // checked at once, as a request would already stand in the loader's queue.
        if (c.guestSignIn)
            EXPECT_TRUE(PumpUntil([&] { return RequestsTo("POST", "auth/device").size() > guestsBefore; })) << c.name;
        else
            EXPECT_EQ(loader->WaitingCount(), 0) << c.name << ": nothing was sent";
    }
}

// The ways to sign in differ in where the credential comes from, but share the loading popup and
// the device fields. The field and value of a row show that the right credential reached the right
// path.
TEST_F(StartAndSignInTest, EachSignInEntryPointShowsTheLoadingPopupAndPostsItsSignIn) {
    struct Case {
        const char* name;
        std::function<void(Controller&)> signIn;
        std::string path;
        std::string field;
        std::string value;
    };
    // Prepares what the platform services hand over. The e-mail row needs nothing here, since its
    // credentials are arguments of the call.
    games->SetAccount("Player", "games-code");
    system->SetSignInResult({"apple-payload", ""});
    social->SetLoginResult(Platform::SocialLoginResult::Success("social-token"));
    const Case cases[] = {
        {"e-mail", [](Controller& c) { c.Login("ann@example.org", "secret"); }, "auth/login", "email", "ann@example.org"},
        {"social network", [](Controller& c) { c.LoginWithFacebook(false); }, "auth/facebook", "accessToken", "social-token"},
        {"games service", [](Controller& c) { c.LoginWithGoogle(); }, "auth/google", "token", "games-code"},
        {"other platform", [](Controller& c) { c.LoginWithApple(); }, "auth/apple", "payload", "apple-payload"},
    };
    StartController();
    for (const Case& c : cases) {
        // Takes down the popup of the start or of the previous row, so that the one seen below was
        // shown by this entry point.
        Clear();
        c.signIn(*controller);
        EXPECT_TRUE(Shown(PopupName::Loading)) << c.name;
        ASSERT_TRUE(PumpUntil([&] { return Requested("POST", c.path); })) << c.name;
        // Each row has a path of its own, so the first request on it is the one this row sent.
        const auto request = RequestsTo("POST", c.path).front();
        EXPECT_EQ(Field(request, c.field), c.value) << c.name;
        EXPECT_EQ(Field(request, "uuid"), DeviceIndentifier::UUID()) << c.name;
        EXPECT_EQ(Field(request, "store"), "1") << c.name;
    }
}

// Stopping before the service is the point: the player gets a message, the popup goes, and a given
// error code ends up in the analytics name, as "denied" does in auth_err_denied. An empty
// analyticsEvent means that the row checks no event.
TEST_F(StartAndSignInTest, APlatformSignInThatGivesNoTokenHidesTheLoadingPopupAndSendsNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(Controller&)> signIn;
        std::string message;
        std::string analyticsEvent;
    };
    const Case cases[] = {
        {"social login cancelled", [this] { social->SetLoginResult(Platform::SocialLoginResult::Cancel()); },
         [](Controller& c) { c.LoginWithFacebook(true); }, "MESSAGE_POPUP_LOGIN_FACEBOOK_FAIL", ""},
        {"games sign-in failed", [this] { games->SetSignInResult(Platform::GamesSignInResult::Failure("denied")); },
         [](Controller& c) { c.LoginWithGoogle(); }, "MESSAGE_POPUP_TRY_LOGIN_AGAIN", "auth_err_denied"},
        {"games sign-in without a server code",
         [this] {
             // The previous row left the service refusing, so success has to be set again. The
             // sign-in then works but yields an empty server code, which is treated as a failure
             // too.
             games->SetSignInResult(Platform::GamesSignInResult::Succeeded());
             games->SetAccount("Player", "");
         },
         [](Controller& c) { c.LoginWithGoogle(); }, "MESSAGE_POPUP_TRY_LOGIN_AGAIN", ""},
        {"games continuation without a token", [] {},
         [](Controller& c) { c.OnLoginGoogleComplete("", "no-code"); }, "MESSAGE_POPUP_LOGIN_GOOGLE_FAIL",
         "lg_err_no-code"},
        {"other platform without a payload", [this] { system->SetSignInResult({"", "cancelled"}); },
         [](Controller& c) { c.LoginWithApple(); }, "MESSAGE_POPUP_LOGIN_APPLE_FAIL", "lg_err_cancelled"},
    };
    StartController();
    for (const Case& c : cases) {
        Clear();
        c.arrange();
        c.signIn(*controller);
        ASSERT_TRUE(PumpUntil([&] { return !MessageContent().empty(); })) << c.name;
        EXPECT_EQ(MessageContent(), c.message) << c.name;
        EXPECT_FALSE(Shown(PopupName::Loading)) << c.name;
        if (!c.analyticsEvent.empty()) {
            EXPECT_EQ(AnalyticsCount(c.analyticsEvent), 1) << c.name;
        }
    }
    // One wait serves all rows: after it, none of the three paths may have been requested,
    // whichever row would have been the cause.
    Settle();
    for (const char* path : {"auth/facebook", "auth/google", "auth/apple"}) EXPECT_FALSE(Requested("POST", path)) << path;
}

// Two separate effects of a loaded profile: its locale is sent to the service each time, but its
// texts are loaded only when it differs from the current locale.
TEST_F(StartAndSignInTest, TheProfileLocaleIsSentAndAppliedUnlessItIsTheCurrentOne) {
    Answer("PUT", "account/locale", 200);
    Answer("GET", "translation/text/de_DE", 201);
    StartSignedIn();

    Answer("GET", "app/account", 200, nlohmann::json{{"id", AccountId}, {"createTime", 0}, {"locale", "de_DE"}});
    account->LoadProfile();
    ASSERT_TRUE(PumpUntil([this] { return Requested("GET", "translation/text/de_DE"); }));
    ASSERT_TRUE(PumpUntil([this] { return Requested("PUT", "account/locale"); }));
    EXPECT_EQ(Field(RequestsTo("PUT", "account/locale").front(), "locale"), "de_DE");

    // The current locale is still en_US, so this profile causes a second PUT but no load of texts.
    Answer("GET", "app/account", 200, nlohmann::json{{"id", AccountId}, {"createTime", 0}, {"locale", "en_US"}});
    account->LoadProfile();
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("PUT", "account/locale").size() == 2; }));
    EXPECT_EQ(Field(RequestsTo("PUT", "account/locale").back(), "locale"), "en_US");
    // Leaves time for an unwanted translation request, which the two checks below would then find.
    Settle();
    EXPECT_FALSE(Requested("GET", "translation/text/en_US")) << "the current locale is not loaded again";
    EXPECT_EQ(RequestsTo("GET", "translation/text/de_DE").size(), 1u);
}

TEST_F(StartAndSignInTest, TheApplicationConfigurationRefreshesTheLinkReminder) {
    StartSignedIn();
    int reminders = 0;
    const auto token = account->BindReminderHandler.Add([&](const void*, const Base::EventArgs&) { ++reminders; });
    Answer("GET", "app", 200, nlohmann::json{{"bindSuggestTime", 0}});
    application->LoadConfig();
    EXPECT_TRUE(PumpUntil([&] { return reminders == 1; }));
    // The handler refers to a local counter, and the account manager outlives this test body, so
    // it must be detached before the counter goes out of scope.
    account->BindReminderHandler.Remove(token);
}

TEST_F(StartAndSignInTest, TheActiveEventComesAtStartWithTheOpeningNotificationAndOnEveryReturn) {
    auto bridge = std::make_shared<Platform::InMemoryAndroidBridge>();
    bridge->SetPresent(true);
    bridge->SetLaunchIntExtra("notificationId", 2);
    // Installed before the start, because the launch value is read then; here 2 is reported as
    // noti_open_frtable.
    Platform::AndroidBridge::SetInstance(bridge);
    StartController();
    EXPECT_EQ(AnalyticsCount("app_active"), 1);
    EXPECT_EQ(AnalyticsCount("noti_open_frtable"), 1);

    // Going to the background adds nothing and coming back adds one, so the count goes 1, 1, 2.
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(AnalyticsCount("app_active"), 1);
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(AnalyticsCount("app_active"), 2);
}

TEST_F(StartAndSignInTest, ASecondControllerDestroysItsObjectAndListensToNothing) {
    StartController();
    Engine::GameObject::Create("Later")->AddComponent<Controller>();
    // Long enough for the second object to be destroyed and for a sign-in at the end of its first
    // frame to be sent, had it made one.
    Frames(2);

    EXPECT_EQ(Controller::Instance(), controller);
    EXPECT_EQ(Engine::GameObject::Find("Later"), nullptr);
    // A second subscriber would raise these counts to 2, and the friend handler's count above the
    // 2 that the first controller accounts for.
    EXPECT_EQ(ws->ForbiddenHandler.Count(), 1u);
    EXPECT_EQ(sf->DisconnectHandler.Count(), 1u);
    EXPECT_EQ(friends->FriendLoadedHandler.Count(), 2u) << "the first controller's two handlers";
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/device"); }));
    Settle();
    // The settling before it lets a second guest sign-in arrive; exactly one means that the later
    // controller sent none.
    EXPECT_EQ(RequestsTo("POST", "auth/device").size(), 1u);
}

TEST_F(StartAndSignInTest, TheConsentAnswersAreRecordedAndTheChoiceStored) {
    StartController();
    controller->OnConsentAccepted(nullptr, {});
    EXPECT_EQ(AnalyticsCount("consent_agree"), 1);
    // The default is the opposite of the expected answer, here and in the check after the refusal,
    // so a choice that was never stored fails both.
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::ConsentAgreement, false));

    // Placed between the acceptance and the refusal, so that a stored true is there to be kept.
    // The error text ends the event name: "E42" gives ads_cnst_err_E42.
    controller->OnConsentError(nullptr, "E42");
    EXPECT_EQ(AnalyticsCount("ads_cnst_err_E42"), 1);
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::ConsentAgreement, false)) << "an error keeps the choice";

    controller->OnConsentDeclined(nullptr, {});
    EXPECT_EQ(AnalyticsCount("consent_deny"), 1);
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::ConsentAgreement, true));
}

} // namespace
