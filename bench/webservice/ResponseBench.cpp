#include "webservice/core/JsonRecord.h"
#include "webservice/core/Response.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::WebService;

// A record shaped like a friend of the friend list.
struct FriendLike {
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
    explicit FriendLikeList(const nlohmann::json& data) {
        if (!data.is_array()) throw std::invalid_argument("not a list");
        Friends.reserve(data.size());
        for (const auto& item : data) Friends.emplace_back(item);
    }
    std::vector<FriendLike> Friends;
};

// About 200 KB: {"code": 200, "data": [500 friends]}.
const std::string& Reply() {
    static const std::string text = [] {
        nlohmann::json friends = nlohmann::json::array();
        for (int i = 0; i < 500; ++i) {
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
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Reply()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
    state.counters["reply_bytes"] = static_cast<double>(Reply().size());
}
BENCHMARK(BM_BareParse);

void BM_DecodeIntoRecords(benchmark::State& state) {
    const ContentType type = ContentType::Of<FriendLikeList>();
    for (auto _ : state) {
        const Response response(Reply(), type, 200, ForwardData());
        if (response.DataAs<FriendLikeList>()->Friends.size() != 500) state.SkipWithError("records lost");
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_DecodeIntoRecords);

} // namespace
