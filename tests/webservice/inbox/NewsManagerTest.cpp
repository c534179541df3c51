/*
 * Checks how the news list is loaded, marked as read and changed by publish and withdraw notices,
 * with the real service against a fake server. Loads start through WSManager's Initialize and not
 * on the manager itself, so the wiring of the module is covered too. Handlers record the four
 * kinds of event as strings in one list, which the tests clear after their setup. Since refused
 * replies raise no event, the waits watch the server's requests and then let the loop settle.
 */
#include "webservice/news/NewsManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/news/NewsService.h"

#include "core/utils/DateTimeUtils.h"
#include "platform/base/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::News::INewsService;
using Com::Ombrix::WebService::News::NewsItem;
using Com::Ombrix::WebService::News::NewsManager;
using Com::Ombrix::WebService::News::NewsService;
using Com::Ombrix::WebService::News::ReadNewsEventArgs;
using World::FakeRestServer;
using json = nlohmann::json;

// The null content and the zero start time are the edge cases of the format; the end time is in
// milliseconds.
json Item(int id, bool hasRead = false) {
    return {{"id", id},          {"title", "T" + std::to_string(id)}, {"summary", "s"}, {"content", nullptr},
            {"image", "i.png"},  {"thumbnail", "t.png"},              {"target", "popup:Shop"},
            {"startTime", 0},    {"endTime", 1700000000000LL},        {"hasRead", hasRead}};
}

std::vector<int> Ids(const std::vector<NewsItem>& list) {
    std::vector<int> ids;
    for (const auto& item : list) ids.push_back(item.Id);
    return ids;
}

class NewsManagerTest : public Testing::WSHarness {
protected:
    // Bindings come before Inject, which needs them to supply the service, and the module is
    // registered last, ready for Initialize.
    NewsManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<INewsService>().AsSingle<NewsService>();
        container->Inject(news);
        wsManager->InitializeModule({news});
        (void)news->LoadNewsCompleteHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)news->PublishNewsHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("published"); });
        (void)news->UnpublishNewsHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("withdrawn"); });
        (void)news->ReadNewsHandler.Add(
            [this](const void*, const ReadNewsEventArgs& e) { events.push_back("read " + std::to_string(e.NewsId)); });
    }

    void LoadWith(FakeRestServer::Reply reply) {
        server.Route("GET", "/v1/news", std::move(reply));
        // The request count is compared with its value before the call, so a second load in the
        // same test waits for its own request.
        const auto before = RequestsTo("/v1/news").size();
        wsManager->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/news").size() > before; }));
        Settle();
    }

    std::shared_ptr<NewsManager> news = std::make_shared<NewsManager>();
    std::vector<std::string> events;
};

TEST_F(NewsManagerTest, LoadReadsEveryFieldWithNullTextsAndZeroDates) {
    // Set before the load, because the dates are converted while the reply is read.
    Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(2));
    LoadWith(FakeRestServer::Envelope(200, json::array({Item(1), Item(2, true)})));
    // Converted under the same offset of two hours as the loaded item; after the Reset below this
    // call gives another value.
    const auto localEnd = Com::Ombrix::Utils::DateTimeUtils::JavaTimeStampToDateTime(1700000000000.0);
    Base::Clock::Reset();

    const auto list = news->News();
    ASSERT_THAT(Ids(list), testing::ElementsAre(1, 2));
    EXPECT_EQ(list[0].Title, "T1");
    // A null text is read as an empty one, not refused.
    EXPECT_EQ(list[0].Content, "");
    EXPECT_EQ(list[0].Target, "popup:Shop");
    // A time of 0 means no date, so it becomes an empty optional and not the first moment of the
    // epoch.
    EXPECT_FALSE(list[0].StartTime.has_value());
    ASSERT_TRUE(list[0].EndTime.has_value());
    EXPECT_EQ(*list[0].EndTime, localEnd);
    // Guards the comparison above: if the offset had no effect, the two values would match and
    // that check would prove nothing about local time.
    EXPECT_NE(localEnd, Com::Ombrix::Utils::DateTimeUtils::JavaTimeStampToDateTime(1700000000000.0)) << "read in local time";
    // Item 2 came with hasRead true, so item 1 alone counts.
    EXPECT_EQ(news->UnreadNewsCount(), 1);
    EXPECT_THAT(events, testing::ElementsAre("loaded"));
}

TEST_F(NewsManagerTest, ANumberWhereTextBelongsFailsTheWholeReply) {
    json item = Item(2);
    item["title"] = 5;
    LoadWith(FakeRestServer::Envelope(200, json::array({Item(1), item})));
    EXPECT_TRUE(ServiceErrorShown());
    // Item 1 was well formed, yet it is not kept either: the list is taken whole or not at all.
    EXPECT_THAT(news->News(), testing::IsEmpty());
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(NewsManagerTest, FailedLoadKeepsThePreviousList) {
    LoadWith(FakeRestServer::Envelope(200, json::array({Item(1)})));
    LoadWith(FakeRestServer::Envelope(401));
    // A refused load touches neither the list nor the listeners, so the single event is that of
    // the first load.
    EXPECT_THAT(Ids(news->News()), testing::ElementsAre(1));
    EXPECT_THAT(events, testing::ElementsAre("loaded"));
}

TEST_F(NewsManagerTest, ReadMarksLocallyAndSendsOnlyForAKnownItem) {
    // The server refuses to mark item 1, to show that the local mark does not depend on the
    // answer.
    server.Route("PUT", "/v1/news/1", FakeRestServer::Envelope(500));
    server.Route("PUT", "/v1/news/2", FakeRestServer::Envelope(200, "ok"));
    LoadWith(FakeRestServer::Envelope(200, json::array({Item(1), Item(2, true)})));
    events.clear();

    news->Read(1);
    // Checked before a frame runs, so no reply can have played a part.
    EXPECT_EQ(news->UnreadNewsCount(), 0) << "set whatever the server answers";
    news->Read(2);  // already read: still sent
    news->Read(9);  // unknown: nothing sent
    EXPECT_EQ(news->UnreadNewsCount(), 0);
    // The read event is raised for the unknown id as well; only the request is held back.
    EXPECT_THAT(events, testing::ElementsAre("read 1", "read 2", "read 9"));
    // Both expected requests have arrived when this ends, and the settling after it gives a wrong
    // one for item 9 time to show.
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/news/1").empty() && !RequestsTo("/v1/news/2").empty(); }));
    Settle();
    EXPECT_THAT(RequestsTo("/v1/news/9"), testing::IsEmpty());
    // The 500 has been handled by now and did not undo the mark.
    EXPECT_TRUE(news->News()[0].HasRead);
}

TEST_F(NewsManagerTest, PublishFetchesAndAppendsWithdrawRemovesTheFirst) {
    LoadWith(FakeRestServer::Envelope(200, json::array({Item(1)})));
    server.Route("GET", "/v1/news/5", FakeRestServer::Envelope(200, Item(5)));
    server.Route("GET", "/v1/news/6", FakeRestServer::Envelope(401));
    events.clear();

    news->Publish(5);
    // Publishing an id again is not filtered: each call fetches the item and appends it.
    news->Publish(5);
    news->Publish(6);
    // Item 6 is answered with 401 and raises no event, so its request is awaited separately from
    // the two events of item 5.
    ASSERT_TRUE(PumpUntil([this] { return events.size() == 2 && !RequestsTo("/v1/news/6").empty(); }));
    Settle();
    EXPECT_THAT(Ids(news->News()), testing::ElementsAre(1, 5, 5)) << "the same id twice, the refused one dropped";

    news->Unpublish(5);
    news->Unpublish(42);
    // From 1, 5, 5 the first 5 is removed and the second stays. Id 42 matches nothing, so it
    // changes no list and raises no event, which leaves one "withdrawn" below.
    EXPECT_THAT(Ids(news->News()), testing::ElementsAre(1, 5));
    EXPECT_THAT(events, testing::ElementsAre("published", "published", "withdrawn"));
}

} // namespace
