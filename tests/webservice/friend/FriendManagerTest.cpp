/*
 * Drives the friends module through sign-in, server pushes and player actions, and checks its
 * lists, its events and the requests it sends. The fixture answers the start-up loads with a fixed
 * set of accounts and turns each raised event into a short text, so a test can compare whole event
 * sequences. Most tests call Load first, which signs in and clears the event log, then act and
 * wait with Drain or PumpUntil before checking. Pushes such as UpdateState take effect
 * synchronously, while actions that send a request need pumping before their reply shows.
 */
#include "webservice/friend/FriendManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/friend/FriendService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Friend::FriendEventArgs;
using Com::Ombrix::WebService::Friend::FriendManager;
using Com::Ombrix::WebService::Friend::FriendPtr;
using Com::Ombrix::WebService::Friend::FriendRequest;
using Com::Ombrix::WebService::Friend::FriendRequestArgs;
using Com::Ombrix::WebService::Friend::FriendService;
using Com::Ombrix::WebService::Friend::FriendState;
using Com::Ombrix::WebService::Friend::IFriendService;
using Com::Ombrix::WebService::Friend::RequestDeniedArgs;
using Com::Ombrix::WebService::Friend::RequestSentArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;

// Accounts of the default friend list: A and C offline, B and D online.
constexpr int A = 1, B = 2, C = 3, D = 4;
// A requester and an account the player has asked.
constexpr int Requester = 7, Asked = 8;

// Without offlineTime the key is left out altogether, and the record then reads it as 0. The
// online friends below are built that way.
json FriendJson(int id, bool online, std::optional<int> offlineTime = std::nullopt) {
    json data{{"accountId", id}, {"name", "P" + std::to_string(id)}, {"avatar", "a.png"},
              {"gender", 0},     {"facebookId", ""},                  {"online", online}};
    if (offlineTime) data["offlineTime"] = *offlineTime;
    return data;
}

// The friends module on the real friend service, against the fake REST server; every event is
// written down as it is raised.
class FriendManagerTest : public Testing::WSHarness {
protected:
    // The service must be bound before Inject resolves the manager's dependencies. The default
    // routes stand before any test body runs; a test replaces one by routing the same path again
    // before the load it wants to change.
    FriendManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IFriendService>().AsSingle<FriendService>();
        container->Inject(friends);
        wsManager->InitializeModule({friends});

        server.Route("GET", "/v1/friend/limit", FakeRestServer::Envelope(200, 50));
        server.Route("GET", "/v1/friend/total", FakeRestServer::Envelope(200, 4));
        server.Route("GET", "/v1/friend/request/received",
                     FakeRestServer::Envelope(200, json::array({{{"accountId", Requester}, {"name", "Seven"}}})));
        server.Route("GET", "/v1/friend/request/sent", FakeRestServer::Envelope(200, json::array({Asked})));
        server.Route("GET", "/v1/friend/all",
                     FakeRestServer::Envelope(200, json::array({FriendJson(A, false, 30), FriendJson(B, true),
                                                                FriendJson(C, false, 5), FriendJson(D, true)})));
        // Gives the extra call made by Drain something to be answered by.
        server.Route("GET", "/v1/probe", FakeRestServer::Envelope(200));

        // These two events carry no account, so their entries are bare names; the ones below are
        // logged with the account id, as in "added 7".
        Record(friends->FriendRequestHandler, "requests");
        Record(friends->FriendLoadedHandler, "loaded");
        RecordId(friends->RequestDeniedHandler, "denied");
        RecordId(friends->SendFriendRequestHandler, "send");
        RecordId(friends->AddFriendPendingRequestHandler, "pending");
        RecordId(friends->AddFriendHandler, "added");
        RecordId(friends->RemoveFriendHandler, "removed");
        RecordId(friends->FriendStatusHandler, "status");
        RecordId(friends->FriendStateHandler, "state");
        RecordId(friends->FriendChatAddedHandler, "chat added");
        RecordId(friends->FriendChatRemovedHandler, "chat removed");
        (void)friends->RequestSentHandler.Add([this](const void*, const RequestSentArgs& args) {
            // The flags are kept apart from the event log so that a test can check them as a pair.
            // Tests wait on this list to learn that a friend request was answered.
            sent.push_back({args.LimitReached, args.SelfLimitReached});
            events.push_back("answered");
        });
    }

    // The name is captured by value because the handler outlives this call. The sender must be the
    // manager itself.
    void Record(Base::Event<>& event, std::string name) {
        (void)event.Add([this, name](const void* sender, const Base::EventArgs&) {
            EXPECT_EQ(sender, friends.get());
            events.push_back(name);
        });
    }
    template <class Args>
    void RecordId(Base::Event<Args>& event, std::string name) {
        (void)event.Add([this, name](const void* sender, const Args& args) {
            EXPECT_EQ(sender, friends.get());
            events.push_back(name + " " + std::to_string(args.AccountId));
        });
    }

    // Matches the whole entry, so "added 4" is not satisfied by "added 42".
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    // Signs in: every start-up load answered.
    bool Load() {
        friends->Initialize();
        // The total is not named here, because the friend list is requested after it and "loaded"
        // therefore implies it was answered. The limit and the sent requests raise no event, so
        // they are recognised by their values, 50 and account 8.
        const bool done = PumpUntil([this] {
            return Saw("loaded") && Saw("requests") && friends->Limit() == 50 && friends->IsSentRequestTo(Asked);
        });
        // Start-up events are dropped so that a test sees just those it causes itself.
        events.clear();
        return done;
    }

    // Waits until the server has received `count` requests, then until a call made after them has
    // been answered: the queue starts it only once their batch has ended, so every one of their
    // replies has been handled by then.
    bool Drain(std::size_t count) {
        // The count covers the server's whole life, not the requests since the last call. Callers
        // therefore read RequestCount() before acting and add the number they expect. The probe
        // below is counted too, so a baseline taken before one Drain is too low for the next.
        if (!PumpUntil([this, count] { return server.RequestCount() >= count; })) return false;
        bool answered = false;
        wsManager->Load([&answered](const Response&) { answered = true; }, ContentType::Text(), "probe");
        return PumpUntil([&answered] { return answered; });
    }

    // Ids in the manager's display order: online first, then by rising OfflineTime.
    std::vector<int> Ids() const { return friends->FriendIds(); }
    // The online list has an order of its own: reply order, with later arrivals at the end.
    std::vector<int> OnlineIds() const {
        std::vector<int> ids;
        for (const auto& record : friends->OnlineFriends()) ids.push_back(record->AccountId);
        return ids;
    }
    std::vector<int> RequestIds() const {
        std::vector<int> ids;
        for (const auto& request : friends->Requests()) ids.push_back(request.AccountId);
        return ids;
    }

    std::shared_ptr<FriendManager> friends = std::make_shared<FriendManager>();
    std::vector<std::string> events;
    // LimitReached and SelfLimitReached of each answered friend request, in that order.
    std::vector<std::pair<bool, bool>> sent;
};


TEST_F(FriendManagerTest, SignInLoadsEverythingAndSortsOnlineFirstThenMostRecentlySeen) {
    friends->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return Saw("loaded") && Saw("requests"); }));
    // Five start-up loads are expected. The two events do not cover the limit and the sent
    // requests, so their replies are waited for here.
    ASSERT_TRUE(Drain(5));

    std::vector<std::string> paths;
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "GET") << request.path;
        paths.push_back(request.path);
    }
    // A path that was not requested gives the end position, which would also pass the comparison
    // below; the count after it proves that the friend list was really asked for.
    const auto position = [&paths](const std::string& path) { return std::find(paths.begin(), paths.end(), path); };
    EXPECT_LT(position("/v1/friend/total"), position("/v1/friend/all")) << "the friend list waits for the total";
    EXPECT_EQ(RequestsTo("/v1/friend/all").size(), 1u);

    // B and D are online and keep their reply order. C was last seen 5 ago and A 30 ago, so C
    // comes before A.
    EXPECT_THAT(Ids(), ElementsAre(B, D, C, A));
    EXPECT_THAT(OnlineIds(), ElementsAre(B, D)) << "in reply order, not sorted";
    EXPECT_EQ(friends->TotalFriend(), 4);
    EXPECT_EQ(friends->Limit(), 50);
    EXPECT_EQ(friends->Total(), 4);
    EXPECT_THAT(RequestIds(), ElementsAre(Requester));
    EXPECT_EQ(friends->Requests()[0].Name(), "Seven");
    EXPECT_EQ(friends->RequestsCount(), 1);
    EXPECT_THAT(events, ElementsAre("requests", "loaded"));

    // One account for each relation and a stranger. A request can be sent just to the stranger:
    // being a friend, having been asked and having asked each rule it out.
    const struct {
        int account;
        bool friendOf, sentTo, requestedFrom, canSend;
    } states[] = {
        {B, true, false, false, false},
        {Asked, false, true, false, false},
        {Requester, false, false, true, false},
        {99, false, false, false, true},
    };
    for (const auto& s : states) {
        EXPECT_EQ(friends->IsFriend(s.account), s.friendOf) << s.account;
        EXPECT_EQ(friends->IsSentRequestTo(s.account), s.sentTo) << s.account;
        EXPECT_EQ(friends->IsRequestedFrom(s.account), s.requestedFrom) << s.account;
        EXPECT_EQ(friends->CanSendRequestTo(s.account), s.canSend) << s.account;
    }
    ASSERT_NE(friends->FindFriend(C), nullptr);
    EXPECT_EQ(friends->FindFriend(C)->OfflineTime, 5);
    EXPECT_EQ(friends->FindFriend(99), nullptr);
}

TEST_F(FriendManagerTest, FailedLoadsKeepTheirStateAndAFailedTotalStillLoadsTheFriends) {
    ASSERT_TRUE(Load());
    for (const char* path : {"/v1/friend/limit", "/v1/friend/total", "/v1/friend/request/received",
                             "/v1/friend/request/sent", "/v1/friend/all"})
        server.Route("GET", path, FakeRestServer::Envelope(404));

    const auto before = server.RequestCount();
    // Signs in a second time without a Dispose, so the values from the first sign-in are still
    // there to be kept or cleared. The failed loads leave limit, total and requests alone, but the
    // friend lists are emptied before their load is answered.
    friends->Initialize();
    ASSERT_TRUE(Drain(before + 5)) << "the friend list is asked for after the failed total";
    EXPECT_EQ(RequestsTo("/v1/friend/all").size(), 2u);
    EXPECT_EQ(friends->Limit(), 50);
    EXPECT_EQ(friends->Total(), 4);
    EXPECT_THAT(RequestIds(), ElementsAre(Requester));
    EXPECT_TRUE(friends->IsSentRequestTo(Asked));
    EXPECT_THAT(Ids(), IsEmpty()) << "sign-in starts the lists afresh";
    EXPECT_THAT(OnlineIds(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FriendManagerTest, AFriendListReloadReplacesTheListsOnlyWhenItSucceeds) {
    ASSERT_TRUE(Load());
    // Taken once and held across the reloads, so the last check fails if a reload swaps in another
    // list instead of changing this one.
    const auto& live = friends->Friends();

    server.Route("GET", "/v1/friend/all", FakeRestServer::Envelope(404));
    auto before = server.RequestCount();
    friends->LoadFriends();
    ASSERT_TRUE(Drain(before + 1));
    EXPECT_THAT(Ids(), ElementsAre(B, D, C, A));
    EXPECT_THAT(events, IsEmpty());

    // The reply holds one good friend, 5, and one without an avatar. Neither gets in, because the
    // old lists are replaced only once the whole reply has been read.
    json broken = FriendJson(9, true);
    broken.erase("avatar");
    server.Route("GET", "/v1/friend/all", FakeRestServer::Envelope(200, json::array({FriendJson(5, true), broken})));
    friends->LoadFriends();
    ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); })) << "an unreadable friend spoils the reply";
    EXPECT_THAT(Ids(), ElementsAre(B, D, C, A));
    EXPECT_THAT(events, IsEmpty());
    CloseMessage();

    // An empty array is a successful reply, so unlike the two failures above it does clear the
    // lists and raises the loaded event.
    server.Route("GET", "/v1/friend/all", FakeRestServer::Envelope(200, json::array()));
    friends->LoadFriends();
    ASSERT_TRUE(PumpUntil([this] { return Saw("loaded"); }));
    EXPECT_EQ(live.Count(), 0) << "Friends is the live list";
    EXPECT_THAT(OnlineIds(), IsEmpty());
}

TEST_F(FriendManagerTest, ANewFriendArrivesWithItsProfileAndTheStateParkedForIt) {
    ASSERT_TRUE(Load());
    server.Route("GET", "/v1/friend/7", FakeRestServer::Envelope(200, FriendJson(Requester, true)));
    server.Route("GET", "/v1/friend/8", FakeRestServer::Envelope(200, FriendJson(Asked, false, 1)));

    // A state for a single non-friend is parked until that account becomes a friend. The form
    // taking many accounts skips non-friends, so the value 2, which is InGame, is lost for the
    // asked account.
    friends->UpdateState(Requester, FriendState::InGame);
    friends->UpdateState(std::vector<int>{Asked}, std::vector<std::int8_t>{2});
    EXPECT_THAT(events, IsEmpty()) << "states of non-friends raise nothing";

    // The request lists change in the call itself, before the profile has been fetched; the friend
    // is added when the reply arrives.
    friends->AddFriendItem(Requester);
    EXPECT_THAT(events, ElementsAre("requests")) << "the pending request goes at once";
    EXPECT_FALSE(friends->IsRequestedFrom(Requester));
    friends->AddFriendItem(Asked);
    EXPECT_FALSE(friends->IsSentRequestTo(Asked));
    EXPECT_THAT(events, ElementsAre("requests")) << "no request was pending from the asked account";

    ASSERT_TRUE(PumpUntil([this] { return Saw("added 7") && Saw("added 8"); }));
    EXPECT_EQ(RequestsTo("/v1/friend/7").size(), 1u);
    // The two profiles may arrive in either order, so just the neighbour of "added 7" is checked.
    // The assertion before std::prev keeps it from stepping in front of the first entry.
    const auto added = std::find(events.begin(), events.end(), "added 7");
    ASSERT_NE(added, events.begin());
    EXPECT_EQ(*std::prev(added), "chat added 7");

    // Requester is online and follows B and D. Asked has an offline time of 1, which puts it
    // before C with 5 and A with 30.
    EXPECT_THAT(Ids(), ElementsAre(B, D, Requester, Asked, C, A));
    EXPECT_THAT(OnlineIds(), ElementsAre(B, D, Requester));
    EXPECT_EQ(friends->FindFriend(Requester)->State, FriendState::InGame) << "the state pushed before";
    EXPECT_EQ(friends->FindFriend(Asked)->State, FriendState::OutGame) << "a many-state push parks nothing";

    events.clear();
    const auto before = server.RequestCount();
    friends->AddFriendItem(B);
    // No new request is expected, so the count is met at once and the probe does the waiting: a
    // fetch started by the call above would be queued ahead of it.
    ASSERT_TRUE(Drain(before));
    EXPECT_TRUE(RequestsTo("/v1/friend/2").empty()) << "an existing friend is not fetched again";
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FriendManagerTest, AFailedProfileLeavesTheFriendOutAndTwoNoticesAddItOnce) {
    ASSERT_TRUE(Load());
    server.Route("GET", "/v1/friend/9", FakeRestServer::Envelope(404));
    auto before = server.RequestCount();
    friends->AddFriendItem(9);
    ASSERT_TRUE(Drain(before + 1));
    EXPECT_FALSE(friends->IsFriend(9));
    EXPECT_THAT(events, IsEmpty());

    server.Route("GET", "/v1/friend/9", FakeRestServer::Envelope(200, FriendJson(9, false, 2)));
    before = server.RequestCount();
    // Both notices come before any reply, so both fetch the profile and two requests are counted.
    // The second reply has to find the friend already listed and add nothing.
    friends->AddFriendItem(9);
    friends->AddFriendItem(9);
    ASSERT_TRUE(Drain(before + 2));
    // Ids() returns a new vector on each call, so the result is stored to take begin and end from
    // the same one.
    const auto ids = Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 9), 1);
    EXPECT_THAT(events, ElementsAre("chat added 9", "added 9"));
}

TEST_F(FriendManagerTest, ARemovedFriendLeavesBothListsBeforeTheRemovalEvent) {
    ASSERT_TRUE(Load());
    // B is a friend and also has a request pending, so removing B has to clear both. The clear
    // below drops the events this setup raises.
    friends->AddPendingRequest(FriendRequest(B, "B"));
    events.clear();

    // Filled inside the handler, because a check after the call could not tell whether the lists
    // changed before or after the event.
    std::vector<int> idsAtRemoval, onlineAtRemoval;
    (void)friends->RemoveFriendHandler.Add([&](const void*, const FriendEventArgs& args) {
        idsAtRemoval = Ids();
        onlineAtRemoval = OnlineIds();
        EXPECT_EQ(args.Friend->AccountId, B);
    });
    friends->RemoveFriendItem(B);
    EXPECT_THAT(events, ElementsAre("requests", "chat removed 2", "removed 2"));
    EXPECT_THAT(idsAtRemoval, ElementsAre(D, C, A));
    EXPECT_THAT(onlineAtRemoval, ElementsAre(D));
    EXPECT_FALSE(friends->IsRequestedFrom(B));

    events.clear();
    // Removing an account that is not a friend is silent.
    friends->RemoveFriendItem(99);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FriendManagerTest, FriendsOfOneStandingKeepTheirReplyOrder) {
    // Replaces the default total and friend list; this must happen before Load, which requests
    // them.
    server.Route("GET", "/v1/friend/total", FakeRestServer::Envelope(200, 6));
    server.Route("GET", "/v1/friend/all",
                 FakeRestServer::Envelope(200, json::array({FriendJson(11, false, 9), FriendJson(12, false, 9),
                                                            FriendJson(13, true), FriendJson(14, false, 9),
                                                            FriendJson(15, false, 2), FriendJson(16, true)})));
    ASSERT_TRUE(Load());
    // 13 and 16 are online, 15 has the lowest offline time with 2, and 11, 12 and 14 tie at 9. The
    // ties stay in reply order, which requires a stable sort.
    EXPECT_THAT(Ids(), ElementsAre(13, 16, 15, 11, 12, 14));
}

TEST_F(FriendManagerTest, OnlineChangesResortAndAFriendGoneOfflineSortsFirstAmongTheOffline) {
    ASSERT_TRUE(Load());
    // Going online resets the offline time from 5 to 0 and appends C to the online list. C ranks
    // behind B and D, so the sorted order happens to stay the same.
    friends->UpdateOnlineStatus(C, true);
    EXPECT_EQ(friends->FindFriend(C)->OfflineTime, 0);
    EXPECT_THAT(Ids(), ElementsAre(B, D, C, A));
    EXPECT_THAT(OnlineIds(), ElementsAre(B, D, C));

    friends->UpdateOnlineStatus(C, true);
    EXPECT_THAT(OnlineIds(), ElementsAre(B, D, C)) << "listed once";

    // B was loaded without an offline time and so has 0, which sorts it before A with 30.
    friends->UpdateOnlineStatus(B, false);
    EXPECT_THAT(Ids(), ElementsAre(D, C, B, A)) << "B keeps OfflineTime 0 until the next load";
    EXPECT_THAT(OnlineIds(), ElementsAre(D, C));
    EXPECT_FALSE(friends->FindFriend(B)->IsOnline);

    friends->UpdateOnlineStatus(99, true);
    // The repeated online notice for C raises its event again, although the online list does not
    // change; the unknown account raises none.
    EXPECT_THAT(events, ElementsAre("status 3", "status 3", "status 2"));
}

TEST_F(FriendManagerTest, StatePushesSetTheStateAndClearTheOfflineTime) {
    ASSERT_TRUE(Load());
    // A now has an offline time of 0 against 5 for C, so a sort at this point would move A ahead
    // of C. The unchanged order shows that none took place.
    friends->UpdateState(A, FriendState::Waiting);
    EXPECT_EQ(friends->FindFriend(A)->State, FriendState::Waiting);
    EXPECT_EQ(friends->FindFriend(A)->OfflineTime, 0);
    EXPECT_THAT(Ids(), ElementsAre(B, D, C, A)) << "a state is no reason to re-sort";

    // Accounts and states are paired by position, with 2 for InGame, 1 for Waiting and 0 for
    // OutGame. The unknown account uses up its state without shifting the ones after it.
    friends->UpdateState(std::vector<int>{C, 99, D}, std::vector<std::int8_t>{2, 1, 0});
    EXPECT_EQ(friends->FindFriend(C)->State, FriendState::InGame);
    EXPECT_EQ(friends->FindFriend(C)->OfflineTime, 0);
    EXPECT_EQ(friends->FindFriend(D)->State, FriendState::OutGame);

    // With fewer states than accounts, the pairs that exist are applied and the mismatch is
    // logged. D has no partner and raises no second "state 4" event.
    friends->UpdateState(std::vector<int>{B, D}, std::vector<std::int8_t>{1});
    EXPECT_EQ(friends->FindFriend(B)->State, FriendState::Waiting);
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("2 accounts but 1 states")));
    EXPECT_THAT(events, ElementsAre("state 1", "state 3", "state 4", "state 2"));
}

TEST_F(FriendManagerTest, ASentRequestIsRecordedAtOnceAndUndoneWhenRefused) {
    ASSERT_TRUE(Load());
    // A 610 sets LimitReached and a 611 sets SelfLimitReached. Other failures, such as the 404,
    // undo the request without setting a flag.
    const struct {
        int code;
        bool stillSent, limitReached, selfLimitReached;
    } cases[] = {{200, true, false, false}, {610, false, true, false}, {611, false, false, true}, {404, false, false, false}};
    // Each case uses a new account, 101 to 104, so a request recorded by one case cannot satisfy
    // the check of the next.
    int account = 100;
    for (const auto& c : cases) {
        ++account;
        const std::string path = "/v1/friend/request/" + std::to_string(account);
        server.Route("POST", path, FakeRestServer::Envelope(c.code));
        events.clear();
        sent.clear();

        friends->SendRequest(account);
        // Nothing has been pumped yet, so the account is recorded by the call itself and not by
        // the reply.
        EXPECT_TRUE(friends->IsSentRequestTo(account)) << c.code;
        EXPECT_THAT(events, ElementsAre("send " + std::to_string(account))) << "raised before the answer";
        ASSERT_TRUE(PumpUntil([this] { return !sent.empty(); })) << c.code;
        EXPECT_EQ(RequestsTo(path).at(0).method, "POST");
        EXPECT_EQ(friends->IsSentRequestTo(account), c.stillSent) << c.code;
        EXPECT_THAT(sent, ElementsAre(std::pair{c.limitReached, c.selfLimitReached})) << c.code;
    }
    EXPECT_TRUE(friends->IsSentRequestTo(Asked)) << "only the refused account is undone";
}

TEST_F(FriendManagerTest, AcceptingSendsOnlyForAPendingRequestAndChangesNothingByItself) {
    ASSERT_TRUE(Load());
    server.Route("PUT", "/v1/friend/request/7/accept", FakeRestServer::Envelope(610));
    // Account 99 has a working route, so the absence of its request below is the manager's own
    // decision and not a missing answer.
    server.Route("PUT", "/v1/friend/request/99/accept", FakeRestServer::Envelope(200));
    std::vector<std::pair<int, ResponseCode>> answers;
    // Builds one callback per account. The account is captured by value, since the parameter is
    // gone when the reply arrives.
    const auto callback = [&answers](int account) {
        return [&answers, account](const Response& r) { answers.emplace_back(account, r.Code); };
    };

    friends->AcceptRequest(99, callback(99));
    friends->AcceptRequest(Requester, callback(Requester));
    ASSERT_TRUE(PumpUntil([&answers] { return !answers.empty(); }));
    // After the first answer the queue is drained as well, so a late answer for 99 would still be
    // recorded and fail the check.
    ASSERT_TRUE(Drain(server.RequestCount()));
    EXPECT_TRUE(RequestsTo("/v1/friend/request/99/accept").empty());
    EXPECT_THAT(answers, ElementsAre(std::pair{Requester, ResponseCode::FriendRecipientFull}));
    EXPECT_TRUE(friends->IsRequestedFrom(Requester)) << "the new friend comes by push";
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FriendManagerTest, RefusalsAndRemovalsWaitForTheServersNotice) {
    ASSERT_TRUE(Load());
    server.Route("PUT", "/v1/friend/request/7/deny", FakeRestServer::Envelope(200));
    server.Route("DELETE", "/v1/friend/2", FakeRestServer::Envelope(200));
    const auto before = server.RequestCount();
    // These two calls just send a request. Even after successful replies both entries stay, until
    // the matching notice is applied through DenyRequest or RemoveFriendItem.
    friends->RemoveRequest(Requester);
    friends->RemoveFriend(B);
    ASSERT_TRUE(Drain(before + 2));
    EXPECT_EQ(RequestsTo("/v1/friend/request/7/deny").at(0).method, "PUT");
    EXPECT_EQ(RequestsTo("/v1/friend/2").at(0).method, "DELETE");
    EXPECT_TRUE(friends->IsRequestedFrom(Requester));
    EXPECT_TRUE(friends->IsFriend(B));
    EXPECT_THAT(events, IsEmpty());

    // One call serves both directions: it drops the account's pending request or the one sent to
    // it. Both events are raised in either case, and even for 99, which is in neither list.
    friends->DenyRequest(Requester);
    friends->DenyRequest(Asked);
    friends->DenyRequest(99);
    EXPECT_FALSE(friends->IsRequestedFrom(Requester));
    EXPECT_FALSE(friends->IsSentRequestTo(Asked));
    EXPECT_THAT(events, ElementsAre("requests", "denied 7", "requests", "denied 8", "requests", "denied 99"));
}

TEST_F(FriendManagerTest, PushedRequestsGoFirstAndRequestsIsACopy) {
    ASSERT_TRUE(Load());
    // The game server's form of a request has the short keys "a" for the account and "n" for the
    // name.
    Platform::Realtime::ParamObject pushed;
    pushed.PutInt("a", 5);
    pushed.PutUtfString("n", "Five");
    friends->AddPendingRequest(FriendRequest(pushed));
    friends->AddPendingRequest(FriendRequest(5, "Again"));
    EXPECT_THAT(events, ElementsAre("requests", "pending 5", "requests", "pending 5"));
    EXPECT_THAT(RequestIds(), ElementsAre(5, 5, Requester)) << "newest first, no check for an earlier one";
    EXPECT_EQ(friends->RequestsCount(), 3);

    auto copy = friends->Requests();
    copy.clear();
    EXPECT_EQ(friends->RequestsCount(), 3);

    events.clear();
    // Two requests from account 5 are pending, with "Again" ahead of "Five" because it was added
    // later. The refusal removes the first match, so "Five" remains.
    friends->DenyRequest(5);
    EXPECT_THAT(RequestIds(), ElementsAre(5, Requester)) << "one request per refusal, from the head";
    EXPECT_EQ(friends->Requests()[0].Name(), "Five");
}

TEST_F(FriendManagerTest, DisposeEmptiesTheListsButKeepsTheLimitsAndTheParkedStates) {
    ASSERT_TRUE(Load());
    // Account 42 is not a friend, so this state is parked. It has to survive Dispose to be found
    // at the end of the test.
    friends->UpdateState(42, FriendState::Waiting);
    friends->Dispose();
    EXPECT_EQ(friends->TotalFriend(), 0);
    EXPECT_THAT(OnlineIds(), IsEmpty());
    EXPECT_EQ(friends->RequestsCount(), 0);
    EXPECT_FALSE(friends->IsSentRequestTo(Asked));
    EXPECT_EQ(friends->Limit(), 50);
    EXPECT_EQ(friends->Total(), 4);

    server.Route("GET", "/v1/friend/42", FakeRestServer::Envelope(200, FriendJson(42, true)));
    // No new sign-in comes first: the disposed manager still fetches the profile, adds the friend
    // and gives it the parked state.
    friends->AddFriendItem(42);
    ASSERT_TRUE(PumpUntil([this] { return Saw("added 42"); }));
    EXPECT_EQ(friends->FindFriend(42)->State, FriendState::Waiting);
}

} // namespace
