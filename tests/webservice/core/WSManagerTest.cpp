/*
 * Follows a web-service call from its request fields to the typed response, and then to the
 * handling that calls share: status handlers, loading popup and error message. Order matters as
 * much as outcome here, so the caller and the handlers write to one list that each test compares
 * as a whole. Table tests reset the reply, the list and the open message after each case, because
 * the next case starts from the same fixture. Further tests cover how the manager starts, stops
 * and finds its modules, and what becomes of a reply that arrives after Dispose.
 */
#include "webservice/core/WSManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/auth/AuthToken.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace {

using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::ForwardData;
using Com::Ombrix::WebService::IWSModule;
using Com::Ombrix::WebService::RequestData;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::Auth::AuthToken;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class WSManagerTest : public Testing::WSHarness {
protected:
    // Each handler adds one word to the order list, which shows whether it ran before or after the
    // caller.
    WSManagerTest() {
        wsManager->ForbiddenHandler.Add(this, &WSManagerTest::OnForbidden);
        wsManager->ServiceUnavailableHandler.Add(this, &WSManagerTest::OnUnavailable);
        wsManager->ServiceMaintenanceHandler.Add(this, &WSManagerTest::OnMaintenance);
    }

    // Sends one call and runs frames until it was answered or given up, recording in `order` what
    // happened and in `reply` what the caller saw.
    void Call(const std::string& path, const ContentType& type, const std::string& method = "GET") {
        wsManager->Load(
            [this](const Response& response) {
                // Copied, because the checks run after the callback has returned.
                reply.emplace(response);
                // The message raises no event, so its place is found by looking here: one that is
                // already open means it came before the caller.
                order.push_back(Testing::WSHarness::ServiceErrorShown() ? "caller after popup" : "caller");
            },
            type, path, {}, method, ForwardData(42));
        // Waits for the loader and not for the caller, who hears nothing when a reply is
        // unreadable.
        ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }));
        if (ServiceErrorShown()) order.push_back("popup");
    }

    void OnForbidden(Base::Event<>::Sender, const Base::EventArgs&) { order.push_back("forbidden"); }
    void OnUnavailable(Base::Event<>::Sender, const Base::EventArgs&) { order.push_back("unavailable"); }
    void OnMaintenance(Base::Event<>::Sender, const Base::EventArgs&) { order.push_back("maintenance"); }

    // Stays empty when the caller was not called.
    std::optional<Response> reply;
    std::vector<std::string> order;
};

TEST_F(WSManagerTest, CallsCarryTheCommonFieldsUnderTheServiceBase) {
    server.Route("GET", "/v1/friend/all", FakeRestServer::Envelope(200));
    server.Route("POST", "/v1/auth/login", FakeRestServer::Envelope(200));
    RequestData fields;
    fields.AddField("a", "x");
    // A call may go without a callback; only the request matters in this test.
    wsManager->Load(nullptr, ContentType::Text(), "friend/all", fields);
    wsManager->Load(nullptr, ContentType::Text(), "auth/login", fields, "POST");
    wsManager->Load(nullptr, ContentType::Text(), "friend/all");
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 3; }));

    // Collected and compared without regard to order, as the two GET calls may reach the server
    // either way round.
    std::vector<std::string> targets;
    for (const auto& request : RequestsTo("/v1/friend/all")) targets.push_back(request.target);
    EXPECT_THAT(targets, testing::UnorderedElementsAre("/v1/friend/all?a=x&appId=9&version=1.2.3",
                                                       "/v1/friend/all?appId=9&version=1.2.3"));
    // A POST carries in its body what a GET carries in its query. The caller's own field comes
    // first and the common ones follow.
    EXPECT_EQ(RequestsTo("/v1/auth/login").at(0).body, "a=x&appId=9&version=1.2.3");
}

// Every reply arrives with HTTP 200: an HTTP error status is a failed transfer (below).
TEST_F(WSManagerTest, TheEnvelopeAndTheGlobalStatusHandling) {
    // Holds the keys an AuthToken needs; the row that lacks "rememberMe" is unreadable.
    const nlohmann::json token = {{"token", "t"}, {"rememberMe", "r"}, {"accountId", 5}};
    // The order column separates two kinds of failure. A reply that is not a JSON object becomes a
    // service error that the caller hears before the message. An empty body, or code 200 with data
    // that does not fit the type, shows the message alone. Data is needed only for code 200: a
    // token reply without it is unreadable at 200 but goes through at 621.
    const struct {
        const char* name;
        std::string body;
        ContentType type;
        std::optional<ResponseCode> code;  // none: the caller is not called
        std::vector<std::string> order;
    } cases[] = {
        {"record", nlohmann::json{{"code", 200}, {"data", token}}.dump(), ContentType::Of<AuthToken>(), ResponseCode::Ok,
         {"caller"}},
        {"no code takes the status", R"({"data": 7})", ContentType::Integer(), ResponseCode::Ok, {"caller"}},
        {"integer without data", R"({"code": 200})", ContentType::Integer(), ResponseCode::Ok, {"caller"}},
        {"other code, no data", R"({"code": 621})", ContentType::Of<AuthToken>(), ResponseCode::AccountNotExist,
         {"caller"}},
        {"array", "[1, 2]", ContentType::Text(), ResponseCode::ServiceError, {"caller", "popup"}},
        {"not JSON", "<html>", ContentType::Text(), ResponseCode::ServiceError, {"caller", "popup"}},
        {"empty body", "", ContentType::Text(), std::nullopt, {"popup"}},
        {"record missing a key", R"({"code": 200, "data": {"token": "t", "accountId": 5}})",
         ContentType::Of<AuthToken>(), std::nullopt, {"popup"}},
        {"record without data", R"({"code": 200})", ContentType::Of<AuthToken>(), std::nullopt, {"popup"}},
        {"403", R"({"code": 403})", ContentType::Text(), ResponseCode::Forbidden, {"caller", "forbidden"}},
        {"600", R"({"code": 600})", ContentType::Text(), ResponseCode::SessionExpired, {"caller", "forbidden"}},
        {"503", R"({"code": 503})", ContentType::Text(), ResponseCode::ServiceUnavailable, {"caller", "unavailable"}},
        {"640", R"({"code": 640})", ContentType::Text(), ResponseCode::SystemMaintenance, {"caller", "maintenance"}},
        {"500", R"({"code": 500})", ContentType::Text(), ResponseCode::ServiceError, {"caller", "popup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRestServer::Reply answer;
        answer.body = c.body;
        server.Route("GET", "/v1/reply", answer);
        Call("reply", c.type);

        EXPECT_EQ(order, c.order);
        // Ends the test on a mismatch, as the expected code is dereferenced below.
        ASSERT_EQ(reply.has_value(), c.code.has_value());
        if (reply) {
            EXPECT_EQ(reply->Code, *c.code);
            EXPECT_EQ(reply->ForwardData.Get<int>(), 42);
            // Holds for the integer without data too, which gets the value 0 and so is not empty.
            EXPECT_EQ(reply->Data.has_value(), reply->Code == ResponseCode::Ok);
        }
        // Without this reset an unanswered case would see the previous reply, and an open message
        // would turn "caller" into "caller after popup".
        reply.reset();
        order.clear();
        CloseMessage();
    }
}

TEST_F(WSManagerTest, DataIsConvertedToTheRequestedType) {
    const struct {
        const char* body;
        ContentType type;
        // Holds an int or a string; its type decides which comparison below is made.
        std::any expected;
    } cases[] = {
        {R"({"code": 200, "data": 7})", ContentType::Integer(), 7},
        {R"({"code": 200})", ContentType::Integer(), 0},
        {R"({"code": 200, "data": "done"})", ContentType::Text(), std::string("done")},
        {R"({"code": 200, "data": 12})", ContentType::Text(), std::string("12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Built directly from a body, with no server involved. The 200 is the HTTP status and the
        // last argument is empty forward data.
        const Response response(c.body, c.type, 200, {});
        // The pointer form of any_cast gives null for another type instead of throwing, so string
        // rows fall through to the else branch.
        if (const int* expected = std::any_cast<int>(&c.expected)) EXPECT_EQ(*response.DataAs<int>(), *expected);
        else EXPECT_EQ(*response.DataAs<std::string>(), std::any_cast<std::string>(c.expected));
    }

    const Response record(R"({"code": 200, "data": {"token": "t", "rememberMe": "r", "accountId": null}})",
                          ContentType::Of<AuthToken>(), 200, {});
    ASSERT_NE(record.DataAs<AuthToken>(), nullptr);
    EXPECT_EQ(record.DataAs<AuthToken>()->AccountId, 0) << "a null reads as 0";
    // A text without data stays empty, where an integer without data becomes 0.
    EXPECT_FALSE(Response(R"({"code": 200})", ContentType::Text(), 200, {}).Data.has_value());
}

TEST_F(WSManagerTest, AnUnreadableReplyLogsItsPathAndSizeButNotItsBody) {
    // Lacks "rememberMe", so it cannot be read as a token although it does contain a session.
    const std::string body = R"({"code": 200, "data": {"token": "secret-session", "accountId": 5}})";
    FakeRestServer::Reply answer;
    answer.body = body;
    server.Route("POST", "/v1/auth/login", answer);
    RequestData fields;
    fields.AddField("password", "secret-password");
    wsManager->Load([this](const Response&) { order.push_back("caller"); }, ContentType::Of<AuthToken>(),
                    "auth/login", fields, "POST");
    ASSERT_TRUE(PumpUntil([&] { return ServiceErrorShown(); }));

    EXPECT_TRUE(order.empty());
    // One line for the path and one for the size of what could not be read.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "URL: " + server.BaseUrl() + "/v1/auth/login&_method=POST");
    EXPECT_THAT(logged[1], HasSubstr(std::to_string(body.size()) + " bytes"));
    // Both the password sent and the session received contain this word, so one search covers the
    // request and the reply.
    for (const auto& line : logged) EXPECT_THAT(line, Not(HasSubstr("secret")));
}

// Gives the popup manager a popup that answers to the Loading name, so the tests can show it and
// ask whether it is active.
class TestLoadingPopup final : public Com::Ombrix::View::BasePopup {
public:
    Com::Ombrix::View::PopupName Name() const override { return Com::Ombrix::View::PopupName::Loading; }
};

// The loading popup the manager hides when no answer is coming.
void AddLoadingPopup() {
    Engine::GameObject* loading = Engine::GameObject::Create<Engine::Gui::RectTransform>("LoadingPopup");
    Engine::GameObject::Create<Engine::Gui::RectTransform>("Content", loading->GetTransform());
    auto* loadingPopup = loading->AddComponent<TestLoadingPopup>();
    loadingPopup->HasShadow = false;
    loadingPopup->HasSound = false;
    Com::Ombrix::View::PopupManager::Instance()->AddPopup(loadingPopup);
}

// The caller hears of the failure as of a reply that is not JSON, the wait shown for it ends, and
// the service error follows; nothing is sent again that the server may have acted on.
TEST_F(WSManagerTest, ACallThatFailsAtTheHttpLevelAnswersAsAServiceError) {
    using Com::Ombrix::View::PopupName;
    AddLoadingPopup();

    // The envelope says 200 while the HTTP status says 500; the status decides.
    FakeRestServer::Reply failed = FakeRestServer::Envelope(200, "secret-session");
    failed.status = 500;
    // Starts as a copy, then goes back to status 200, so the cut body is the only thing wrong with
    // it.
    FakeRestServer::Reply dropped = failed;
    dropped.status = 200;
    dropped.drop = true;
    // A 307 asks for the same POST, body included, to be repeated at another address. The call has
    // to end as a failure instead.
    FakeRestServer::Reply moved;
    moved.status = 307;
    moved.headers = {{"Location", "http://127.0.0.1:1/v1/elsewhere"}};
    // 4096 characters against the limit of 1024 set below.
    FakeRestServer::Reply oversized = FakeRestServer::Envelope(200, std::string(4096, 'x'));
    FakeRestServer::Reply stalled = FakeRestServer::Envelope(200, "secret-session");
    stalled.delaySeconds = 60;
    // The limit is static and so shared with other tests. exchange sets the small one and returns
    // the old one, which goes back at the end.
    const auto bound = std::exchange(Com::Ombrix::WebService::LoaderItem::MaxReplyBytes, 1024);
    const struct {
        const char* name;
        FakeRestServer::Reply answer;
        bool stalls;
    } cases[] = {{"error status", failed, false}, {"cut body", dropped, false}, {"redirect", moved, false},
                 {"oversized body", oversized, false}, {"time-out", stalled, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("POST", "/v1/auth/device", c.answer);
        // The cases share one path, so earlier requests are counted first and just one more is
        // expected.
        const std::size_t sent = RequestsTo("/v1/auth/device").size();
        logged.clear();
        RequestData fields;
        fields.AddField("password", "secret-password");
        Popups().ShowLoading(PopupName::None);
        // Without this check, a popup that never opened would look the same as one that was closed
        // in time.
        ASSERT_TRUE(Popups().IsActive(PopupName::Loading));
        wsManager->Load(
            [this](const Response& response) {
                reply.emplace(response);
                // The plain "caller" expected below means the loading popup was already hidden
                // when the caller was told.
                order.push_back(Popups().IsActive(PopupName::Loading) ? "caller while loading" : "caller");
            },
            ContentType::Of<AuthToken>(), "auth/device", fields, "POST", ForwardData(42));
        if (c.stalls) {
            // The server holds its answer: only the attempt's time-out ends the call.
            ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/auth/device").size() == sent + 1; }));
            // One step of 5.1 seconds passes the time-out, far short of the 60 seconds the server
            // waits. The request has to be at the server first, so that the time-out falls on a
            // running attempt.
            loop.Step(5.1);
        }
        ASSERT_TRUE(PumpUntil([&] { return ServiceErrorShown(); }));

        EXPECT_THAT(order, ElementsAre("caller"));
        // Ends the test before the checks below would read an empty reply.
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->Code, ResponseCode::ServiceError);
        EXPECT_FALSE(reply->Data.has_value());
        EXPECT_EQ(reply->ForwardData.Get<int>(), 42);
        EXPECT_EQ(RequestsTo("/v1/auth/device").size(), sent + 1) << "a POST is sent once";
        // Cleared for each case, so this one line belongs to this call.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_THAT(logged[0], HasSubstr("/v1/auth/device&_method=POST"));
        EXPECT_THAT(logged[0], Not(HasSubstr("secret")));
        reply.reset();
        order.clear();
        CloseMessage();
    }
    Com::Ombrix::WebService::LoaderItem::MaxReplyBytes = bound;
}

// A reply that says the service failed ends the wait shown for it, after the caller has heard it.
TEST_F(WSManagerTest, AServiceErrorAnswerEndsTheWaitShownForIt) {
    using Com::Ombrix::View::PopupName;
    AddLoadingPopup();
    // Here the transfer succeeds and the envelope carries the 500, unlike the failed transfers
    // above.
    server.Route("GET", "/v1/app/account", FakeRestServer::Envelope(500));

    Popups().ShowLoading(PopupName::Profile);
    wsManager->Load([this](const Response& response) { reply.emplace(response); }, ContentType::Text(), "app/account");
    ASSERT_TRUE(PumpUntil([&] { return ServiceErrorShown(); }));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Code, ResponseCode::ServiceError);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
}

// Every error status ends alike, whatever its class and whatever the body says: the caller's
// failure once its last attempt has failed, the service error after it, one log line naming the
// status. A GET is tried four times, a call the server may have acted on once.
TEST_F(WSManagerTest, EveryErrorStatusEndsAsAFailedReplyAfterItsLastAttempt) {
    // The attempts follow the method and not the status: 404 is tried four times as a GET and once
    // as a POST.
    const struct {
        int status;
        const char* method;
        std::size_t attempts;
    } cases[] = {
        {400, "POST", 1}, {401, "GET", 4}, {403, "POST", 1}, {404, "GET", 4},   {404, "POST", 1},
        {405, "PUT", 1},  {408, "GET", 4}, {409, "DELETE", 1}, {410, "GET", 4}, {413, "POST", 1},
        {422, "POST", 1}, {429, "GET", 4}, {499, "GET", 4},  {500, "GET", 4},   {501, "POST", 1},
        {502, "GET", 4},  {503, "POST", 1}, {504, "GET", 4}, {599, "GET", 4},
    };
    for (const auto& c : cases) {
        // The two rows for 404 share a path, so the second starts with requests already counted.
        const std::string path = "/v1/status/" + std::to_string(c.status);
        SCOPED_TRACE(std::string(c.method) + " " + path);
        // An envelope the service might send along with the status must not be taken as its answer.
        FakeRestServer::Reply refused = FakeRestServer::Envelope(c.status == 503 ? 640 : c.status, "secret-session");
        refused.status = c.status;
        server.Route(c.method, path, refused);
        // For the POST to 404 this is 4, left by the GET before it, and 5 are expected afterwards.
        const std::size_t sent = RequestsTo(path).size();
        logged.clear();
        RequestData fields;
        fields.AddField("password", "secret-password");
        // The path is passed without its first four characters, "/v1/", which the client adds
        // itself: "/v1/status/404" goes in as "status/404".
        wsManager->Load(
            [this](const Response& response) {
                reply.emplace(response);
                order.push_back(ServiceErrorShown() ? "caller after popup" : "caller");
            },
            ContentType::Text(), path.substr(4), fields, c.method, ForwardData(42));
        // A GET has to get through its repeated attempts before the message appears, so this wait
        // uses the retry form of pumping.
        ASSERT_TRUE(PumpRetriesUntil([&] { return ServiceErrorShown(); }));
        // Makes sure no attempt is still running or queued when the requests are counted.
        ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }));

        EXPECT_THAT(order, ElementsAre("caller"));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->Code, ResponseCode::ServiceError);
        EXPECT_FALSE(reply->Data.has_value());
        // The body is not handed on in raw form either, so the caller cannot mistake it for an
        // answer.
        EXPECT_FALSE(reply->RawData.has_value());
        EXPECT_EQ(reply->ForwardData.Get<int>(), 42);
        EXPECT_EQ(RequestsTo(path).size(), sent + c.attempts);
        // One line for the whole call, even after four attempts.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_THAT(logged[0], HasSubstr(path + "&_method=" + c.method + ": HTTP error " + std::to_string(c.status)));
        EXPECT_THAT(logged[0], Not(HasSubstr("secret")));
        reply.reset();
        order.clear();
        CloseMessage();
    }
}

// A module that writes its start and stop to the caller's list, under the name it was given.
class Recorder : public IWSModule {
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void Initialize() override { _log.push_back(_name + ".Initialize"); }
    void Dispose() override { _log.push_back(_name + ".Dispose"); }

private:
    // A reference, so the list has to outlive the calls made on the module.
    std::vector<std::string>& _log;
    std::string _name;
};
// Has no tie to IWSModule, so a lookup by this type has to test what each registered module really
// is.
class IFeature {
public:
    virtual ~IFeature() = default;
};
// Shares its base and its feature with Second, so only the exact type tells the two apart.
class First final : public Recorder, public IFeature {
public:
    using Recorder::Recorder;
};
class Second final : public Recorder, public IFeature {
public:
    using Recorder::Recorder;
};
// A module without the feature that no test registers, for the lookup that finds nothing.
class Unregistered final : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(WSManagerTest, ModulesStartAndStopTogetherInRegistrationOrder) {
    // The modules write to the fixture's own list, which puts their entries in one sequence with
    // "ready".
    const auto first = std::make_shared<First>(order, "first");
    const auto second = std::make_shared<Second>(order, "second");
    wsManager->InitializeModule({first, second});
    // The token is kept to take this listener off again at the end.
    const auto token = wsManager->ReadyHandler.Add([this](auto, const auto&) { order.push_back("ready"); });

    wsManager->Initialize();
    wsManager->Dispose();
    // The modules survive Dispose: a second start runs them again without a new registration.
    wsManager->Initialize();
    // The ready event comes before the first module starts, and modules stop in the order they
    // were registered, not in reverse.
    EXPECT_THAT(order, ElementsAre("ready", "first.Initialize", "second.Initialize", "first.Dispose", "second.Dispose",
                                   "ready", "first.Initialize", "second.Initialize"));
    wsManager->ReadyHandler.Remove(token);
}

TEST_F(WSManagerTest, GetModuleFindsTheExactTypeThenTheFirstOfTheKind) {
    EXPECT_EQ(wsManager->GetModule<First>(), nullptr) << "before registration";
    const auto first = std::make_shared<First>(order, "first");
    const auto second = std::make_shared<Second>(order, "second");
    wsManager->InitializeModule({first, second});

    // Found by exact type although First was registered earlier and has the same bases.
    EXPECT_EQ(wsManager->GetModule<Second>(), second);
    // Both modules fit, so the earlier registration wins. The cast is needed because the IFeature
    // part of the object may lie at another address than the object itself.
    EXPECT_EQ(wsManager->GetModule<IFeature>().get(), static_cast<IFeature*>(first.get()));
    // Asked again, as a repeated lookup has to give the same module as the first one.
    EXPECT_EQ(wsManager->GetModule<IFeature>().get(), static_cast<IFeature*>(first.get()));
    EXPECT_EQ(wsManager->GetModule<Unregistered>(), nullptr);

    // Two modules of one exact type would leave a lookup by that type ambiguous, so registration
    // refuses them.
    EXPECT_THROW(wsManager->InitializeModule({first, std::make_shared<First>(order, "again")}), std::invalid_argument);
}

TEST_F(WSManagerTest, AReplyToACallFromBeforeADisconnectReachesNoOne) {
    // The code is 403, so a reply that is handled leaves a trace in the shared handler as well as
    // in the caller.
    FakeRestServer::Reply slow = FakeRestServer::Envelope(403);
    slow.delaySeconds = 0.2;
    server.Route("GET", "/v1/slow", slow);
    wsManager->Load([this](const Response&) { order.push_back("stale"); }, ContentType::Text(), "slow");
    // The first call has to be on its way before Dispose, or there would be no late reply to test.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }));

    wsManager->Dispose();
    // Uses the same route and delay, and shows that the client still takes calls after Dispose.
    wsManager->Load([this](const Response&) { order.push_back("fresh"); }, ContentType::Text(), "slow");
    ASSERT_TRUE(PumpUntil([&] { return !order.empty(); }));
    // Leaves no transfer running, so a late word from the first call would be in the list by now.
    ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() == 0; }));
    // A single "forbidden" belongs to the second call: the old reply reached neither its own
    // caller nor the shared handler, which would have added another.
    EXPECT_THAT(order, ElementsAre("fresh", "forbidden"));
}

} // namespace
