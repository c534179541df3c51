/*
 * Checks how the admin message list is loaded, filtered and claimed, using the real service
 * against a fake server. The fixture binds the service, injects the manager and records its load
 * and accept events as strings in one list, so order and number can be compared at once. Load
 * waits for an event, while Accept waits for the request, because a refused claim raises none.
 * Replies carry their own code in an envelope, and that code decides what happens to the list.
 */
#include "webservice/message/AdminMessageManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/message/AdminMessageService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Message::AcceptArgs;
using Com::Ombrix::WebService::Message::AdminMessage;
using Com::Ombrix::WebService::Message::AdminMessageManager;
using Com::Ombrix::WebService::Message::AdminMessageService;
using Com::Ombrix::WebService::Message::IMessageService;
using Com::Ombrix::WebService::Message::MessageType;
using World::FakeRestServer;
using json = nlohmann::json;

json Message(int id, int type) { return {{"id", id}, {"creditType", 1}, {"amount", 500}, {"messageType", type}}; }

std::vector<int> Ids(const std::vector<AdminMessage>& messages) {
    std::vector<int> ids;
    for (const auto& message : messages) ids.push_back(message.Id);
    return ids;
}

class AdminMessageManagerTest : public Testing::WSHarness {
protected:
    // The bindings must stand before Inject, which resolves the manager's dependencies from them;
    // the module is registered with the WSManager after that.
    AdminMessageManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IMessageService>().AsSingle<AdminMessageService>();
        container->Inject(messages);
        wsManager->InitializeModule({messages});
        (void)messages->LoadHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)messages->AcceptHandler.Add(
            [this](const void*, const AcceptArgs& e) { events.push_back("accepted " + std::to_string(e.MessageId)); });
    }

    // Runs a load and waits for its reply.
    void Load(FakeRestServer::Reply reply) {
        server.Route("GET", "/v1/message", std::move(reply));
        const auto before = events.size();
        messages->LoadMessages();
        ASSERT_TRUE(PumpUntil([&] { return events.size() > before; }));
    }

    void Accept(int id, int code) {
        server.Route("PUT", "/v1/message/" + std::to_string(id), FakeRestServer::Envelope(code, "done"));
        // Counted before the call, so that an earlier claim of the same id does not satisfy the
        // wait.
        const auto before = RequestsTo("/v1/message/" + std::to_string(id)).size();
        messages->AcceptMessage(id);
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/message/" + std::to_string(id)).size() > before; }));
        // The wait above ends when the request arrives; settling lets the reply be handled before
        // the caller checks the list.
        Settle();
    }

    std::shared_ptr<AdminMessageManager> messages = std::make_shared<AdminMessageManager>();
    std::vector<std::string> events;
};

TEST_F(AdminMessageManagerTest, LoadKeepsOnlyKnownTypesInOrder) {
    // Type 20 reads as Warning, and the friendId added below is the one field the other messages
    // lack.
    json friendMessage = Message(3, 20);
    friendMessage["friendId"] = 77;
    Load(FakeRestServer::Envelope(200, json::array({Message(1, 4), Message(2, 11), friendMessage, Message(4, 39)})));

    const auto loaded = messages->Messages();
    // Id 2 has type 11, which is not known, so it is dropped alone and its neighbours keep their
    // order.
    EXPECT_THAT(Ids(loaded), testing::ElementsAre(1, 3, 4));
    // The reply had no friendId for this message; -1 stands for none.
    EXPECT_EQ(loaded[0].FriendId, -1);
    EXPECT_EQ(loaded[1].FriendId, 77);
    EXPECT_EQ(loaded[1].Type, MessageType::Warning);
    EXPECT_EQ(loaded[0].Amount, 500);
    EXPECT_THAT(events, testing::ElementsAre("loaded"));
}

TEST_F(AdminMessageManagerTest, FailedLoadEmptiesTheListAndStillTells) {
    Load(FakeRestServer::Envelope(200, json::array({Message(1, 4)})));
    Load(FakeRestServer::Envelope(401));
    EXPECT_THAT(messages->Messages(), testing::IsEmpty());
    // The second event comes from the refused load, so listeners learn that the list is now empty.
    EXPECT_THAT(events, testing::ElementsAre("loaded", "loaded"));
}

TEST_F(AdminMessageManagerTest, UnreadableListShowsTheServiceErrorAndChangesNothing) {
    Load(FakeRestServer::Envelope(200, json::array({Message(1, 4)})));
    json broken = Message(2, 4);
    broken.erase("amount");
    // Message 5 is well formed and still not taken: one broken row refuses the whole list, and id
    // 1 from the earlier load remains.
    server.Route("GET", "/v1/message", FakeRestServer::Envelope(200, json::array({Message(5, 4), broken})));
    // Called directly, since Load would wait for an event that must not come.
    messages->LoadMessages();
    ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); }));
    EXPECT_THAT(Ids(messages->Messages()), testing::ElementsAre(1));
    EXPECT_THAT(events, testing::ElementsAre("loaded"));
}

// `code` is what the envelope answers to a claim, `claimed` whether the message must then leave
// the list.
struct ClaimCase {
    const char* name;
    int code;
    bool claimed;
};

class AdminMessageClaimTest : public AdminMessageManagerTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(AdminMessageClaimTest, RemovesTheMessageOnlyWhenTheServerCountsItClaimed) {
    Load(FakeRestServer::Envelope(200, json::array({Message(1, 4), Message(2, 4)})));
    // Drops the "loaded" from the setup, leaving just what the claim raises.
    events.clear();
    // Claims the second of two messages, so removing the wrong one would show.
    Accept(2, GetParam().code);
    if (GetParam().claimed) {
        EXPECT_THAT(Ids(messages->Messages()), testing::ElementsAre(1));
        EXPECT_THAT(events, testing::ElementsAre("accepted 2"));
    } else {
        EXPECT_THAT(Ids(messages->Messages()), testing::ElementsAre(1, 2));
        EXPECT_THAT(events, testing::IsEmpty());
    }
}

// A 404 counts as claimed, because the message is gone on the server too; 400 and 500 leave it for
// another try. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Replies, AdminMessageClaimTest,
                         testing::Values(ClaimCase{"Ok", 200, true}, ClaimCase{"AlreadyClaimed", 404, true},
                                         ClaimCase{"ServerError", 500, false}, ClaimCase{"Refused", 400, false}),
                         [](const testing::TestParamInfo<ClaimCase>& testCase) { return testCase.param.name; });

TEST_F(AdminMessageManagerTest, ClaimOfAMessageGoneMeanwhileRaisesNothing) {
    Load(FakeRestServer::Envelope(200, json::array({Message(1, 4)})));
    server.Route("PUT", "/v1/message/1", FakeRestServer::Envelope(200, "done"));
    // No frame runs between this call and Dispose, so the reply is certain to find the list gone.
    messages->AcceptMessage(1);
    messages->Dispose();  // the list went before the reply
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/message/1").empty(); }));
    Settle();
    // The claim was answered with 200, which would have added "accepted 1" had the message still
    // been there.
    EXPECT_THAT(events, testing::ElementsAre("loaded"));
}

} // namespace
