/*
 * Drives the sign-in module against a fake REST server: a test sets the answer of a path, calls
 * AuthManager, runs frames until the request queue is idle, then reads what was sent, stored and
 * published. The fixture wires AuthManager and SessionManager to their services and to the
 * harness. BusRecorder gathers bus events and the forbidden callback in one list, so their
 * relative order can be checked. Outcomes arrive while frames run, so checks on them belong after
 * Finish, while the login type is already set when an attempt starts.
 */
#include "webservice/auth/AuthManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/auth/AuthMessages.h"
#include "webservice/auth/AuthService.h"
#include "webservice/session/SessionManager.h"
#include "webservice/session/SessionService.h"

#include "core/bus/Messenger.h"
#include "core/global/GlobalManager.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Stopwatch.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ProtectedStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

namespace Auth = Com::Ombrix::WebService::Auth;
namespace Session = Com::Ombrix::WebService::Session;
using Auth::AuthFailedReason;
using Auth::AuthManager;
using Auth::LoginType;
using Com::Ombrix::Core::ISubscriber;
using Com::Ombrix::Core::Messenger;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using namespace std::chrono_literals;

// What the sign-in module published on the bus, in order.
class BusRecorder final : public ISubscriber<Auth::AuthorizeComplete>,
                          public ISubscriber<Auth::AuthorizeFail>,
                          public ISubscriber<Auth::LogOutComplete> {
public:
    void OnEvent(const Auth::AuthorizeComplete&) override { published.push_back("complete"); }
    void OnEvent(const Auth::AuthorizeFail& fail) override { published.push_back("fail " + std::to_string(fail.Reason)); }
    void OnEvent(const Auth::LogOutComplete&) override { published.push_back("logout"); }
    std::vector<std::string> published;
};

// The data of a successful sign-in: the session token, the token for a later reconnect and the
// account. ASuccessWithoutAKeyPublishesNothing shows what happens when rememberMe is left out.
nlohmann::json TokenData(const std::string& token, const std::string& rememberMe, int accountId) {
    return {{"token", token}, {"rememberMe", rememberMe}, {"accountId", accountId}};
}

class AuthManagerTest : public Testing::WSHarness {
protected:
    AuthManagerTest() {
        // Stopwatches read the member now instead of real time, so a test moves time by adding to
        // it. The lambda holds this fixture's address, which is why the destructor has to take it
        // out again.
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        // The services must be bound before the Inject calls below, which resolve them for the two
        // managers.
        container->Bind<Com::Ombrix::WebService::WSManager>().AsInstance(wsManager);
        container->Bind<Auth::IAuthService>().AsSingle<Auth::AuthService>();
        container->Bind<Session::ISessionService>().AsSingle<Session::SessionService>();
        container->Inject(auth);
        container->Inject(session);
        wsManager->InitializeModule({auth, session});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        Messenger::Instance().Subscribe(bus);
        // The forbidden signal comes from the manager's own handler and not from the bus. It is
        // written to the same list so that a test can see whether it came before or after a bus
        // event.
        wsManager->ForbiddenHandler.Add(this, &AuthManagerTest::OnForbidden);
    }
    // Both settings outlive the fixture. Left in place, the next test would get a time source that
    // points to a destroyed object.
    ~AuthManagerTest() override {
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Base::Stopwatch::SetDefaultSource({});
    }

    // Without data the envelope carries just the code. Loops call this again for the same path and
    // rely on the newest answer replacing the earlier one.
    void Answer(const std::string& path, int code, std::optional<nlohmann::json> data = std::nullopt) {
        server.Route("POST", "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }
    // Runs frames until the queue is idle again.
    void Finish() { ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; })); }
    // Address and password have no influence, because the fake server answers by path. A
    // successful call adds "complete" to the recorded events, so tests that compare the whole list
    // count it or clear the list first.
    void SignIn(const std::string& token, const std::string& rememberMe, int accountId) {
        Answer("auth/login", 200, TokenData(token, rememberMe, accountId));
        auth->EmailAuth("device", "a@b.c", "pw", 1);
        Finish();
    }

    void OnForbidden(Base::Event<>::Sender, const Base::EventArgs&) { bus->published.push_back("forbidden"); }

    std::chrono::nanoseconds now{0};
    std::shared_ptr<AuthManager> auth = std::make_shared<AuthManager>();
    std::shared_ptr<Session::SessionManager> session = std::make_shared<Session::SessionManager>();
    std::shared_ptr<BusRecorder> bus = std::make_shared<BusRecorder>();
};

TEST_F(AuthManagerTest, EachSignInKindPostsItsPathAndFields) {
    // The bodies fix the order of the fields as well as their encoding. A space becomes +, @
    // becomes %40 and ë becomes its two UTF-8 bytes, %C3%AB. The order differs between kinds:
    // Apple and guest send store before locale.
    const struct {
        const char* path;
        std::function<void(AuthManager&)> signIn;
        std::string body;  // before the common fields
        LoginType loginType;
    } cases[] = {
        {"auth/login", [](AuthManager& a) { a.EmailAuth("dev 1", "zoë@x.fr", "p&w=1", 1); },
         "uuid=dev+1&email=zo%C3%AB%40x.fr&password=p%26w%3D1&store=1", LoginType::Email},
        {"auth/facebook", [](AuthManager& a) { a.FacebookAuth("dev", "fb-token", "fr_FR", 1); },
         "uuid=dev&accessToken=fb-token&locale=fr_FR&store=1", LoginType::Facebook},
        {"auth/google", [](AuthManager& a) { a.GoogleAuth("dev", "code", "fr_FR", 1); },
         "uuid=dev&token=code&locale=fr_FR&store=1", LoginType::Google},
        {"auth/apple", [](AuthManager& a) { a.AppleAuth("dev", "payload", "fr_FR", 1); },
         "uuid=dev&payload=payload&store=1&locale=fr_FR", LoginType::Apple},
        {"auth/device", [](AuthManager& a) { a.LoginWithGuest("dev", "fr_FR", 1, true); },
         "uuid=dev&store=1&locale=fr_FR&checkBind=true", LoginType::Guest},
    };
    // Each round gets its own account id and token, starting at 101, so a token left over from an
    // earlier round cannot pass as the new one.
    int accountId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ++accountId;
        Answer(c.path, 200, TokenData("session-" + std::to_string(accountId), "remember", accountId));
        c.signIn(*auth);
        EXPECT_EQ(auth->LoginType(), c.loginType) << "set when the attempt starts";
        Finish();

        const auto sent = RequestsTo(std::string("/v1/") + c.path);
        ASSERT_EQ(sent.size(), 1u);
        // A sign-in request itself still carries the token of the session it is about to replace:
        // the third round, account 103, sends session-102. The first round has no session and so
        // no token field.
        EXPECT_EQ(sent[0].body, c.body + "&appId=9&version=1.2.3" +
                                    (accountId > 101 ? "&ombrix_token=session-" + std::to_string(accountId - 1) : ""));
        EXPECT_EQ(auth->Token(), "session-" + std::to_string(accountId));
        EXPECT_EQ(StorageManager::LoadInt(StorageKey::AccountId, 0), accountId);
        // The default -9 belongs to no expected login type, so a value that was not stored fails
        // here.
        EXPECT_EQ(StorageManager::LoadInt(StorageKey::LoginType, -9), static_cast<int>(c.loginType));
    }
    EXPECT_EQ(bus->published.front(), "complete") << "no log-out before the first session";
    // Five sign-ins follow one another and each one after the first ends a session, which gives
    // four log-outs.
    EXPECT_EQ(std::count(bus->published.begin(), bus->published.end(), "logout"), 4);
}

TEST_F(AuthManagerTest, ASignInKeepsTheSessionTokenAndStoresTheReloginTokenApart) {
    EXPECT_FALSE(auth->IsLogin());
    EXPECT_EQ(auth->Token(), "");
    SignIn("guest-session", "guest-remember", 7);
    SignIn("mail-session", "mail-remember", 8);

    // The old session is logged out before the new one is announced, so listeners can drop the old
    // account's state first.
    EXPECT_THAT(bus->published, ElementsAre("complete", "logout", "complete"));
    EXPECT_TRUE(auth->IsLogin());
    EXPECT_EQ(auth->Token(), "mail-session");
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::AccountId, 0), 8);
    // StorageManager and ProtectedStore return the same value for this key, whereas the session
    // token is read from the manager.
    EXPECT_EQ(StorageManager::Load(StorageKey::OmbrixToken, ""), "mail-remember");
    EXPECT_EQ(Engine::ProtectedStore::Load("OmbrixToken"), "mail-remember");
    EXPECT_EQ(Engine::Prefs::GetString("OmbrixToken", "none"), "none") << "the re-login token is a secret";
}

TEST_F(AuthManagerTest, EveryCallAfterASignInCarriesTheSessionToken) {
    server.Route("GET", "/v1/item", FakeRestServer::Envelope(200));
    // The same call is made before and after the sign-in, so the two targets differ by nothing but
    // the added token.
    wsManager->Load(nullptr, Com::Ombrix::WebService::ContentType::Text(), "item");
    Finish();
    SignIn("session", "remember", 7);
    wsManager->Load(nullptr, Com::Ombrix::WebService::ContentType::Text(), "item");
    Finish();

    const auto sent = RequestsTo("/v1/item");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].target, "/v1/item?appId=9&version=1.2.3");
    EXPECT_EQ(sent[1].target, "/v1/item?appId=9&version=1.2.3&ombrix_token=session");
}

TEST_F(AuthManagerTest, AFailedSignInPublishesItsReasonAndKeepsThePreviousSession) {
    SignIn("session", "remember", 7);
    // The value -1 stands for a code without a reason of its own. 624 is among them here, although
    // the guest sign-in reports it with reason 7.
    const struct {
        int code;
        int reason;
    } cases[] = {
        {623, AuthFailedReason::InvalidToken},  {621, AuthFailedReason::AccountNotExist},
        {629, AuthFailedReason::AccountDeleted}, {622, AuthFailedReason::WrongPassword},
        {625, AuthFailedReason::AccountBanned}, {640, AuthFailedReason::SystemMaintenance},
        {500, AuthFailedReason::SystemMaintenance}, {503, AuthFailedReason::SystemMaintenance},
        {611, -1}, {624, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        bus->published.clear();
        Answer("auth/7/reconnect", c.code);
        auth->Reconnect("device", "remember", 7, 1);
        Finish();
        // Must stop the test when it fails, because front() on an empty list is undefined.
        ASSERT_FALSE(bus->published.empty());
        EXPECT_EQ(bus->published.front(), "fail " + std::to_string(c.reason));
        EXPECT_EQ(auth->Token(), "session");
        // Closes a message that this code may have opened, so the next round starts without it.
        CloseMessage();
    }

    bus->published.clear();
    // This code does two things: the failure is published first, then the forbidden handler is
    // called.
    Answer("auth/7/reconnect", 600);
    auth->Reconnect("device", "remember", 7, 1);
    Finish();
    EXPECT_THAT(bus->published, ElementsAre("fail -1", "forbidden"));
}

// Without an answer the sign-in still ends, with the service error, and is not sent again here: it
// fails as unserved, for the caller to try again.
TEST_F(AuthManagerTest, AGuestSignInThatFailsAtTheHttpLevelEndsWithTheServiceError) {
    // The HTTP status itself is 500 and the body is no JSON envelope, unlike the replies of
    // Answer, which carry their code inside an envelope.
    FakeRestServer::Reply failed;
    failed.status = 500;
    failed.body = "<html>busy</html>";
    server.Route("POST", "/v1/auth/device", failed);
    auth->LoginWithGuest("device", "fr_FR", 1, false);
    Finish();
    EXPECT_THAT(bus->published, ElementsAre("fail 6"));
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_EQ(RequestsTo("/v1/auth/device").size(), 1u);
}

// A guest's account cannot be refused: the sign-in fails only for a bound device or a service
// that did not serve it.
TEST_F(AuthManagerTest, TheGuestSignInFailsOnlyWhenTheDeviceIsBoundOrItWasNotServed) {
    // An empty list means that nothing is published: 621 and 623 stay silent here, while Reconnect
    // reports them as AccountNotExist and InvalidToken. 403 reaches the forbidden handler without
    // a failure on the bus.
    const struct {
        int code;
        std::vector<std::string> published;
    } cases[] = {
        {624, {"fail 7"}},
        {621, {}},
        {623, {}},
        {403, {"forbidden"}},
        {500, {"fail 6"}},
        {503, {"fail 6"}},
        {640, {"fail 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        bus->published.clear();
        Answer("auth/device", c.code);
        auth->LoginWithGuest("device", "fr_FR", 1, false);
        Finish();
        // Compares the complete list, so an additional event fails the case as well.
        EXPECT_EQ(bus->published, c.published);
    }
}

TEST_F(AuthManagerTest, ReconnectKeepsTheStoredLoginType) {
    Answer("auth/123/reconnect", 200, TokenData("session", "remember", 123));
    auth->Reconnect("device", "remember", 123, 1);
    // With nothing stored yet the type is None, and that is written back as -1; the default 0 in
    // the next check proves that it was really stored.
    EXPECT_EQ(auth->LoginType(), LoginType::None);
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::LoginType, 0), -1);
    Finish();

    // Changed in storage behind the manager's back: the second reconnect must read the type from
    // there and not reuse the None of the first.
    StorageManager::Save(StorageKey::LoginType, static_cast<int>(LoginType::Google));
    auth->Reconnect("device", "remember", 123, 1);
    EXPECT_EQ(auth->LoginType(), LoginType::Google);
    Finish();

    const auto sent = RequestsTo("/v1/auth/123/reconnect");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_THAT(sent[0].body, testing::StartsWith("uuid=device&token=remember&store=1&appId=9"));
}

TEST_F(AuthManagerTest, ASuccessWithoutAKeyPublishesNothing) {
    // rememberMe is missing. Token and password both contain the word "secret", so the check of
    // the log lines at the end catches either of them.
    Answer("auth/login", 200, nlohmann::json{{"token", "secret-session"}, {"accountId", 7}});
    auth->EmailAuth("device", "a@b.c", "secret-password", 1);
    Finish();
    EXPECT_THAT(bus->published, IsEmpty());
    EXPECT_FALSE(auth->IsLogin());
    EXPECT_TRUE(ServiceErrorShown());
    for (const auto& line : logged) EXPECT_THAT(line, Not(HasSubstr("secret")));
}

TEST_F(AuthManagerTest, TheKeepAlivePingsEveryFiveMinutesWhileASessionIsHeld) {
    server.Route("GET", "/v1/session", FakeRestServer::Envelope(200, "ok"));
    // 300,001 ms is one millisecond more than five minutes. Step(0) runs a frame without adding
    // frame time, so only the stopwatch source moves.
    const auto fiveMinutesLater = [this] {
        now += 300001ms;
        loop.Step(0);
        Finish();
    };

    wsManager->Initialize();
    fiveMinutesLater();
    EXPECT_TRUE(RequestsTo("/v1/session").empty()) << "no session token yet";

    SignIn("session", "remember", 7);
    fiveMinutesLater();
    EXPECT_EQ(RequestsTo("/v1/session").size(), 1u);
    // One millisecond short of five minutes since the last ping, so none is due. The 2 ms added
    // below bring the total to 300,001 ms and the second ping goes out.
    now += 299999ms;
    loop.Step(0);
    Finish();
    EXPECT_EQ(RequestsTo("/v1/session").size(), 1u);
    now += 2ms;
    loop.Step(0);
    Finish();
    ASSERT_EQ(RequestsTo("/v1/session").size(), 2u);
    EXPECT_EQ(RequestsTo("/v1/session")[1].target, "/v1/session?appId=9&version=1.2.3&ombrix_token=session");

    // The session token is still held at this point, so it is the dispose that stops the pings.
    wsManager->Dispose();
    fiveMinutesLater();
    EXPECT_EQ(RequestsTo("/v1/session").size(), 2u);
}

} // namespace
