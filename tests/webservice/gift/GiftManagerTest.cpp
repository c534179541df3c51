/*
 * Runs a gift manager on the real GiftService against a fake REST server. A load fills the limits,
 * the counters and the lists of ids sent to and received from; sending, accepting and pushed gifts
 * then change that state locally. The fixture turns the raised events into strings, so that one
 * list shows their kind, account and order. LoadWith sets the reply, starts the load and lets it
 * finish, and the checks follow it. Accepting and sending do not wait for the server, which is
 * told afterwards.
 */
#include "webservice/gift/GiftManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/gift/GiftService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Gift::AcceptedArgs;
using Com::Ombrix::WebService::Gift::GiftManager;
using Com::Ombrix::WebService::Gift::GiftService;
using Com::Ombrix::WebService::Gift::IGiftService;
using Com::Ombrix::WebService::Gift::ReceivedArgs;
using Com::Ombrix::WebService::Gift::SentArgs;
using World::FakeRestServer;
using json = nlohmann::json;

// With the default, 4 of 5 gifts are accepted, so one more accept fills the limit. Account 7 was
// already sent to, and gifts from 8 and 9 are waiting.
json Info(int receivedCounter = 4) {
    return {{"sendLimit", 3},         {"receiveLimit", 5},       {"sentCounter", 1},
            {"receivedCounter", receivedCounter}, {"sentToIds", {7}}, {"receiveFromIds", {8, 9}}};
}

class GiftManagerTest : public Testing::WSHarness {
protected:
    GiftManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IGiftService>().AsSingle<GiftService>();
        container->Inject(gifts);
        wsManager->InitializeModule({gifts});
        for (const char* path : {"/v1/gift/send/10", "/v1/gift/receive/9", "/v1/gift/receive/42"})
            server.Route("PUT", path, FakeRestServer::Envelope(200, "ok"));

        (void)gifts->LoadHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)gifts->SentHandler.Add(
            [this](const void*, const SentArgs& e) { events.push_back("sent " + std::to_string(e.AccountId)); });
        (void)gifts->AcceptHandler.Add(
            [this](const void*, const AcceptedArgs& e) { events.push_back("accepted " + std::to_string(e.AccountId)); });
        (void)gifts->ReceivedHandler.Add([this](const void*, const ReceivedArgs& e) {
            events.push_back("received " + std::to_string(e.AccountId) + " " + e.Name);
        });
    }

    // Counts the earlier requests first, so a second load in the same test waits for its own
    // request and not the old one. The request reaching the server does not mean its reply was
    // handled, hence the Settle.
    void LoadWith(FakeRestServer::Reply reply) {
        server.Route("GET", "/v1/gift", std::move(reply));
        const auto before = RequestsTo("/v1/gift").size();
        wsManager->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/gift").size() > before; }));
        Settle();
    }

    std::shared_ptr<GiftManager> gifts = std::make_shared<GiftManager>();
    std::vector<std::string> events;
};

TEST_F(GiftManagerTest, LoadAppendsToWhatWasPushedBeforeTheReply) {
    // The result is true while an accept is left: false at 0 of 0, true at 4 of 5 and false again
    // at 5 of 5.
    EXPECT_FALSE(gifts->IsReachAcceptLimit()) << "all limits are 0 before the load";
    // Comes before the load on purpose: the loaded ids are added to this one, so 8 is then held
    // twice.
    gifts->ReceiveGift(8, "Ann");
    LoadWith(FakeRestServer::Envelope(200, Info()));

    EXPECT_EQ(gifts->SendLimit(), 3);
    EXPECT_EQ(gifts->ReceiveLimit(), 5);
    EXPECT_EQ(gifts->SentCounter(), 1);
    EXPECT_EQ(gifts->ReceivedCounter(), 4);
    EXPECT_THAT(events, testing::ElementsAre("received 8 Ann", "loaded"));

    // 8 waits twice: once pushed, once loaded, so one accept leaves it waiting.
    EXPECT_TRUE(gifts->IsReachAcceptLimit());
    EXPECT_TRUE(gifts->CanAcceptGift(8));
    EXPECT_FALSE(gifts->CanSendGift(7)) << "already sent to 7";
    EXPECT_TRUE(gifts->CanSendGift(10));

    // Raises the counter from 4 to 5 and takes out one of the two entries for 8.
    gifts->AcceptGift(8);
    EXPECT_TRUE(gifts->HasGiftFrom(8));
    EXPECT_FALSE(gifts->IsReachAcceptLimit()) << "5 of 5 accepted";
    EXPECT_FALSE(gifts->CanAcceptGift(8));
    // A gift from 9 is waiting, but the limit is used up, and that alone refuses it.
    EXPECT_FALSE(gifts->CanAcceptGift(9));
}

TEST_F(GiftManagerTest, SendAndAcceptChangeTheStateAtOnceAndTellTheServer) {
    // Starting from 0 accepted leaves room for both accepts below.
    LoadWith(FakeRestServer::Envelope(200, Info(0)));
    events.clear();

    gifts->SendGift(10);
    // The loaded 1 plus this gift. No frame has run since the call, so the change cannot come from
    // a reply.
    EXPECT_EQ(gifts->SentCounter(), 2);
    EXPECT_FALSE(gifts->CanSendGift(10));
    gifts->AcceptGift(9);
    gifts->AcceptGift(42);  // nothing waits from 42: still counted and sent
    EXPECT_EQ(gifts->ReceivedCounter(), 2);
    EXPECT_FALSE(gifts->HasGiftFrom(9));
    EXPECT_THAT(events, testing::ElementsAre("sent 10", "accepted 9", "accepted 42"));

    ASSERT_TRUE(PumpUntil([this] {
        return RequestsTo("/v1/gift/send/10").size() == 1 && RequestsTo("/v1/gift/receive/9").size() == 1 &&
               RequestsTo("/v1/gift/receive/42").size() == 1;
    }));
    EXPECT_EQ(RequestsTo("/v1/gift/send/10")[0].method, "PUT");
}

TEST_F(GiftManagerTest, SendIsNotUndoneWhenTheServerRefuses) {
    server.Route("PUT", "/v1/gift/send/10", FakeRestServer::Envelope(400));
    LoadWith(FakeRestServer::Envelope(200, Info()));
    gifts->SendGift(10);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/gift/send/10").empty(); }));
    Settle();
    // The refusal has arrived by now, yet the count stays at 2 and account 10 stays marked as sent
    // to.
    EXPECT_EQ(gifts->SentCounter(), 2);
    EXPECT_FALSE(gifts->CanSendGift(10));
}

// serviceError says whether the player is to see a service error: a malformed body shows one, a
// refused code does not.
struct FailedLoad {
    const char* name;
    FakeRestServer::Reply reply;
    bool serviceError;
};

class GiftManagerFailedLoadTest : public GiftManagerTest, public testing::WithParamInterface<FailedLoad> {};

TEST_P(GiftManagerFailedLoadTest, ChangesNothingAndRaisesNothing) {
    LoadWith(GetParam().reply);
    EXPECT_THAT(events, testing::IsEmpty());
    // Several cases carry a valid receiveLimit of 5. It must stay 0, because a load is applied
    // completely or not at all.
    EXPECT_EQ(gifts->ReceiveLimit(), 0);
    EXPECT_FALSE(gifts->HasGiftFrom(8));
    EXPECT_EQ(ServiceErrorShown(), GetParam().serviceError);
}

json Without(const char* key) {
    json info = Info();
    info.erase(key);
    return info;
}

// The refused reply carries a complete body, so the code alone must stop it. The others have a
// good code and one broken field.
INSTANTIATE_TEST_SUITE_P(Replies, GiftManagerFailedLoadTest,
                         testing::Values(FailedLoad{"RefusedCode", FakeRestServer::Envelope(401, Info()), false},
                                         FailedLoad{"MissingCounter", FakeRestServer::Envelope(200, Without("sentCounter")), true},
                                         FailedLoad{"MissingIds", FakeRestServer::Envelope(200, Without("receiveFromIds")), true},
                                         FailedLoad{"IdsNotAList",
                                                    FakeRestServer::Envelope(200, [] {
                                                        json body = Info();
                                                        // The key is present but holds a string where a list
                                                        // is expected.
                                                        body["sentToIds"] = "7";
                                                        return body;
                                                    }()),
                                                    true}),
                         [](const testing::TestParamInfo<FailedLoad>& testCase) { return testCase.param.name; });

TEST_F(GiftManagerTest, DisposeForgetsEverythingAndTheNextLoadStartsFresh) {
    LoadWith(FakeRestServer::Envelope(200, Info()));
    gifts->Dispose();
    EXPECT_EQ(gifts->SendLimit() + gifts->ReceiveLimit() + gifts->SentCounter() + gifts->ReceivedCounter(), 0);
    EXPECT_FALSE(gifts->HasGiftFrom(8));
    EXPECT_FALSE(gifts->CanSendGift(10)) << "no limit left after dispose";

    // The same body again: 8 is held once now, so a single accept clears it. Had the first list
    // survived Dispose, a second 8 would remain.
    LoadWith(FakeRestServer::Envelope(200, Info()));
    gifts->AcceptGift(8);
    EXPECT_FALSE(gifts->HasGiftFrom(8)) << "the ids of the first load were not kept";
}

} // namespace
