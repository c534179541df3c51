/*
 * Builds the arena records from parsed JSON, one constructor per reply shape. A single record
 * first passes through JsonRecord::Object and then reads its keys one by one, while the list types
 * go through Records or ByArena, which construct each element the same way. An error thrown for
 * one element leaves the whole list unbuilt, so a caller gets a complete reply or an exception.
 * The keys read here are the contract with the server: turning an OptionalText into a
 * JsonRecord::Text makes that key required.
 */
#include "webservice/arena/ArenaRecords.h"

#include "webservice/core/JsonRecord.h"

#include "core/utils/DateTimeUtils.h"
#include "core/utils/NameUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/RecordError.h"
#include "platform/base/StringUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Com::Ombrix::WebService::Arena {

namespace {

// Only absence is forgiven: a key that is present goes through the same JsonRecord::Text as a
// required one.
std::string OptionalText(const nlohmann::json& object, const char* key) {
    return object.contains(key) ? JsonRecord::Text(object, key) : std::string();
}

// Hands back the same reference, without a copy. The check has to come before any loop, because
// nlohmann::json would also iterate an object, by its values, and would treat null as an empty
// list.
const nlohmann::json& List(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the reply's data is not a list");
    return data;
}

// Keeps the reply's order and its duplicates; an empty array gives an empty vector.
template <class Record>
std::vector<Record> Records(const nlohmann::json& data) {
    std::vector<Record> records;
    // The record constructors are explicit, so the element is built in place from the JSON value.
    for (const auto& element : List(data)) records.emplace_back(element);
    return records;
}

// Keyed by arena id; a later element replaces an earlier one of the same id.
template <class Record>
std::unordered_map<int, Record> ByArena(const nlohmann::json& data) {
    std::unordered_map<int, Record> records;
    for (const auto& element : List(data)) {
        Record record(element);
        // Elements with the ids 7, 9, 7 leave two entries, and 7 holds the third element. Moving
        // the record does not change its int id, so the key can be read in the same call.
        records.insert_or_assign(record.ArenaId, std::move(record));
    }
    return records;
}

} // namespace

ArenaItem::ArenaItem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Price = JsonRecord::Int(object, "price");
    VariantId = JsonRecord::Int(object, "variantId");
    // A text of "500,300,100" becomes three parts, which stay text and are not converted to
    // numbers.
    Prizes = Base::Split(JsonRecord::Text(object, "prizes"), ',');
    // The end as an epoch second; a remaining time too far off to be one is held at the latest.
    const std::int64_t remain = JsonRecord::Long(object, "remainTime");
    const std::int64_t now = Utils::DateTimeUtils::GetEpoch(Base::Clock::UtcNow());
    // The limit is compared before the sum is made, because a signed overflow would be undefined.
    // With now at 1000, a remaining time of 60 gives 1059, and 0 gives 999, an instant already
    // past.
    RemainTime = remain > std::numeric_limits<std::int64_t>::max() - now ? std::numeric_limits<std::int64_t>::max()
                                                                       : remain + now - 1;
    BackgroundImage = OptionalText(object, "image");
    Status = static_cast<ArenaStatus>(JsonRecord::Int(object, "status"));
}

ArenaAccount::ArenaAccount(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    ArenaId = JsonRecord::Int(object, "arenaId");
    AccountId = JsonRecord::Int(object, "accountId");
    Streak = JsonRecord::Int(object, "streak");
    // The cast checks nothing: a number outside 1 to 4 is kept as it is, and a null arrives as 0,
    // which matches no named status.
    Status = static_cast<ArenaAccountStatus>(JsonRecord::Int(object, "status"));
    Reward = JsonRecord::Int(object, "reward");
}

ArenaAccountStatistics::ArenaAccountStatistics(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    TotalArena = JsonRecord::Int(object, "totalArena");
    Enrollment = JsonRecord::Int(object, "enrollment");
    Spent = JsonRecord::Int(object, "spent");
    Earned = JsonRecord::Int(object, "earned");
}

ArenaStatistic::ArenaStatistic(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    ArenaId = JsonRecord::Int(object, "arenaId");
    Registers = JsonRecord::Int(object, "registers");
    Jackpot = JsonRecord::Int(object, "jackpot");
}

ArenaRank::ArenaRank(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    ArenaId = JsonRecord::Int(object, "arenaId");
    AccountId = JsonRecord::Int(object, "accountId");
    Position = JsonRecord::Int(object, "position");
    // Kept as received; the shown name is worked out in Name().
    _name = OptionalText(object, "name");
    Value = JsonRecord::Int(object, "value");
}

// Worked out at each call rather than stored, so a name given later through SetName goes through
// the same check.
std::string ArenaRank::Name() const { return Utils::NameUtils::CheckName(_name, AccountId); }

// The record reads no arena id, so whoever needs one must carry it along with the request, as
// ArenaService::LoadLastSeasonStatistics does.
ArenaStatisticsAccount::ArenaStatisticsAccount(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = JsonRecord::Int(object, "accountId");
    BestStreak = JsonRecord::Int(object, "bestStreak");
    Win = JsonRecord::Int(object, "win");
    // The key in the reply is plural, unlike the field.
    ChipWon = JsonRecord::Int(object, "chipsWon");
    Rank = JsonRecord::Int(object, "rank");
    Medal = OptionalText(object, "medal");
    _name = OptionalText(object, "name");
}

std::string ArenaStatisticsAccount::Name() const { return Utils::NameUtils::CheckName(_name, AccountId); }

ArenaMedal::ArenaMedal(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Image = JsonRecord::Text(object, "image");
    Rank = JsonRecord::Int(object, "rank");
}

ArenaMedalAccount::ArenaMedalAccount(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = JsonRecord::Int(object, "accountId");
    // Required here, while the medal of ArenaStatisticsAccount may be absent.
    Medal = JsonRecord::Text(object, "medal");
}

ArenaType::ArenaType(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Variant = JsonRecord::Int(object, "variant");
    Name = JsonRecord::Text(object, "name");
}

ArenaItemList::ArenaItemList(const nlohmann::json& data) : Items(Records<ArenaItem>(data)) {}

ArenaAccountList::ArenaAccountList(const nlohmann::json& data) : AccountList(ByArena<ArenaAccount>(data)) {}

ArenaStatisticList::ArenaStatisticList(const nlohmann::json& data) : StatisticList(ByArena<ArenaStatistic>(data)) {}

ArenaRankDict::ArenaRankDict(const nlohmann::json& data) : ArenaRanks(ByArena<ArenaRank>(data)) {}

// Rows are kept as a list because several players of one leaderboard can share an arena id; keyed
// as in ArenaRankDict, they would collapse into one.
ArenaRankList::ArenaRankList(const nlohmann::json& data) : ArenaRanks(Records<ArenaRank>(data)) {}

ArenaMedalList::ArenaMedalList(const nlohmann::json& data) : Medals(Records<ArenaMedal>(data)) {
    // Ranks sent as 3, 2, 1 are kept as 1, 2, 3. The order rests on the reply alone, as the Rank
    // values are not compared.
    std::reverse(Medals.begin(), Medals.end());
}

ArenaMedalAccountList::ArenaMedalAccountList(const nlohmann::json& data) : Medals(Records<ArenaMedalAccount>(data)) {}

ArenaStatisticsAccountList::ArenaStatisticsAccountList(const nlohmann::json& data)
    : ListStatisticsAccount(Records<ArenaStatisticsAccount>(data)) {}

// The element type is reached through ArenaTypes because, inside this struct, the name ArenaType
// means the member.
ArenaTypeList::ArenaTypeList(const nlohmann::json& data) : ArenaType(Records<ArenaTypes::value_type>(data)) {}

} // namespace Com::Ombrix::WebService::Arena
