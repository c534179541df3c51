// Encoding and decoding a typical game batch message, side by side with CBOR of the same content.
#include "platform/realtime/Codec.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Platform::Realtime;

// Shared by both builders, so the two formats carry the same number of steps.
constexpr int Steps = 20;

// One step of a batch: six keys, five of them arrays.
struct Step {
    std::int32_t seat;
    std::vector<std::int16_t> scores;
    std::vector<std::int32_t> stakes;
    std::string player;
    std::vector<std::string> tags;
    std::vector<std::uint8_t> cards;
};

// Depends on nothing but i, which is what keeps the message and the JSON equal in content. Step
// 19, the last, has seat 19 % 4 = 3, first score 19, first stake 19000 and player "player_19".
Step MakeStep(int i) {
    return Step{
        i % 4,
        {static_cast<std::int16_t>(i), 12, -3, 40, 0, 7, 9, 11},
        {1000 * i, 250, 500, 125000, -20, 0, 3, 99},
        "player_" + std::to_string(i),
        {"bid", "trump", "lead"},
        {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49},
    };
}

// Nests the steps under "params", then "s", beside "cmd". BatchJson uses the same keys and
// nesting, so a change to one has to be made in the other.
Message BatchMessage() {
    std::vector<ParamObjectPtr> steps;
    for (int i = 0; i < Steps; ++i) {
        const auto step = MakeStep(i);
        auto o = ParamObject::NewInstance();
        o->PutInt("a", step.seat);
        o->PutShortArray("b", step.scores);
        o->PutIntArray("c", step.stakes);
        o->PutUtfString("d", step.player);
        o->PutUtfStringArray("e", step.tags);
        o->PutByteArray("f", step.cards);
        steps.push_back(o);
    }
    auto params = ParamObject::NewInstance();
    params->PutParamObjectArray("s", steps);
    Message message{MessageKind::ExtensionResponse, ParamObject::NewInstance()};
    message.body->PutUtfString("cmd", "t.10");
    message.body->PutParamObject("params", params);
    return message;
}

// The byte vector becomes an ordinary JSON array of numbers, not a binary value, so CBOR writes
// each card as an integer of its own: one byte up to 23, two bytes from 24 to 49.
nlohmann::json BatchJson() {
    auto steps = nlohmann::json::array();
    for (int i = 0; i < Steps; ++i) {
        const auto step = MakeStep(i);
        steps.push_back({{"a", step.seat},   {"b", step.scores}, {"c", step.stakes},
                         {"d", step.player}, {"e", step.tags},   {"f", step.cards}});
    }
    // The doubled braces around "s" matter: a list of key and value pairs becomes an object, while
    // a single pair in that place would become an array of two.
    return {{"cmd", "t.10"}, {"params", {{"s", steps}}}};
}

void BM_CodecEncode(benchmark::State& state) {
    // Built once outside the loop, so only the encoding is timed.
    const auto message = BatchMessage();
    std::size_t size = 0;
    for (auto _ : state) {
        auto frame = EncodeFrame(message).frame;
        size = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    // The message doesn't change, so the size of the last frame holds for every iteration and the
    // product is the total encoded.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_CodecDecode(benchmark::State& state) {
    // Encoded ahead of the loop; each iteration decodes these same bytes afresh.
    const auto frame = EncodeFrame(BatchMessage()).frame;
    for (auto _ : state) {
        auto decoded = DecodeFrame(frame);
        benchmark::DoNotOptimize(decoded.message.body.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
    state.counters["bytes"] = static_cast<double>(frame.size());
}

void BM_CborEncode(benchmark::State& state) {
    const auto json = BatchJson();
    std::size_t size = 0;
    for (auto _ : state) {
        auto cbor = nlohmann::json::to_cbor(json);
        size = cbor.size();
        benchmark::DoNotOptimize(cbor.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_CborDecode(benchmark::State& state) {
    const auto cbor = nlohmann::json::to_cbor(BatchJson());
    for (auto _ : state) {
        auto json = nlohmann::json::from_cbor(cbor);
        // Handing over the address makes the parsed value count as used, so the parse can't be
        // dropped.
        benchmark::DoNotOptimize(&json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cbor.size()));
    state.counters["bytes"] = static_cast<double>(cbor.size());
}

// Registered in pairs, so each codec result is listed right above its CBOR counterpart.
BENCHMARK(BM_CodecEncode);
BENCHMARK(BM_CborEncode);
BENCHMARK(BM_CodecDecode);
BENCHMARK(BM_CborDecode);

} // namespace
