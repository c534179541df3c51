/*
 * Drives the challenge module through its real service against a fake REST server and watches the
 * two events it raises. The fixture turns each event into a line of text in one list, which the
 * tests compare along with the status the module holds. A test sets a route, makes the call, then
 * pumps frames until the request or event it waits for has come. Where nothing should happen, it
 * first lets the traffic end, as an empty list would prove nothing before that.
 */
#include "webservice/challenge/ChallengeManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/challenge/ChallengeService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using namespace Com::Ombrix::WebService::Challenge;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// Holds the five keys a challenge cannot do without; tests vary the amount and status or erase one
// key.
json Offer(int amount = 5000, int status = ChallengeStatus::None) {
    return {{"amount", amount}, {"link", "https://example.org/c"}, {"image", "c.png"}, {"title", "Beat 3"}, {"status", status}};
}

// The challenge module and its service, bound in the test's own container as registering the
// feature would bind them.
class ChallengeManagerTest : public Testing::WSHarness {
protected:
    // The bindings come before Inject, which takes the module's dependencies from the container.
    ChallengeManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IChallengeService>().AsSingle<ChallengeService>();
        container->Inject(challenge);
        wsManager->InitializeModule({challenge});
        (void)challenge->ChallengeLoadedHandler.Add([this](const void*, const LoadedArgs& a) {
            // A load that fails still raises the event, with a null challenge.
            events.push_back(a.Challenge ? "loaded " + a.Challenge->Title + " " + std::to_string(a.Challenge->Amount)
                                         : std::string("loaded none"));
        });
        (void)challenge->ChallengeAcceptedHandler.Add([this](const void*, const AcceptedArgs& a) {
            events.push_back(std::string("accepted ") + (a.Success ? "yes " : "no ") + std::to_string(a.Amount) + " " +
                             std::to_string(a.Status));
        });
    }

    // Fits only replies that raise a load event. The count taken beforehand keeps events from
    // earlier loads from ending the wait at once.
    void Load(FakeRestServer::Reply reply) {
        server.Route("GET", "/v1/challenge", std::move(reply));
        const auto before = events.size();
        challenge->LoadChallenge();
        ASSERT_TRUE(PumpUntil([&] { return events.size() > before; }));
    }

    // The count is the total since the test began, not the number of new requests. Settle then
    // gives the answer time to reach the module.
    void AwaitAcceptances(std::size_t count) {
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/challenge/accept").size() == count; }));
        Settle();
    }

    std::shared_ptr<ChallengeManager> challenge = std::make_shared<ChallengeManager>();
    std::vector<std::string> events;
};

TEST_F(ChallengeManagerTest, ALoadHoldsTheChallengeAndAFailedOneDropsIt) {
    challenge->Initialize();
    Settle();
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing is loaded until the screen asks";

    Load(FakeRestServer::Envelope(200, Offer(5000, ChallengeStatus::Rewarded)));
    EXPECT_EQ(challenge->Status(), ChallengeStatus::Rewarded);
    // The 404 is the code inside the envelope, so the service did answer; the module drops the
    // challenge it held all the same.
    Load(FakeRestServer::Envelope(404));
    EXPECT_EQ(challenge->Status(), ChallengeStatus::None);
    EXPECT_THAT(events, ElementsAre("loaded Beat 3 5000", "loaded none"));

    challenge->Accept();
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/challenge/accept").empty()) << "no challenge, no acceptance";
    EXPECT_THAT(events, ElementsAre("loaded Beat 3 5000", "loaded none"));
}

TEST_F(ChallengeManagerTest, AnAcceptanceCountsAtOnceAndARefusalDoesNotUndoIt) {
    Load(FakeRestServer::Envelope(200, Offer(2500)));
    const struct {
        int code;
        std::string event;
    } cases[] = {
        {200, "accepted yes 2500 1"},
        {500, "accepted no 2500 1"},
    };
    // A running total for AwaitAcceptances: 1 after the first case, 2 after the second.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();
        server.Route("PUT", "/v1/challenge/accept", FakeRestServer::Envelope(c.code, "ok"));
        // In the second round the challenge is already accepted, and the request is still sent.
        challenge->Accept();
        EXPECT_EQ(challenge->Status(), ChallengeStatus::Accepted) << "before any answer";
        AwaitAcceptances(++sent);
        // The trailing 1 is the accepted status. It was set before the request went out, so a
        // refusal changes only "yes" to "no".
        EXPECT_THAT(events, ElementsAre(c.event));
        EXPECT_EQ(challenge->Status(), ChallengeStatus::Accepted);
    }
    EXPECT_TRUE(ServiceErrorShown()) << "the client's own handling of 500 follows the module's";
}

TEST_F(ChallengeManagerTest, AnAnswerAfterDisposeTellsNothing) {
    Load(FakeRestServer::Envelope(200, Offer()));
    FakeRestServer::Reply late = FakeRestServer::Envelope(200, "ok");
    // The delay keeps the answer back until Dispose has run.
    late.delaySeconds = 0.2;
    server.Route("PUT", "/v1/challenge/accept", late);
    events.clear();
    challenge->Accept();
    challenge->Dispose();
    EXPECT_EQ(challenge->Status(), ChallengeStatus::None);
    AwaitAcceptances(1);
    // Waits until the loader is idle, so the event list is checked after the late answer and not
    // before it.
    ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }));
    EXPECT_TRUE(events.empty());
}

TEST_F(ChallengeManagerTest, AChallengeWithoutARequiredKeyIsUnreadable) {
    for (const char* key : {"amount", "link", "image", "title", "status"}) {
        SCOPED_TRACE(key);
        json offer = Offer();
        offer.erase(key);
        server.Route("GET", "/v1/challenge", FakeRestServer::Envelope(200, offer));
        // Called directly, as the fixture's Load would wait for an event that does not come here.
        challenge->LoadChallenge();
        ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); }));
        // An open message would end the wait for the next key before its reply was read.
        CloseMessage();
    }
    Settle();
    EXPECT_TRUE(events.empty()) << "the module hears nothing of an unreadable reply";
}

} // namespace
