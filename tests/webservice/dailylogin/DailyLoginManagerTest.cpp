/*
 * Checks how a daily login cycle is parsed, held, counted down, claimed and rescued by watching
 * ads. The date is fixed while game time is stepped by hand, so the expected countdown values and
 * reminder dates are exact. Replies from the fake server become cycles in the manager, which
 * raises events that the fixture records; a countdown that runs out asks for the cycle again.
 * Tests therefore choose the next reply before they let time run. Several services used here are
 * process-wide and are reset when the fixture goes.
 */
#include "webservice/dailylogin/DailyLoginManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/auth/AuthManager.h"
#include "webservice/auth/AuthService.h"
#include "webservice/dailylogin/DailyLoginService.h"

#include "core/global/GlobalManager.h"
#include "core/notification/LocalNotificationHelper.h"
#include "core/timer/TimerManager.h"
#include "core/utils/HashUtils.h"
#include "platform/base/Base64.h"
#include "platform/base/Clock.h"
#include "platform/base/RecordError.h"
#include "platform/engine/Prefs.h"
#include "platform/services/LocalNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Helper::LocalNotificationHelper;
using Com::Ombrix::Helper::LocalNotificationType;
using Com::Ombrix::Utils::HashUtils;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Auth::AuthManager;
using Com::Ombrix::WebService::Auth::AuthService;
using Com::Ombrix::WebService::Auth::IAuthService;
using Com::Ombrix::WebService::DailyLogin::AdsRescueArgs;
using Com::Ombrix::WebService::DailyLogin::DailyLoginInfo;
using Com::Ombrix::WebService::DailyLogin::DailyLoginManager;
using Com::Ombrix::WebService::DailyLogin::DailyLoginService;
using Com::Ombrix::WebService::DailyLogin::DailyLoginType;
using Com::Ombrix::WebService::DailyLogin::IDailyLoginService;
using Com::Ombrix::WebService::DailyLogin::UpdateCircleTimeArgs;
using Com::Ombrix::WebService::DailyLogin::UpdateRewardTimeArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// 2026-03-10 09:30 local, two hours east of UTC.
const Base::DateTime UtcNow(2026, 3, 10, 7, 30, 0, 0, Base::DateTimeKind::Utc);

// Unix milliseconds at an offset from the fixed date: InMs(90) lies 90000 ms ahead, and a negative
// offset gives a moment in the past.
long long InMs(double seconds) { return UtcNow.ToUnixTimeMilliseconds() + static_cast<long long>(seconds * 1000); }

// Builds a complete, valid reply that tests then alter or strip. The two times are seconds from
// the fixed date, and a rewardedIndex of -1 stands for a cycle in which no reward has been taken.
json Cycle(int rewardedIndex = -1, double rewardIn = 3600, double resetIn = 86400) {
    return json{{"type", 1},
                {"rewards", {100, 200, 300}},
                {"adsRescue", 0},
                {"adsCount", 0},
                {"rewardedIndex", rewardedIndex},
                {"rewardTime", InMs(rewardIn)},
                {"resetTime", InMs(resetIn)},
                {"canReceive", true}};
}

TEST(DailyLoginInfoTest, TypeOneIsANewPlayerAndAnyOtherARoutinePlayer) {
    for (const auto& [type, expected] : std::vector<std::pair<int, int>>{
             {1, DailyLoginType::NewPlayer}, {0, DailyLoginType::RoutinePlayer}, {2, DailyLoginType::RoutinePlayer},
             {3, DailyLoginType::RoutinePlayer}}) {
        json data = Cycle();
        data["type"] = type;
        EXPECT_EQ(DailyLoginInfo(data).Type, expected) << type;
    }
}

TEST(DailyLoginInfoTest, ReadsEveryKeyAndRejectsAReplyMissingOne) {
    json data = Cycle(1, 90, 30);
    data["adsRescue"] = 3;
    data["adsCount"] = 1;
    const DailyLoginInfo info(data);
    EXPECT_THAT(info.Rewards.value(), ElementsAre(100, 200, 300));
    EXPECT_EQ(info.AdsRescue, 3);
    EXPECT_EQ(info.AdsCount, 1);
    EXPECT_EQ(info.RewardIndex, 1);
    EXPECT_EQ(info.RewardTime, InMs(90));
    EXPECT_EQ(info.ResetTime, InMs(30));
    EXPECT_TRUE(info.CanReceive);

    // A null list is accepted and read as no list, unlike a missing key, which is an error below.
    data["rewards"] = nullptr;
    EXPECT_FALSE(DailyLoginInfo(data).Rewards) << "null: no reward list";

    for (const char* key : {"type", "rewards", "adsRescue", "adsCount", "rewardedIndex", "rewardTime", "resetTime",
                            "canReceive"}) {
        // Starts from a whole reply on each pass, so the erased key is the only possible cause of
        // the exception.
        json missing = Cycle();
        missing.erase(key);
        EXPECT_THROW(DailyLoginInfo{missing}, Base::RecordError) << key;
    }
    json wrong = Cycle();
    // One element of the wrong type is enough to reject the reply.
    wrong["rewards"] = {100, "lots"};
    EXPECT_THROW(DailyLoginInfo{wrong}, Base::RecordError);
}

// The module over the fake server on a fixed date, with the game-time timer manager, in-memory
// local notifications and a signed-in session.
class DailyLoginManagerTest : public Testing::WSHarness {
protected:
    // The clock is fixed before the modules exist, so whatever they read from it is already the
    // test's date. Preferences are wiped to keep state from an earlier test out.
    DailyLoginManagerTest() {
        Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(2));
        Base::Clock::SetUtcNow(UtcNow);
        Engine::Prefs::DeleteAll();
        // Installed before the helper loads, so that no real notification service is touched.
        Platform::NotificationManager::SetInstance(notifications);
        LocalNotificationHelper::LoadLocalNotification();
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();

        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IDailyLoginService>().AsSingle<DailyLoginService>();
        container->Bind<IAuthService>().AsSingle<AuthService>();
        container->Inject(daily);
        container->Inject(auth);
        wsManager->InitializeModule({auth, daily});
        // The manager is also reachable through a global, which the destructor clears again.
        GlobalManager::SetWsManager(wsManager);

        (void)daily->LoadDailyLoginInfoHandler.Add([this](const void*, const DailyLoginInfo& info) {
            events.push_back("info " + std::to_string(info.RewardIndex));
        });
        (void)daily->AdsRescueHandler.Add([this](const void*, const AdsRescueArgs& e) {
            // Two ads watched out of three reads "rescue 2/3"; " done" is added only when the
            // event says that the rescue is complete.
            events.push_back("rescue " + std::to_string(e.AdsCount) + "/" + std::to_string(e.AdsRescue) +
                             (e.AllRescueDone ? " done" : ""));
        });
        (void)daily->UpdateRewardTimeHandle.Add([this](const void*, const UpdateRewardTimeArgs& e) {
            // The span and the index of one tick share the same position in their two lists.
            rewardTimes.push_back(e.RemainTime.TotalSeconds());
            rewardIndexes.push_back(e.Index);
        });
        (void)daily->UpdateCircleTimeHandle.Add(
            [this](const void*, const UpdateCircleTimeArgs& e) { circleTimes.push_back(e.RemainTime.TotalSeconds()); });
    }
    // Undoes the process-wide settings of the constructor so that later tests don't see this
    // clock, web service manager or notification store.
    ~DailyLoginManagerTest() override {
        GlobalManager::SetWsManager(nullptr);
        Platform::NotificationManager::SetInstance(nullptr);
        Base::Clock::Reset();
    }

    // Later calls replace the answer, which is how a test decides what the next load will get.
    void Route(FakeRestServer::Reply reply) { server.Route("GET", "/v1/bonus/login", std::move(reply)); }

    std::size_t Count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
    std::size_t Loads() const { return RequestsTo("/v1/bonus/login").size(); }
    // Waits until `count` cycles in all have been taken.
    void AwaitInfo(std::size_t count) {
        // Counts from the start of the test, the first load included. A refused or unreadable load
        // raises no info event, so those are awaited with AwaitLoads instead.
        const auto infos = [this] {
            return std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("info", 0) == 0; });
        };
        ASSERT_TRUE(PumpUntil([&] { return static_cast<std::size_t>(infos()) >= count; }));
    }
    void AwaitLoads(std::size_t count) {
        // The request is seen before its reply has been handled, hence the Settle that follows.
        ASSERT_TRUE(PumpUntil([&] { return Loads() >= count; }));
        Settle();
    }

    // Sign-in, with its load answered.
    void Start(json cycle) {
        Route(FakeRestServer::Envelope(200, std::move(cycle)));
        // Compares with the size before the call, so that Start also works for a second sign-in
        // after Dispose. The cycle has to be an acceptable one, since a refused load raises
        // nothing to wait for.
        const auto before = events.size();
        daily->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return events.size() > before; }));
    }

    // Seconds of game time in steps of 0.1 s; the clock of dates stands still.
    void Wait(int seconds) {
        // Ten steps to the second: Wait(30) makes 300 steps. Small steps let a timer with a
        // one-second period fire once for each second.
        for (int i = 0; i < seconds * 10; ++i) loop.Step(0.1);
    }

    // Needed only by tests that check the rescue proof, which is built from this session token.
    void SignIn() {
        server.Route("POST", "/v1/auth/login",
                     FakeRestServer::Envelope(200, json{{"token", "session-7"}, {"rememberMe", "r"}, {"accountId", 7}}));
        auth->EmailAuth("device", "a@b.c", "pw", 1);
        ASSERT_TRUE(PumpUntil([this] { return auth->Token() == "session-7"; }));
    }

    // Null when no daily login reminder is scheduled. The result points into the manager's own
    // collection, so tests ask again after a change instead of keeping it.
    const Platform::ScheduledNotification* Reminder() const {
        const auto& scheduled = notifications->Scheduled();
        const auto found = scheduled.find(LocalNotificationType::DailyLogin);
        return found == scheduled.end() ? nullptr : &found->second;
    }

    std::shared_ptr<Platform::InMemoryNotificationManager> notifications =
        std::make_shared<Platform::InMemoryNotificationManager>();
    std::shared_ptr<DailyLoginManager> daily = std::make_shared<DailyLoginManager>();
    std::shared_ptr<AuthManager> auth = std::make_shared<AuthManager>();
    std::vector<std::string> events;
    std::vector<double> rewardTimes, circleTimes;
    std::vector<int> rewardIndexes;
};

// Follows one cycle through acceptance, replacement, a refused load and Dispose. Whether a reward
// can be claimed follows the canReceive flag of the cycle held, and is false without a cycle.
TEST_F(DailyLoginManagerTest, LoadHoldsTheCycleUntilDispose) {
    EXPECT_FALSE(daily->HasClaimableReward()) << "nothing before the first answer";
    Start(Cycle(2));
    EXPECT_THAT(events, ElementsAre("info 2"));
    ASSERT_TRUE(daily->Info());
    EXPECT_EQ(daily->Info()->RewardIndex, 2);
    EXPECT_TRUE(daily->HasClaimableReward());

    json later = Cycle(3);
    later["canReceive"] = false;
    Route(FakeRestServer::Envelope(200, later));
    daily->Load();
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
    EXPECT_FALSE(daily->HasClaimableReward());

    Route(FakeRestServer::Envelope(401, Cycle(5)));
    daily->Load();
    // The first load, the replacement and the refused one make three.
    AwaitLoads(3);
    EXPECT_EQ(events.size(), 2u) << "a refused load changes and raises nothing";
    EXPECT_EQ(daily->Info()->RewardIndex, 3);

    daily->Dispose();
    EXPECT_FALSE(daily->Info());
    EXPECT_FALSE(daily->HasClaimableReward());
}

// The index of 4 is readable, but the reply lacks canReceive and is dropped as a whole, so the
// index stays at 2.
TEST_F(DailyLoginManagerTest, UnreadableReplyKeepsTheCycle) {
    Start(Cycle(2));
    json broken = Cycle(4);
    broken.erase("canReceive");
    Route(FakeRestServer::Envelope(200, broken));
    daily->Load();
    AwaitLoads(2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(daily->Info()->RewardIndex, 2);
    EXPECT_TRUE(ServiceErrorShown());
}

TEST_F(DailyLoginManagerTest, CountdownsTickEachSecondAndReloadOnceWhenTheyRunOut) {
    // The reward 90 s ahead; the cycle's reset 30 s past counts the elapsed time down first.
    Start(Cycle(1, 90, -30));
    // The reloads that follow are refused, so they can't restart the countdowns under test.
    Route(FakeRestServer::Envelope(401));

    Wait(30);
    // A reset 30 s in the past counts down from 30: the first tick shows 29 and the thirtieth 0.
    // Reaching 0 sends no load yet.
    ASSERT_EQ(circleTimes.size(), 30u);
    EXPECT_EQ(circleTimes.front(), 29);
    EXPECT_EQ(circleTimes.back(), 0);
    EXPECT_EQ(Loads(), 1u);
    // The tick after zero reports -1, and this is the one that sends the reload.
    Wait(1);
    EXPECT_EQ(circleTimes.back(), -1) << "the last call of a run carries a negative span";
    AwaitLoads(2);

    Wait(60);
    // 31 and 60 seconds give 91 ticks: entry 0 is 89, entry 88 is 1, entry 89 is 0 and entry 90 is
    // the closing -1.
    ASSERT_EQ(rewardTimes.size(), 91u);
    EXPECT_EQ(rewardTimes[0], 89);
    EXPECT_EQ(rewardTimes[88], 1);
    EXPECT_EQ(rewardTimes.back(), -1);
    // The countdown names the next reward, one past the rewardedIndex of 1.
    EXPECT_THAT(std::vector<int>(rewardIndexes.begin(), rewardIndexes.begin() + 3), ElementsAre(2, 2, 2));
    AwaitLoads(3);

    // A countdown that went on after its negative tick would add entries or send further loads
    // here.
    Wait(5);
    EXPECT_EQ(rewardTimes.size(), 91u) << "both countdowns have stopped";
    EXPECT_EQ(circleTimes.size(), 31u);
    EXPECT_EQ(Loads(), 3u);
}

TEST_F(DailyLoginManagerTest, CountdownsRunningOutTogetherSendTwoLoads) {
    Start(Cycle(0, 2, 2));
    Route(FakeRestServer::Envelope(401));
    // Both run 1, 0, -1 and end on the same tick. Their reloads are not merged, so with the first
    // load there are three.
    Wait(3);
    AwaitLoads(3);
    EXPECT_EQ(Loads(), 3u);
}

TEST_F(DailyLoginManagerTest, ANewLoadRestartsTheCountdowns) {
    Start(Cycle(0, 5, 600));
    Wait(2);
    EXPECT_EQ(rewardTimes.back(), 3);
    Route(FakeRestServer::Envelope(200, Cycle(0, 60, 600)));
    daily->Load();
    AwaitInfo(2);
    Wait(1);
    // The old countdowns would have shown 2 and 597 at this point; 59 and 599 mean that they no
    // longer report.
    EXPECT_EQ(rewardTimes.back(), 59);
    EXPECT_EQ(circleTimes.back(), 599);
}

TEST_F(DailyLoginManagerTest, CyclesDisposedOfTickWithoutEffect) {
    Start(Cycle(0, 2, 2));
    daily->Dispose();
    // Goes well past the two-second end, so a timer still acting for the disposed cycle would have
    // reported or loaded by now.
    Wait(5);
    EXPECT_TRUE(rewardTimes.empty());
    EXPECT_TRUE(circleTimes.empty());
    EXPECT_EQ(Loads(), 1u);

    Start(Cycle(0, 60, 600));
    Wait(1);
    // A single entry also rules out a leftover timer ticking beside the new one.
    EXPECT_THAT(rewardTimes, ElementsAre(59)) << "a new sign-in's timers tick alone";
}

TEST_F(DailyLoginManagerTest, DefaultReminderIsScheduledOnceARunForAFreshCycle) {
    Start(Cycle(0));
    EXPECT_EQ(Reminder(), nullptr) << "a reward already taken in the cycle";

    // With -1 nothing has been taken yet, which makes this the first cycle to qualify for the
    // reminder.
    Route(FakeRestServer::Envelope(200, Cycle(-1)));
    daily->Load();
    AwaitInfo(2);
    ASSERT_NE(Reminder(), nullptr);
    EXPECT_EQ(Reminder()->Body, "DAILY_QUEST_LOGIN_NOTI_REMINDER_DEFAULT");
    // Noon local time on the same day; the fixed clock stands at 09:30 local.
    EXPECT_EQ(Reminder()->DeliveryTime, Base::DateTime(2026, 3, 10, 12, 0, 0));

    // Emptied so that a second scheduling would show. The mark that the reminder was scheduled has
    // to outlive both a reload and Dispose.
    notifications->CancelAll();
    daily->Load();
    AwaitInfo(3);
    daily->Dispose();
    Start(Cycle(-1));
    EXPECT_EQ(Reminder(), nullptr) << "not again in this run, not even after a new sign-in";
}

// Skipping the reminder for want of rewards must not use up the once-a-run chance, so the next
// full cycle still gets it.
TEST_F(DailyLoginManagerTest, DefaultReminderNeedsARewardList) {
    json cycle = Cycle(-1);
    cycle["rewards"] = nullptr;
    Start(cycle);
    EXPECT_EQ(Reminder(), nullptr);
    Route(FakeRestServer::Envelope(200, Cycle(-1)));
    daily->Load();
    AwaitInfo(2);
    EXPECT_NE(Reminder(), nullptr) << "not yet marked as scheduled";
}

TEST_F(DailyLoginManagerTest, ClaimTakesTheNewCycleAndSchedulesTheClaimReminder) {
    // Index 0 keeps the default reminder from being scheduled first, so the one found later comes
    // from the claim.
    Start(Cycle(0));
    // The new cycle would qualify for the default reminder too, and its next reward is 86400 s
    // away, which puts the claim reminder at 09:30 local on the following day.
    server.Route("PUT", "/v1/bonus/login/receive", FakeRestServer::Envelope(200, Cycle(-1, 86400)));
    daily->Recieve();
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "info -1");
    ASSERT_NE(Reminder(), nullptr);
    EXPECT_EQ(Reminder()->Body, "DAILY_QUEST_LOGIN_NOTI_REMINDER_CLAIM") << "the claim reminder, not the default one";
    EXPECT_EQ(Reminder()->DeliveryTime, Base::DateTime(2026, 3, 11, 9, 30, 0));

    // The refused claim carries an index of 4 that must not be taken. Reminders are cleared first,
    // so one set by the refusal would be noticed.
    server.Route("PUT", "/v1/bonus/login/receive", FakeRestServer::Envelope(629, Cycle(4)));
    notifications->CancelAll();
    daily->Recieve();
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/bonus/login/receive").size() == 2; }));
    Settle();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(daily->Info()->RewardIndex, -1);
    EXPECT_EQ(Reminder(), nullptr);
}

TEST_F(DailyLoginManagerTest, RescueCountsWatchedAdsWithAFreshProofUntilEnough) {
    SignIn();
    json cycle = Cycle(-1);
    cycle["adsRescue"] = 3;
    cycle["adsCount"] = 1;
    Start(cycle);
    server.Route("PUT", "/v1/bonus/login/rescue", FakeRestServer::Envelope(200, "ok"));

    // The count goes from 1 to 2 of 3 on the client alone, without a load.
    daily->Rescue();
    ASSERT_TRUE(PumpUntil([&] { return Count("rescue 2/3") == 1; }));
    EXPECT_EQ(daily->Info()->AdsCount, 2);
    EXPECT_EQ(Loads(), 1u);

    // The third ad completes the rescue, so the cycle is fetched again. The route still answers
    // with adsCount 1, and that value replaces the local count.
    daily->Rescue();
    AwaitInfo(2);
    Settle();
    EXPECT_EQ(Loads(), 2u);
    EXPECT_EQ(daily->Info()->AdsCount, 1) << "the reload's cycle replaced the counted one";
    EXPECT_EQ(Count("rescue 3/3"), 0u) << "enough ads: a load instead of the rescue event";

    const auto rescues = RequestsTo("/v1/bonus/login/rescue");
    ASSERT_EQ(rescues.size(), 2u);
    std::vector<std::string> challenges;
    for (const auto& rescue : rescues) {
        const std::string challenge = rescue.query.find("challenge")->second;
        const std::string hash = rescue.query.find("hash")->second;
        std::string expectedChallenge, expectedHash;
        // Repeats the hashing with the session token and the decoded challenge from the query,
        // which must give the hash that was sent.
        HashUtils::Generate("session-7", Base::Base64Decode(challenge).value(), expectedChallenge, expectedHash);
        EXPECT_EQ(hash, expectedHash);
        challenges.push_back(challenge);
    }
    // A repeated challenge would make the second proof identical to the first.
    EXPECT_NE(challenges[0], challenges[1]);
}

TEST_F(DailyLoginManagerTest, RefusedRescueAndRescueWithoutACycleChangeNothing) {
    json cycle = Cycle(-1);
    cycle["adsRescue"] = 3;
    cycle["adsCount"] = 1;
    Start(cycle);
    // Only an accepted rescue may count an ad, so the count stays at 1 here.
    server.Route("PUT", "/v1/bonus/login/rescue", FakeRestServer::Envelope(401));
    daily->Rescue();
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/bonus/login/rescue").size() == 1; }));
    Settle();
    EXPECT_EQ(daily->Info()->AdsCount, 1);

    server.Route("PUT", "/v1/bonus/login/rescue", FakeRestServer::Envelope(200));
    // Drops the cycle without Dispose. The rescue is then accepted by the server, but there is no
    // count to raise, so neither an event nor a load follows.
    daily->SetInfo(std::nullopt);
    daily->Rescue();
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/bonus/login/rescue").size() == 2; }));
    Settle();
    EXPECT_FALSE(daily->Info());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Loads(), 1u);
}

} // namespace
