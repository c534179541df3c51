/*
 * Times how a JSON reply of 500 records becomes typed objects, with the cost divided by stage and
 * by thread. The benchmarks share one reply text, and those that build records pass its array to
 * FriendLikeList through ContentType. Some do the work on the calling thread; others hand the body
 * to ReplyDecoder, poll until the job is done and only then take the Response. Pausing and
 * resuming the clock decides which stage a figure covers, so moving a statement across those calls
 * changes what is measured. A build flag adds a second parser for comparison.
 */
#include "webservice/core/JsonRecord.h"
#include "webservice/core/Response.h"
#include "webservice/http/ReplyDecoder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#ifdef DORNVALE_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include <any>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Com::Ombrix::WebService;

// A record shaped like a friend of the friend list.
struct FriendLike {
    // Fields are assigned in the body, so the numbers and the flag hold no value until their line
    // has run. The reply carries chip as a JSON number, yet it is read with Text into a string.
    explicit FriendLike(const nlohmann::json& data) {
        const auto& object = JsonRecord::Object(data);
        AccountId = JsonRecord::Int(object, "accountId");
        Name = JsonRecord::Text(object, "name");
        Avatar = JsonRecord::Text(object, "avatar");
        FacebookId = JsonRecord::Text(object, "facebookId");
        Locale = JsonRecord::Text(object, "locale");
        Status = JsonRecord::Text(object, "status");
        IsOnline = JsonRecord::Bool(object, "isOnline");
        State = JsonRecord::Int(object, "state");
        Level = JsonRecord::Int(object, "level");
        Chip = JsonRecord::Text(object, "chip");
    }
    int AccountId;
    std::string Name, Avatar, FacebookId, Locale, Status;
    bool IsOnline;
    int State, Level;
    std::string Chip;
};

struct FriendLikeList {
    // Expects the array itself, not the object around it, and throws on anything else. An empty
    // array gives an empty list.
    explicit FriendLikeList(const nlohmann::json& data) {
        if (!data.is_array()) throw std::invalid_argument("not a list");
        // Sizing the storage once keeps the vector from moving records as it grows, which would
        // add to the measured time.
        Friends.reserve(data.size());
        for (const auto& item : data) Friends.emplace_back(item);
    }
    std::vector<FriendLike> Friends;
};

// About 200 KB: {"code": 200, "data": [500 friends]}.
const std::string& Reply() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and other threads can read the same text.
    static const std::string text = [] {
        nlohmann::json friends = nlohmann::json::array();
        for (int i = 0; i < 500; ++i) {
            // A braced list whose items are all pairs starting with a string becomes a JSON
            // object. For i = 2 it holds accountId 100002, facebookId "101000000015838", isOnline
            // false, state 2, level 3 and chip 1234567892.
            friends.push_back({{"accountId", 100000 + i},
                               {"name", "Player number " + std::to_string(i) + " of the friend list, known as the fox of the north"},
                               {"avatar", "avatar/2024/shop/items/" + std::to_string(i) + "/picture-large-size.png"},
                               {"facebookId", "10" + std::to_string(1000000000000LL + i * 7919LL)},
                               {"locale", "fr_FR"},
                               {"status", "Playing a game at a public table of the league, back in a few minutes; "
                                          "messages are read in the evening, gifts are welcome"},
                               {"isOnline", i % 3 == 0},
                               {"state", i % 4},
                               {"level", 1 + i % 90},
                               {"chip", 1234567890LL + i}});
        }
        return nlohmann::json{{"code", 200}, {"data", friends}}.dump();
    }();
    return text;
}

void BM_BareParse(benchmark::State& state) {
    // The parsed tree is a temporary, so freeing it is part of every iteration's time.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Reply()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
    state.counters["reply_bytes"] = static_cast<double>(Reply().size());
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond);

void BM_DecodeIntoRecords(benchmark::State& state) {
    const ContentType type = ContentType::Of<FriendLikeList>();
    for (auto _ : state) {
        // The Response lives for one iteration, so its destruction is timed along with the
        // decoding.
        const Response response(Reply(), type, 200, ForwardData());
        // Counting the records keeps an incomplete decode from passing as a fast one.
        if (response.DataAs<FriendLikeList>()->Friends.size() != 500) state.SkipWithError("records lost");
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_DecodeIntoRecords)->Unit(benchmark::kMicrosecond);

// Records built on the main thread from a tree another thread parsed, and the tree freed: what the
// main thread would pay if the worker only parsed.
void BM_RecordsFromAnotherThreadsTree(benchmark::State& state) {
    const ContentType type = ContentType::Of<FriendLikeList>();
    for (auto _ : state) {
        state.PauseTiming();
        nlohmann::json tree;
        // The join comes before the clock resumes, so the tree is complete and no other thread
        // touches it when the records are built.
        std::thread([&tree] { tree = nlohmann::json::parse(Reply()); }).join();
        state.ResumeTiming();
        // Only the array under "data" is passed, since FriendLikeList rejects the enclosing
        // object.
        const std::any records = type.Convert(tree.at("data"));
        // Frees the tree while the clock runs. The records are destroyed at the end of the
        // iteration, which is timed too.
        tree = nullptr;
        if (std::any_cast<const FriendLikeList&>(records).Friends.size() != 500) state.SkipWithError("records lost");
    }
}
// With a fixed count, the library does not add iterations to reach a minimum measured time, which
// would also multiply the untimed parsing.
BENCHMARK(BM_RecordsFromAnotherThreadsTree)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The main thread's share of a large reply as the HTTP queue takes it: handing the body to the
// worker, and taking the Response once it is done. The wait is not timed, nor the records' freeing
// (the module pays that when it lets the list go, as it did before; see the next one).
void BM_WorkerDecodeMainThreadShare(benchmark::State& state) {
    const ContentType type = ContentType::Of<FriendLikeList>();
    for (auto _ : state) {
        auto job = ReplyDecoder::Start(Reply(), type, 200, ForwardData());
        state.PauseTiming();
        while (!job->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        // Take is called only after IsDone has returned true, so the timed part holds no waiting
        // for the decoder.
        state.ResumeTiming();
        auto response = job->Take();
        state.PauseTiming();
        if (!response || response->DataAs<FriendLikeList>()->Friends.size() != 500) state.SkipWithError("records lost");
        // Must come before the clock resumes; otherwise the response would free its records in
        // timed code at the end of the iteration.
        response.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkerDecodeMainThreadShare)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Freeing on the main thread the records the worker built.
void BM_RecordsFreedOnTheMainThread(benchmark::State& state) {
    const ContentType type = ContentType::Of<FriendLikeList>();
    for (auto _ : state) {
        state.PauseTiming();
        auto job = ReplyDecoder::Start(Reply(), type, 200, ForwardData());
        while (!job->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        auto response = job->Take();
        // The pointer form of any_cast gives null instead of throwing when Data holds another
        // type.
        auto* list = response ? std::any_cast<FriendLikeList>(&response->Data) : nullptr;
        if (!list) state.SkipWithError("not decoded");
        // The records alone: the rest of the Response is freed untimed.
        std::vector<FriendLike> records = list ? std::move(list->Friends) : std::vector<FriendLike>{};
        // The list lies inside the response, so its records have to be moved out before this
        // reset.
        response.reset();
        state.ResumeTiming();
        // Assigning an empty list destroys the records and their strings. The vector may keep its
        // buffer until the iteration ends, still on the clock.
        records = {};
    }
}
BENCHMARK(BM_RecordsFreedOnTheMainThread)->Iterations(300)->Unit(benchmark::kMicrosecond);

// How long the reply waits on the worker, on the wall clock.
void BM_WorkerDecodeLatency(benchmark::State& state) {
    const ContentType type = ContentType::Of<FriendLikeList>();
    for (auto _ : state) {
        // The polls are at least 50 microseconds apart, so the measured latency can exceed the
        // real one by about one sleep.
        auto job = ReplyDecoder::Start(Reply(), type, 200, ForwardData());
        while (!job->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        benchmark::DoNotOptimize(job->Take());
    }
}
// The main thread sleeps through most of the wait, so its CPU time would miss the worker's
// decoding; wall-clock time includes it.
BENCHMARK(BM_WorkerDecodeLatency)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

#ifdef DORNVALE_BENCH_SIMDJSON
// The other parser, alone: its DOM is not what the records read.
void BM_SimdjsonParse(benchmark::State& state) {
    // Kept outside the loop so that its buffers are reused from one parse to the next.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // simdjson may read a little past the end of its input, so the text is copied into a
        // padded buffer, and that copy is timed.
        const simdjson::padded_string body(Reply());
        auto document = parser.parse(body);
        if (document.error()) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMicrosecond);

// Copies the element and everything below it recursively, strings included, so the result no
// longer depends on the parser or its buffers. The unchecked getters rely on the switch having
// matched the type first.
nlohmann::json Rebuilt(simdjson::dom::element element) {
    using Kind = simdjson::dom::element_type;
    switch (element.type()) {
    case Kind::ARRAY: {
        nlohmann::json list = nlohmann::json::array();
        const simdjson::dom::array items = element.get_array().value_unsafe();
        for (const auto item : items) list.push_back(Rebuilt(item));
        return list;
    }
    case Kind::OBJECT: {
        nlohmann::json object = nlohmann::json::object();
        const simdjson::dom::object fields = element.get_object().value_unsafe();
        // emplace keeps the first value when a key occurs twice.
        for (const auto field : fields) object.emplace(std::string(field.key), Rebuilt(field.value));
        return object;
    }
    case Kind::INT64: return element.get_int64().value_unsafe();
    // Reached only by integers too large for a signed 64-bit value, such as 9223372036854775808;
    // smaller ones arrive as INT64.
    case Kind::UINT64: return element.get_uint64().value_unsafe();
    case Kind::DOUBLE: return element.get_double().value_unsafe();
    case Kind::STRING: return std::string(element.get_string().value_unsafe());
    case Kind::BOOL: return element.get_bool().value_unsafe();
    // JSON null ends here and becomes a null value.
    default: return nullptr;
    }
}

// What the records would need of it: the same parse, then the value they read.
void BM_SimdjsonIntoRecordValue(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        const simdjson::padded_string body(Reply());
        auto document = parser.parse(body);
        if (document.error()) state.SkipWithError("not parsed");
        // The rebuilt tree is a temporary, so both building and freeing it count.
        benchmark::DoNotOptimize(Rebuilt(document.value_unsafe()));
    }
}
BENCHMARK(BM_SimdjsonIntoRecordValue)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
