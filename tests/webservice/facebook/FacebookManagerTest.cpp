/*
 * Runs the real Facebook service and manager against a fake REST server and checks what is
 * requested, what is kept and which replies are refused. The manager tests go through a whole
 * session: a route is set, the module manager initialises the module, and the loader is pumped
 * until it is idle. The service test bypasses the manager and gathers the answers of three calls
 * in one list. The record tests need no server and build the records straight from JSON.
 */
#include "webservice/facebook/FacebookManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/facebook/FacebookRecords.h"
#include "webservice/facebook/FacebookService.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Facebook::FacebookAccount;
using Com::Ombrix::WebService::Facebook::FacebookAccountList;
using Com::Ombrix::WebService::Facebook::FacebookAvatar;
using Com::Ombrix::WebService::Facebook::FacebookManager;
using Com::Ombrix::WebService::Facebook::FacebookService;
using Com::Ombrix::WebService::Facebook::FacebookSetting;
using Com::Ombrix::WebService::Facebook::IFacebookService;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// Each test gets a new fixture, so routes, recorded requests and the manager's id do not carry
// over from one test to the next.
class FacebookManagerTest : public Testing::WSHarness {
protected:
    // Both bindings come before Inject, which resolves the manager's dependencies from the
    // container. The module is registered last, so that Initialize and Dispose on wsManager reach
    // it.
    FacebookManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IFacebookService>().AsSingle<FacebookService>();
        container->Inject(facebook);
        wsManager->InitializeModule({facebook});
    }

    // Without data the envelope carries just the code, as for an account that is not linked. A
    // second call replaces the earlier answer, which lets one test sign in twice with different
    // results.
    void AnswerMe(int code, std::optional<json> data = std::nullopt) {
        server.Route("GET", "/v1/facebook/me", FakeRestServer::Envelope(code, std::move(data)));
    }
    // Waits for the loader to have nothing active or queued, so the reply has been handled when
    // the caller looks at the id. A timeout ends this helper but not the calling test, because
    // ASSERT_TRUE returns from the current function.
    void SignIn() {
        wsManager->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; }));
    }

    std::shared_ptr<FacebookManager> facebook = std::make_shared<FacebookManager>();
};

TEST_F(FacebookManagerTest, EachSignInLearnsTheOwnSocialIdAndADisconnectForgetsIt) {
    // The id comes as a number too large for 32 bits, so the text below matches only if the
    // conversion keeps every digit.
    AnswerMe(200, json{{"facebookId", 10203040506070LL}, {"accountId", 42}});
    SignIn();
    EXPECT_EQ(facebook->FacebookId, "10203040506070");
    ASSERT_EQ(RequestsTo("/v1/facebook/me").size(), 1u);
    EXPECT_EQ(RequestsTo("/v1/facebook/me")[0].method, "GET");

    wsManager->Dispose();
    EXPECT_EQ(facebook->FacebookId, "");

    AnswerMe(404);
    SignIn();
    EXPECT_EQ(facebook->FacebookId, "") << "not linked";
}

// Dispose follows Initialize with no pumping between them, so the successful reply is handled
// after the session has ended.
TEST_F(FacebookManagerTest, AReplyToAnEarlierSessionDoesNotRefillTheId) {
    AnswerMe(200, json{{"facebookId", "fb1"}, {"accountId", 42}});
    wsManager->Initialize();
    wsManager->Dispose();
    // The loader must be idle before the check; otherwise the id could be empty merely because the
    // reply had not arrived yet.
    ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; }));
    EXPECT_EQ(facebook->FacebookId, "");
}

TEST_F(FacebookManagerTest, TheServiceSendsTheLinkCallsAsTheServerExpectsThem) {
    auto service = container->Inject(std::make_shared<FacebookService>());
    server.Route("GET", "/v1/facebook",
                 FakeRestServer::Envelope(200, json::array({{{"facebookId", "a"}, {"accountId", 1}},
                                                            {{"facebookId", 22}, {"accountId", 2}}})));
    server.Route("PUT", "/v1/facebook/account", FakeRestServer::Envelope(620));
    server.Route("DELETE", "/v1/facebook/account", FakeRestServer::Envelope(200, ""));

    // Four entries are expected from three calls: two accounts from the lookup, one link answer
    // and one unlink answer. Id and account number are joined, so "a" with 1 gives "a1", and the
    // numeric id 22 with account 2 gives "222".
    std::vector<std::string> answers;
    service->LoadFacebookId({1, 2, 3}, [&](const Response& r) {
        const auto* list = r.DataAs<FacebookAccountList>();
        ASSERT_TRUE(list && list->Accounts);
        for (const auto& account : *list->Accounts) answers.push_back(account.FacebookId + std::to_string(account.AccountId));
    });
    // The ampersand would split the query string if the token were sent unescaped. The token also
    // comes back as ForwardData, even though the reply is a 620.
    service->LinkFacebookAccount("t&k", true, [&](const Response& r) {
        answers.push_back(std::to_string(static_cast<int>(r.Code)) + " " + r.ForwardData.Get<std::string>().value());
    });
    service->UnlinkFacebookAccount([&](const Response& r) { answers.push_back(std::to_string(static_cast<int>(r.Code))); });
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 4; }));
    // The order is left open because the three calls are independent of one another.
    EXPECT_THAT(answers, testing::UnorderedElementsAre("a1", "222", "620 t&k", "200"));

    const auto lookup = RequestsTo("/v1/facebook");
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ(lookup[0].query.find("accountIds")->second, "1,2,3");
    // Link and unlink share one path and differ in method, hence two requests here; the loop skips
    // the DELETE, whose query is not checked.
    const auto link = RequestsTo("/v1/facebook/account");
    ASSERT_EQ(link.size(), 2u);
    for (const auto& request : link) {
        if (request.method != "PUT") continue;
        EXPECT_EQ(request.query.find("accessToken")->second, "t&k");
        EXPECT_EQ(request.query.find("isForced")->second, "true");
    }
}

TEST_F(FacebookManagerTest, RecordsNeedTheirKeys) {
    EXPECT_FALSE(FacebookAccountList(json()).Accounts) << "no value leaves the list absent";
    EXPECT_TRUE(FacebookAccountList(json::array()).Accounts->empty());
    EXPECT_EQ(FacebookSetting(json{{"contactUrl", "c"}, {"fanpageUrl", "f"}, {"permissions", "p"}}).Permissions, "p");
    EXPECT_EQ(FacebookAvatar(json{{"url", "https://pictures.example/1.png"}}).Url, "https://pictures.example/1.png");

    // Each construction is wrapped in a function so that it runs inside EXPECT_THROW and not while
    // the table is built. The cases cover a missing key, a single object where a list is expected,
    // a bad element within a list, and a bare string in place of an object.
    const std::function<void()> unreadable[] = {
        [] { FacebookAccount(json{{"facebookId", "a"}}); },
        [] { FacebookAccount(json{{"accountId", 1}}); },
        [] { FacebookAccountList(json{{"facebookId", "a"}, {"accountId", 1}}); },
        [] { FacebookAccountList(json::array({{{"facebookId", "a"}}})); },
        [] { FacebookSetting(json{{"contactUrl", "c"}, {"fanpageUrl", "f"}}); },
        [] { FacebookAvatar(json{{"is_silhouette", false}}); },
        [] { FacebookAvatar(json("https://pictures.example/1.png")); },
    };
    for (const auto& build : unreadable) EXPECT_THROW(build(), Base::RecordError);
}

} // namespace
