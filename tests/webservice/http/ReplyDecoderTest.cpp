/*
 * Sends the same bodies through the HTTP queue twice, once decoded in the frame and once on the
 * worker, and requires equal outcomes. Fetch sets the static threshold that picks the thread,
 * pumps frames until the queue is idle and lets Read turn the response or its refusal into a
 * comparable Outcome. The threshold is shared by the whole process, so the fixture puts it back
 * when a test ends. The last test drives a decode job directly, without the queue.
 */
#include "webservice/http/ReplyDecoder.h"

#include "tests/webservice/RestHarness.h"

#include "webservice/core/JsonRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::ForwardData;
using Com::Ombrix::WebService::ILoaderItem;
using Com::Ombrix::WebService::JsonRecord;
using Com::Ombrix::WebService::ReplyDecoder;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::UnreadableReply;
using World::FakeRestServer;

// A list of named scores, the shape of a long list reply.
struct Scores {
    explicit Scores(const nlohmann::json& data) {
        if (!data.is_array()) throw std::invalid_argument("not a list");
        for (const auto& row : data) {
            const auto& object = JsonRecord::Object(row);
            // Name and points are pushed in the same pass, so one index in both lists means one
            // row.
            names.push_back(JsonRecord::Text(object, "name"));
            points.push_back(JsonRecord::Int(object, "points"));
        }
    }
    std::vector<std::string> names;
    std::vector<int> points;
};

// What a caller can tell of a reply: its code, its records or that it was unreadable, and why.
struct Outcome {
    // Stays empty when the reply was unreadable, which tells a refusal from a reply without
    // records.
    std::optional<int> code;
    std::optional<std::string> raw;
    std::vector<std::string> names;
    std::vector<int> points;
    std::string unreadable;
    // Compares all five members, so a single EXPECT_EQ covers code, raw text, records and the
    // words of a refusal.
    bool operator==(const Outcome&) const = default;
};

// Catches UnreadableReply alone; another exception escapes and fails the test. The records are
// copied out because the response ends with the try block.
Outcome Read(const std::function<Response()>& decode) {
    Outcome outcome;
    try {
        const Response response = decode();
        outcome.code = static_cast<int>(response.Code);
        outcome.raw = response.RawData;
        if (const auto* scores = response.DataAs<Scores>()) {
            outcome.names = scores->names;
            outcome.points = scores->points;
        }
    } catch (const UnreadableReply& e) {
        outcome.unreadable = e.what();
    }
    return outcome;
}

// Rows enough to pass `bytes`.
nlohmann::json ScoreRows(std::size_t bytes) {
    nlohmann::json rows = nlohmann::json::array();
    // Measures the whole text again before each row, so the result is at least `bytes` long.
    // ScoreRows(10) starts from "[]", 2 bytes, and one row already passes 10.
    for (int i = 0; rows.dump().size() < bytes; ++i) rows.push_back({{"name", "player " + std::to_string(i)}, {"points", i * 7}});
    return rows;
}

class ReplyDecoderTest : public Testing::RestHarness {
protected:
    ~ReplyDecoderTest() override { ReplyDecoder::WorkerFromBytes = _bound; }

    // The reply of `body` as the HTTP queue hands it to its caller, with the worker taking bodies
    // from `workerFrom` bytes on.
    Outcome Fetch(const std::string& body, std::size_t workerFrom) {
        ReplyDecoder::WorkerFromBytes = workerFrom;
        server.Route("GET", "/reply", FakeRestServer::Reply{200, body});
        std::optional<Outcome> outcome;
        loader->Load(Url("/reply"), ContentType::Of<Scores>(), {},
                     [&](ILoaderItem& item) {
                         // Decodes inside the callback, as a real caller would, and notes the
                         // active count before the callback returns.
                         outcome = Read([&] { return item.DecodeReply(); });
                         activeAtCallback = loader->ActiveCount();
                     },
                     {}, "GET", ForwardData());
        EXPECT_TRUE(PumpUntil([&] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }));
        EXPECT_TRUE(outcome.has_value()) << "called back before the queue went idle";
        // Keeps a missing callback a reported failure instead of a read of an empty optional.
        return outcome.value_or(Outcome{});
    }

    // No count can be -1, so a callback that never ran is not mistaken for an idle queue.
    int activeAtCallback = -1;

private:
    std::size_t _bound = ReplyDecoder::WorkerFromBytes;
};

// Whichever thread parses, the caller gets what the reply says, down to the words of a refusal.
TEST_F(ReplyDecoderTest, AReplyParsedOnTheWorkerReadsAsOneParsedInTheFrame) {
    // At least 40960 bytes, so that the cut at 30000 below falls inside the list and the 16 KiB
    // threshold at the end is passed.
    const nlohmann::json rows = ScoreRows(40 * 1024);
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"records", nlohmann::json{{"code", 200}, {"data", rows}}.dump()},
        {"another code", nlohmann::json{{"code", 503}, {"data", rows}}.dump()},
        {"records of the wrong kind", nlohmann::json{{"code", 200}, {"data", {{"rows", rows}}}}.dump()},
        {"a row of the wrong kind", nlohmann::json{{"code", 200}, {"data", nlohmann::json::array({{{"name", 1}, {"points", 2}}})}}.dump() + std::string(20000, ' ')},
        {"not JSON", "<html>" + std::string(20000, 'x') + "</html>"},
        {"cut short", nlohmann::json{{"code", 200}, {"data", rows}}.dump().substr(0, 30000)},
        {"blank", std::string(20000, ' ')},
        {"not an object", rows.dump()},
        {"small", nlohmann::json{{"code", 200}, {"data", ScoreRows(10)}}.dump()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No body reaches the largest size_t, so this one is parsed in the frame; with 0 below,
        // the worker takes them all.
        const Outcome inFrame = Fetch(c.body, std::numeric_limits<std::size_t>::max());
        const Outcome onWorker = Fetch(c.body, 0);
        EXPECT_EQ(onWorker, inFrame);
        EXPECT_EQ(activeAtCallback, 1) << "the queue counts as busy until its caller has the reply";
        // A response built directly, with no queue between, is the yardstick for both.
        EXPECT_EQ(onWorker, Read([&] { return Response(c.body, ContentType::Of<Scores>(), 200, ForwardData()); }));
    }
    const Outcome records = Fetch(cases[0].body, 16 * 1024);
    ASSERT_FALSE(records.names.empty());
    // Names count from 0, so with n rows the last must be player n - 1; a row lost on the way
    // would show here.
    EXPECT_EQ(records.names.back(), "player " + std::to_string(records.names.size() - 1));
    EXPECT_EQ(records.raw, cases[0].body);
}

TEST_F(ReplyDecoderTest, AJobGivesItsResponseOrItsFailureOnceAndOnlyWhenDone) {
    auto job = ReplyDecoder::Start(R"({"code": 200, "data": 5})", ContentType::Integer(), 200, ForwardData(std::any(7)));
    ASSERT_TRUE(PumpUntil([&] { return job->IsDone(); }));
    const auto response = job->Take();
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->Code, Com::Ombrix::WebService::ResponseCode::Ok);
    ASSERT_NE(response->DataAs<int>(), nullptr);
    EXPECT_EQ(*response->DataAs<int>(), 5);
    EXPECT_EQ(response->ForwardData.Get<int>(), 7);
    EXPECT_FALSE(job->Take().has_value()) << "taken already";

    auto refused = ReplyDecoder::Start(R"({"code": 200, "data": "five"})", ContentType::Integer(), 200, ForwardData());
    ASSERT_TRUE(PumpUntil([&] { return refused->IsDone(); }));
    // A failed decode also counts as done; its exception waits in the job until Take throws it to
    // the caller.
    EXPECT_THROW((void)refused->Take(), UnreadableReply);
    EXPECT_FALSE(refused->Take().has_value()) << "thrown once";
}

} // namespace
