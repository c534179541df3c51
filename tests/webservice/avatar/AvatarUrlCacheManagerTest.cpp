/*
 * Drives the avatar path cache through its whole cycle: accounts are asked for, queued, sent in
 * batches by a timer, answered, announced to listeners and cached. The fixture replaces the
 * network with a function that stores each batch and its callback under the same index, so Answer
 * can reply to a chosen batch late or with altered content. Announcements are collected as
 * "id=path" strings, whether they come from a reply or straight from the cache. Tests call
 * Initialize before moving time, since the batches depend on its timer.
 */
#include "webservice/meta/avatar/AvatarUrlCacheManager.h"

#include "webservice/meta/avatar/AvatarRecords.h"

#include "core/timer/TimerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Avatar::AvatarPlayerList;
using Com::Ombrix::WebService::Avatar::Cache::AvatarLoadedArgs;
using Com::Ombrix::WebService::Avatar::Cache::AvatarUrlCacheManager;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;

// The second argument is a count, not an end: Range(21, 20) gives 21 to 40.
std::vector<int> Range(int from, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(from + i);
    return ids;
}

// The cache over a fetch function that records each batch and keeps its callback, so a test
// answers when it chooses; game time moves in fixed steps of 0.02 s.
class AvatarUrlCacheManagerTest : public testing::Test {
protected:
    // The members, the loop among them, are already built when this body runs. The listener is
    // added here, ahead of those a test adds, so it records an announcement from the first
    // question on.
    AvatarUrlCacheManagerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        (void)cache.AvatarLoadedHandler.Add([this](const void*, const AvatarLoadedArgs& e) {
            announced.push_back(std::to_string(e.AccountId) + "=" + e.Url);
        });
    }

    void Ask(const std::vector<int>& ids) {
        for (const int id : ids) cache.GetAvatarUrl(id);
    }

    // One second of game time: one tick of the batch timer.
    void Tick() {
        for (int i = 0; i < 50; ++i) loop.Step(0.02);
    }

    // Answers batch `index` with a path per account ("p<id>" unless given), with `code`.
    void Answer(std::size_t index, int code = 200, std::vector<std::pair<int, std::string>> players = {}) {
        // An empty list stands for the default answer, so this helper cannot send a reply without
        // players for a batch that has accounts.
        if (players.empty())
            for (const int id : batches.at(index)) players.emplace_back(id, "p" + std::to_string(id));
        json data = json::array();
        for (const auto& [id, image] : players) data.push_back({{"accountId", id}, {"image", image}});
        // The given code travels inside the body; the 200 handed to Response below stays the same
        // even for a failed reply.
        const json reply{{"code", code}, {"data", data}};
        callbacks.at(index)(Response(reply.dump(), ContentType::Of<AvatarPlayerList>(), 200, {}));
    }

    // Order matters: members are destroyed in reverse, so the cache, declared last, goes before
    // the loop and before the vectors its fetch function writes to.
    Engine::SteppedLoop loop{0.02};
    std::vector<std::vector<int>> batches;
    std::vector<WSManager::Action> callbacks;
    std::vector<std::string> announced;
    AvatarUrlCacheManager cache{[this](const std::vector<int>& ids, WSManager::Action callback) {
        batches.push_back(ids);
        callbacks.push_back(std::move(callback));
    }};
};

TEST_F(AvatarUrlCacheManagerTest, QuestionsGoOutOnceASecondInBatchesOfTwentyInTheOrderAsked) {
    cache.Initialize();
    Ask(Range(1, 45));
    // These are all waiting already, so the queue stays at 45 accounts and splits into 20, 20 and
    // 5.
    Ask({3, 3, 45});
    loop.Step(0.5);
    EXPECT_THAT(batches, IsEmpty()) << "nothing before the first tick";
    Tick();
    Tick();
    Tick();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0], Range(1, 20));
    EXPECT_EQ(batches[1], Range(21, 20));
    EXPECT_EQ(batches[2], Range(41, 5)) << "each account once";
    Tick();
    EXPECT_EQ(batches.size(), 3u) << "an empty queue sends nothing";
}

TEST_F(AvatarUrlCacheManagerTest, AnswersAreAnnouncedAndCachedAndACachedAccountAnswersAtOnce) {
    cache.Initialize();
    Ask({7, 8, 9});
    Tick();
    // The reply reverses the order asked, names 9 twice and leaves 8 out, so one answer covers
    // three cases.
    Answer(0, 200, {{9, "a/9.png"}, {7, ""}, {9, "other.png"}});
    EXPECT_THAT(announced, ElementsAre("9=a/9.png", "7=", "9=other.png")) << "in reply order, empty paths too";

    announced.clear();
    // No Tick comes between the question and the check: a cached path is announced inside the call
    // itself.
    Ask({9});
    EXPECT_THAT(announced, ElementsAre("9=a/9.png")) << "at once, and the first path stays";
    Ask({7, 8});
    EXPECT_THAT(announced, ElementsAre("9=a/9.png"));
    Tick();
    EXPECT_EQ(batches.back(), (std::vector<int>{7, 8}))
        << "an empty path is not cached, and an account left out of the reply is asked again";
}

TEST_F(AvatarUrlCacheManagerTest, AnAccountTakenOutOfTheQueueIsQueuedAgainUntilItsAnswerArrives) {
    cache.Initialize();
    Ask({5});
    Tick();
    // Account 5 has been sent but not answered, so it is neither waiting nor cached and joins the
    // queue anew. Both replies are then announced.
    Ask({5});
    Tick();
    ASSERT_EQ(batches.size(), 2u);
    Answer(0);
    Answer(1);
    EXPECT_THAT(announced, ElementsAre("5=p5", "5=p5"));
}

TEST_F(AvatarUrlCacheManagerTest, TheCacheKeepsTheFiftyAddedLastAndReadsDoNotRefreshThem) {
    cache.Initialize();
    // Fifty accounts need three ticks, as batches of 20, 20 and 10.
    Ask(Range(1, 50));
    Tick();
    Tick();
    Tick();
    for (std::size_t i = 0; i < batches.size(); ++i) Answer(i);
    // If reading renewed an entry, 2 would be the oldest and would be dropped when 51 arrives,
    // failing the check below.
    Ask({1});  // read: it stays the oldest entry
    Ask({51});
    Tick();
    Answer(3);
    announced.clear();

    Ask({2, 51});
    EXPECT_THAT(announced, ElementsAre("2=p2", "51=p51"));
    Ask({1});
    EXPECT_THAT(announced, ElementsAre("2=p2", "51=p51")) << "the first added was dropped";
    Tick();
    EXPECT_EQ(batches.back(), (std::vector<int>{1}));
}

TEST_F(AvatarUrlCacheManagerTest, AFailedReplyAnnouncesNothingAndQueuesNothing) {
    cache.Initialize();
    Ask({1, 2});
    Tick();
    Answer(0, 404);
    EXPECT_THAT(announced, IsEmpty());
    // A further tick shows that the failed accounts were not put back in the queue.
    Tick();
    EXPECT_EQ(batches.size(), 1u);
}

TEST_F(AvatarUrlCacheManagerTest, DisposeDropsTheQueueAndStopsUntilInitializeButKeepsTheAnswers) {
    cache.Initialize();
    Ask({1});
    Tick();
    Answer(0);
    // Account 2 is still waiting when Dispose clears the queue; 3, asked afterwards, is kept and
    // goes out once the timer runs again.
    Ask({2});
    cache.Dispose();
    Ask({3});
    Tick();
    Tick();
    EXPECT_EQ(batches.size(), 1u) << "stopped";

    announced.clear();
    Ask({1});
    EXPECT_THAT(announced, ElementsAre("1=p1"));
    cache.Initialize();
    cache.Initialize();
    Tick();
    Tick();
    ASSERT_EQ(batches.size(), 2u) << "one timer, however often it is started";
    EXPECT_EQ(batches[1], (std::vector<int>{3})) << "the question asked before the dispose is gone";
}

TEST_F(AvatarUrlCacheManagerTest, AListenerAskingAgainDuringTheAnnouncementIsQueuedAgain) {
    cache.Initialize();
    Ask({4});
    Tick();
    // The counter limits the listener to one repeat. Without it, the last question would be
    // answered from the cache, reach the listener and ask again without end.
    int asked = 0;
    (void)cache.AvatarLoadedHandler.Add([&](const void*, const AvatarLoadedArgs& e) {
        if (e.AccountId == 4 && asked++ == 0) cache.GetAvatarUrl(4);
    });
    Answer(0);
    EXPECT_THAT(announced, ElementsAre("4=p4")) << "the answer is announced before it is cached";
    // Account 4 is cached by now, yet the question queued during the announcement is still sent.
    Tick();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1], (std::vector<int>{4}));
    Ask({4});
    EXPECT_THAT(announced, ElementsAre("4=p4", "4=p4")) << "cached once the announcement was over";
}

} // namespace
