/*
 * Checks a loader that sends queued requests in batches of up to 20, driven by a frame loop that
 * the tests step by hand, against a fake HTTP server. Get queues a request, a step starts a batch
 * or collects replies, and the callback records what it was given. Held routes keep replies back
 * until Open, so a batch can be looked at while it runs. The tests cover batching, retries with
 * back-off, timeouts, StopAll, reuse of request objects and the encoding of fields.
 */
#include "webservice/http/Loader.h"

#include "tests/webservice/RestHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <utility>

namespace {

using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::ForwardData;
using Com::Ombrix::WebService::ILoaderItem;
using Com::Ombrix::WebService::RequestData;
using World::FakeRestServer;

class LoaderTest : public Testing::RestHarness {
protected:
    // Answers every request of the path only once Open is called.
    void RouteHeld(const std::string& path) {
        // The wait has a limit, so a test that fails before Open does not block the server for
        // good. The count goes up after the gate and so tells how many replies were let go. It is
        // atomic because this handler runs outside the test's thread.
        server.Route("GET", path, [this](const FakeRestServer::Request&) {
            _gate.wait_for(std::chrono::seconds(10));
            ++_answered;
            return FakeRestServer::Reply{};
        });
    }
    // Good for one call per test: setting a promise twice throws std::future_error.
    void Open() { _open.set_value(); }
    // Opens, then waits without running frames until the held replies are on their way back, so
    // that the next frame's poll collects them together.
    void OpenAndLetThemArrive(int held) {
        Open();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_answered < held && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The count shows that the handlers have passed the gate, not that their replies have
        // arrived, so the sending gets some more time.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    void Get(const std::string& path, RequestData fields = {}, const std::string& method = "GET") {
        LoadUrl(Url(path), std::move(fields), method);
    }
    void LoadUrl(const std::string& url, RequestData fields = {}, const std::string& method = "GET") {
        // One callback appends to the five lists together, so the same index means the same
        // request in each. The item's address is kept just to compare identity, as the object may
        // be used again for a later request.
        loader->Load(url, ContentType::Text(), std::move(fields),
                     [this](ILoaderItem& item) {
                         completed.push_back(item.Url());
                         bodies.push_back(item.Data());
                         errors.push_back(item.Error());
                         items.push_back(&item);
                         // Read inside the callback, this shows whether waiting requests were
                         // started while the batch was still finishing.
                         waitingSeenAtCallback.push_back(loader->WaitingCount());
                     },
                     {}, method, ForwardData());
    }

    std::vector<std::string> completed;
    std::vector<std::string> errors;
    std::vector<std::string> bodies;
    std::vector<const ILoaderItem*> items;
    std::vector<int> waitingSeenAtCallback;

private:
    std::promise<void> _open;
    // Shared, because many handlers wait on the one gate. It is made from _open, which must
    // therefore be declared first.
    std::shared_future<void> _gate = _open.get_future().share();
    std::atomic<int> _answered = 0;
};

TEST_F(LoaderTest, TwentyStartTogetherAndTheRestOnlyOnceTheWholeBatchEnded) {
    RouteHeld("/held");
    for (int i = 0; i < 25; ++i) Get("/held");
    // One frame with no time passing is enough to start the batch: 20 of the 25 go out and 5 wait.
    loop.Step(0);
    EXPECT_EQ(loader->ActiveCount(), 20);
    EXPECT_EQ(loader->WaitingCount(), 5);

    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 20; }));
    // Gives a wrongly started 21st request the time to reach the server before the count is
    // checked again.
    Settle();
    EXPECT_EQ(server.RequestCount(), 20u);

    OpenAndLetThemArrive(20);
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 20; }));
    EXPECT_EQ(waitingSeenAtCallback, std::vector<int>(20, 5)) << "no place of the batch is refilled while it runs";
    // The batch ended in this frame and still counts in it; the rest starts a frame later.
    EXPECT_EQ(loader->ActiveCount(), 0);
    EXPECT_EQ(loader->WaitingCount(), 5);
    loop.Step(0);
    EXPECT_EQ(loader->ActiveCount(), 5);
    EXPECT_EQ(loader->WaitingCount(), 0);

    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 25; }));
    EXPECT_EQ(server.RequestCount(), 25u);
}

TEST_F(LoaderTest, ARequestQueuedDuringASmallBatchWaitsForAllOfIt) {
    RouteHeld("/held");
    server.Route("GET", "/late", FakeRestServer::Reply{});
    // Three leave 17 places free, so the late request waits for the batch to end and not for a
    // place.
    for (int i = 0; i < 3; ++i) Get("/held");
    loop.Step(0);
    Get("/late");
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 3; }));
    Settle();
    EXPECT_EQ(loader->ActiveCount(), 3);
    EXPECT_EQ(loader->WaitingCount(), 1);

    Open();
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 4; }));
    EXPECT_EQ(completed.back(), Url("/late"));
    // The three held requests each see the late one waiting; it runs in its own batch and sees
    // none.
    EXPECT_THAT(waitingSeenAtCallback, testing::ElementsAre(1, 1, 1, 0));
}

// A reply over the size cap would only come that large again: it is not asked for again.
TEST_F(LoaderTest, EveryAttemptFailingCallsBackOnceWithTheFailureAndTheObjectIsReused) {
    FakeRestServer::Reply failed;
    failed.status = 500;
    FakeRestServer::Reply dropped;
    dropped.drop = true;
    dropped.body = "never arrives";
    FakeRestServer::Reply huge;
    huge.body = std::string(4096, 'x');
    FakeRestServer::Reply moved;
    moved.status = 307;
    // The target is a route that works, so following the redirect would show up as an extra
    // request to /ok.
    moved.headers = {{"Location", "/ok"}};
    server.Route("GET", "/failed", failed);
    server.Route("GET", "/dropped", dropped);
    server.Route("GET", "/huge", huge);
    server.Route("GET", "/moved", moved);
    server.Route("GET", "/ok", FakeRestServer::Reply{});
    // The cap is shared by all loader items, so the former value is kept and put back at the end.
    // Lowering it to 1024 makes the 4096-byte reply too large.
    const auto bound = std::exchange(Com::Ombrix::WebService::LoaderItem::MaxReplyBytes, 1024);

    Get("/ok");
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 1; }));
    EXPECT_EQ(errors.back(), "");
    // The object that served the first request. Each failure below must hand it back, so that the
    // next /ok gets the same address.
    const ILoaderItem* pooled = items.front();

    // Four attempts are the first one plus three retries.
    const struct {
        const char* path;
        std::size_t attempts;
    } cases[] = {{"/failed", 4}, {"/dropped", 4}, {"/huge", 1}, {"/moved", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::size_t okBefore = RequestsTo("/ok").size();
        Get(c.path);
        ASSERT_TRUE(PumpRetriesUntil([&] { return completed.size() == 2; }));
        Settle();
        EXPECT_EQ(RequestsTo(c.path).size(), c.attempts);
        ASSERT_EQ(completed.size(), 2u) << "called back once, after the last attempt";
        EXPECT_EQ(completed.back(), Url(c.path));
        EXPECT_NE(errors.back(), "");
        // Holds for the huge reply too: the callback does not get a body that reaches the cap.
        EXPECT_LT(bodies.back().size(), 1024u);
        EXPECT_EQ(RequestsTo("/ok").size(), okBefore) << "no redirect is followed";

        Get("/ok");
        ASSERT_TRUE(PumpUntil([&] { return completed.size() == 3; }));
        EXPECT_EQ(items.back(), pooled) << "the failed request went back to the pool";
        // Back to the state after the first /ok, so that in each case the failing call is the
        // second completion and the next /ok the third.
        for (auto* list : {&completed, &bodies, &errors}) list->resize(1);
        items.resize(1);
    }
    Com::Ombrix::WebService::LoaderItem::MaxReplyBytes = bound;
}

// The retries of a failing call wait 1, 2 then 4 seconds after each failure, so that a client
// does not storm a failing server.
TEST_F(LoaderTest, RetriesWaitOutABackOffThatDoubles) {
    FakeRestServer::Reply failed;
    failed.status = 503;
    server.Route("GET", "/down", failed);
    Get("/down");
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/down").size() == 1; }));
    Settle();
    // Seconds of real time after the first failure, and the attempts the server has seen by then;
    // each lies a few frames clear of the moment the next attempt is due.
    const struct {
        double at;
        std::size_t attempts;
    } checks[] = {{0.8, 1}, {1.4, 2}, {2.8, 2}, {3.6, 3}, {6.8, 3}, {7.8, 4}};
    double now = 0;
    for (const auto& check : checks) {
        // Time moves in tenths, with a Settle after each, so that a failure comes back soon and
        // the next wait starts close to its due moment. The small margin absorbs the rounding of
        // repeated additions of 0.1.
        for (; now < check.at - 1e-9; now += 0.1) {
            loop.Step(0.1);
            Settle();
        }
        EXPECT_EQ(RequestsTo("/down").size(), check.attempts) << check.at << " s after the first failure";
    }
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 1; }));
    EXPECT_NE(errors.back(), "");
}

// A POST that may have reached the server is not sent again: the server may have acted on it.
TEST_F(LoaderTest, OnlyACallThatCannotActTwiceIsRetried) {
    FakeRestServer::Reply failed;
    failed.status = 500;
    FakeRestServer::Reply stalled;
    // Far beyond the five-second limit, so this attempt can end only by timing out.
    stalled.delaySeconds = 60;
    const struct {
        const char* method;
        const char* path;
        FakeRestServer::Reply reply;
        std::size_t attempts;
    } cases[] = {
        {"GET", "/get-failed", failed, 4},
        {"POST", "/post-failed", failed, 1},
        {"PUT", "/put-failed", failed, 1},
        {"DELETE", "/delete-failed", failed, 1},
        {"POST", "/post-stalled", stalled, 1},
    };
    // GET alone gets the three retries. PUT and DELETE are sent once, just like POST, whether the
    // server failed or did not answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        server.Route(c.method, c.path, c.reply);
        completed.clear();
        Get(c.path, {}, c.method);
        ASSERT_TRUE(PumpUntil([&] { return !RequestsTo(c.path).empty(); }));
        loop.Step(5.1);  // a stalled attempt times out
        ASSERT_TRUE(PumpRetriesUntil([&] { return !completed.empty(); }));
        Settle();
        EXPECT_EQ(RequestsTo(c.path).size(), c.attempts);
        EXPECT_EQ(completed.size(), 1u);
        EXPECT_NE(errors.back(), "");
    }
}

TEST_F(LoaderTest, ARetrySucceedingCallsBackOnceWithItsReply) {
    std::atomic<int> attempts = 0;
    server.Route("GET", "/flaky", [&attempts](const FakeRestServer::Request&) {
        FakeRestServer::Reply reply;
        const int attempt = ++attempts;
        // Attempts 1 and 2 fail and the third succeeds. The number in the body proves which reply
        // reached the callback.
        reply.status = attempt < 3 ? 503 : 200;
        reply.body = "attempt " + std::to_string(attempt);
        return reply;
    });
    Get("/flaky");
    ASSERT_TRUE(PumpRetriesUntil([&] { return completed.size() == 1; }));
    Settle();
    EXPECT_THAT(bodies, testing::ElementsAre("attempt 3"));
    EXPECT_EQ(attempts, 3);
}

TEST_F(LoaderTest, EachAttemptTimesOutAfterFiveSeconds) {
    FakeRestServer::Reply stalled;
    stalled.delaySeconds = 60;
    server.Route("GET", "/stalled", stalled);
    Get("/stalled");
    const double backOff[] = {1, 2, 4};
    // Each round stops at 4.9 seconds, where the attempt must still be running, then goes on to
    // 5.1, past the limit. The clock starts anew for every attempt, and the back-off is stepped
    // over before the next one.
    for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == attempt; }));
        loop.Step(4.9);
        loop.Step(0);
        EXPECT_EQ(loader->ActiveCount(), 1);
        loop.Step(0.2);
        // No back-off follows the last attempt, and backOff has just three entries, so going on
        // would read past its end.
        if (attempt == 4) break;
        Settle();
        loop.Step(backOff[attempt - 1]);
    }
    ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() == 0; }));
    EXPECT_EQ(server.RequestCount(), 4u);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(errors.back(), "Request timeout");
}

TEST_F(LoaderTest, StopAllDropsTheWaitingAndLetsTheRunningBatchFinish) {
    RouteHeld("/held");
    server.Route("GET", "/after", FakeRestServer::Reply{});
    for (int i = 0; i < 3; ++i) Get("/held");
    loop.Step(0);
    // These two are queued behind the running batch, so they are what StopAll has to discard.
    Get("/dropped");
    Get("/dropped");
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 3; }));

    loader->StopAll();
    Get("/after");
    Settle();
    EXPECT_EQ(server.RequestCount(), 3u) << "a request queued after StopAll waits for the running batch";

    Open();
    // Three held requests and /after make four. The discarded ones get neither a request nor a
    // callback.
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 4; }));
    Settle();
    EXPECT_EQ(completed.back(), Url("/after"));
    EXPECT_TRUE(RequestsTo("/dropped").empty());
}

// Fields keep the order they were added in. A space becomes +, ë becomes its two UTF-8 bytes
// %C3%AB, & becomes %26 and = becomes %3D; without fields there is no question mark.
TEST_F(LoaderTest, FieldsFormTheQueryString) {
    server.Route("GET", "/q", FakeRestServer::Reply{});
    RequestData none;
    RequestData mixed;
    mixed.AddField("a", "x");
    mixed.AddField("n", 3);
    RequestData flags;
    flags.AddField("on", true);
    flags.AddField("off", false);
    RequestData escaped;
    escaped.AddField("t", "Zoë & Jo=1");
    escaped.AddField("neg", -12);

    const struct {
        RequestData fields;
        const char* target;
    } cases[] = {
        {none, "/q"},
        {mixed, "/q?a=x&n=3"},
        {flags, "/q?on=true&off=false"},
        {escaped, "/q?t=Zo%C3%AB+%26+Jo%3D1&neg=-12"},
    };
    for (const auto& c : cases) Get("/q", c.fields);
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == std::size(cases); }));
    std::vector<std::string> sent;
    std::vector<std::string> expected;
    for (const auto& received : RequestsTo("/q")) sent.push_back(received.target);
    for (const auto& c : cases) expected.push_back(c.target);
    // The four requests run in one batch and may reach the server in any order, so the order is
    // not compared.
    EXPECT_THAT(sent, testing::UnorderedElementsAreArray(expected));
}

TEST_F(LoaderTest, PostSendsAFormAndOtherMethodsTheQuery) {
    RequestData fields;
    fields.AddField("name", "Zoë & Jo");
    fields.AddField("n", 3);
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) server.Route(method, "/item", FakeRestServer::Reply{});
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) Get("/item", fields, method);
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 4; }));

    for (const auto& received : RequestsTo("/item")) {
        SCOPED_TRACE(received.method);
        // The encoding is the same in both places, but the form body has no leading question mark,
        // and a POST leaves the address bare.
        if (received.method == "POST") {
            EXPECT_EQ(received.target, "/item");
            EXPECT_EQ(received.body, "name=Zo%C3%AB+%26+Jo&n=3");
        } else {
            EXPECT_EQ(received.target, "/item?name=Zo%C3%AB+%26+Jo&n=3");
            EXPECT_EQ(received.body, "");
        }
    }
}

// The second value has another type but the same name, which is enough to refuse it. The first
// value stays as it was.
TEST(RequestDataTest, AFieldNameIsTakenOnce) {
    RequestData fields;
    fields.AddField("appId", 9);
    EXPECT_THROW(fields.AddField("appId", "9"), std::invalid_argument);
    EXPECT_EQ(fields.GetUrlParameters(), "?appId=9");
}

} // namespace
