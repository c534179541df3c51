/*
 * Runs the same range checks over the 64-bit keys of many record types, so that a number too large
 * for a signed integer is refused and not wrapped. A table gives each row a complete sample, the
 * key to vary and a function that reads the record. The test first reads the sample as it stands
 * and then changes that one key, so a later throw can only come from the changed value. The last
 * test asks the shared reader directly about negative, null, absent and text values.
 */
#include "webservice/account/Profile.h"
#include "webservice/arena/ArenaRecords.h"
#include "webservice/core/JsonRecord.h"
#include "webservice/dailylogin/DailyLoginInfo.h"
#include "webservice/game/GameRecords.h"
#include "webservice/piggybank/PiggyBank.h"
#include "webservice/promotion/PromotionPackage.h"
#include "webservice/quest/QuestRecords.h"
#include "webservice/totem/Totem.h"

#include "platform/base/RecordError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

namespace WS = Com::Ombrix::WebService;
using json = nlohmann::json;

// 2^63 - 1, or 9223372036854775807.
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
// One past the signed range: it would wrap to the most negative number.
constexpr std::uint64_t PastLargest = static_cast<std::uint64_t>(Largest) + 1;

// A record with every key it reads, and the 64-bit key under test.
struct Case {
    const char* name;
    json sample;
    // Has to be a key of the sample, whose value the test overwrites.
    const char* key;
    // Reports only by throwing or not; the record it reads is discarded.
    std::function<void(const json&)> read;
};

// Serves records that parse in their constructor. A game bet parses in a separate call and has its
// own lambda below.
template <class Record>
std::function<void(const json&)> Construct() {
    return [](const json& data) { Record record(data); };
}

// The bet and daily samples each serve two rows, one for each of their 64-bit keys under test.
std::vector<Case> Cases() {
    const json quest = {{"id", 1},      {"displayType", 0},     {"requiredGame", 3}, {"game", 1},
                        {"reward", 50}, {"remainTime", 10},     {"hasRewarded", false}, {"title", "q"}};
    const json bet = {{"id", 1},       {"variantId", 2}, {"cost", 100}, {"type", 1},
                      {"lockType", 0}, {"fromTime", 0},  {"toTime", 0}, {"canPlay", true}};
    const json arena = {{"id", 1}, {"price", 10}, {"variantId", 2}, {"prizes", "1,2"}, {"remainTime", 5}, {"status", 3}};
    const json profile = {{"id", 7}, {"createTime", 1}};
    const json totem = {{"value", 3}, {"remainTime", 60}};
    // The price may be a fraction, which a 64-bit key may not.
    const json piggy = {{"amount", 500},        {"boostAmount", 500}, {"price", 4.99}, {"boostRemainTime", 0},
                        {"packageId", "piggy"}, {"link", ""},         {"title", "t"},  {"description", "d"},
                        {"image", "i"},         {"thumbnail", "th"}};
    const json daily = {{"type", 1},          {"rewards", json::array({1, 2})}, {"adsRescue", 0}, {"adsCount", 0},
                        {"rewardedIndex", 0}, {"rewardTime", 0},                {"resetTime", 0}, {"canReceive", true}};
    // The null link is part of a readable sample: this record accepts it.
    const json promotion = {{"id", 1},          {"rate", 0},          {"title", "t"},    {"description", "d"},
                            {"image", "i"},     {"displayType", 0},   {"location", "Shop"}, {"remainTime", 0},
                            {"link", nullptr},  {"credit", 100},      {"total", 1},      {"price", 0.99},
                            {"packageId", "promo"}};
    const auto gameBet = [](const json& data) { WS::Game::GameBet().Parse(data); };
    return {
        {"quest", quest, "remainTime", Construct<WS::Quest::Quest>()},
        {"quest booster time", {{"remainTime", 0}}, "remainTime", Construct<WS::Quest::QuestBoostTime>()},
        {"game bet, from", bet, "fromTime", gameBet},
        {"game bet, to", bet, "toTime", gameBet},
        {"arena", arena, "remainTime", Construct<WS::Arena::ArenaItem>()},
        {"profile", profile, "createTime", Construct<WS::Account::Profile>()},
        {"totem", totem, "remainTime", Construct<WS::Totem::Totem>()},
        {"piggy bank", piggy, "boostRemainTime", Construct<WS::PiggyBank::PiggyBank>()},
        {"daily login, reward", daily, "rewardTime", Construct<WS::DailyLogin::DailyLoginInfo>()},
        {"daily login, reset", daily, "resetTime", Construct<WS::DailyLogin::DailyLoginInfo>()},
        {"promotion", promotion, "remainTime", Construct<WS::Promotion::PromotionPackage>()},
    };
}

TEST(LongKeysTest, EveryRecordRefusesAValuePastTheSignedRangeAndTakesTheLargestOne) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Stops the test if the sample itself is unreadable, since the throws expected below would
        // then prove nothing about the key.
        ASSERT_NO_THROW(c.read(c.sample));

        // Each check starts from a new copy, so two changes never meet in one record.
        json largest = c.sample;
        largest[c.key] = Largest;
        EXPECT_NO_THROW(c.read(largest));

        json past = c.sample;
        // The JSON library stores this as an unsigned number, so the reader meets
        // 9223372036854775808 itself and has to compare it before converting.
        past[c.key] = PastLargest;
        EXPECT_THROW(c.read(past), Base::RecordError);

        json fraction = c.sample;
        // Refused, not cut down to 1.
        fraction[c.key] = 1.5;
        EXPECT_THROW(c.read(fraction), Base::RecordError);
    }
}

TEST(LongKeysTest, TheSharedReaderKeepsNegativesAndReadsNullAsZero) {
    using WS::JsonRecord;
    EXPECT_EQ(JsonRecord::Long({{"t", std::numeric_limits<std::int64_t>::min()}}, "t"),
              std::numeric_limits<std::int64_t>::min());
    // Null counts as 0, but an absent key is an error, as the next check shows.
    EXPECT_EQ(JsonRecord::Long({{"t", nullptr}}, "t"), 0);
    EXPECT_THROW(JsonRecord::Long(json::object(), "t"), Base::RecordError);
    // Digits inside a text are not converted.
    EXPECT_THROW(JsonRecord::Long({{"t", "12"}}, "t"), Base::RecordError);
}

} // namespace
