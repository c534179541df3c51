/*
 * Builds the league records from parsed JSON. Each constructor first gets its payload as an object
 * or a list and then reads its keys through JsonRecord or the optional readers below. List
 * payloads go through ReadList, which builds one record per element. Errors are thrown out of the
 * constructors, so no half-read record is ever handed on.
 */
#include "webservice/league/LeagueRecords.h"

#include "webservice/core/JsonRecord.h"

#include "core/utils/NameUtils.h"
#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::League {

namespace {

// Returns the argument itself, not a copy, so the result is valid only as long as `data` is.
const nlohmann::json& List(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    return data;
}

template <class Record>
std::vector<Record> ReadList(const nlohmann::json& data) {
    std::vector<Record> records;
    // The record's own constructor reads the element; if it throws, the exception leaves ReadList
    // and the records read so far are lost with it.
    for (const auto& element : List(data)) records.emplace_back(element);
    return records;
}

// An optional key left out or sent as null takes the default.
int OptionalInt(const nlohmann::json& object, const char* key, int defaultValue) {
    const auto found = object.find(key);
    // Only a missing key or null takes the default. A value of another kind still goes to ToInt,
    // with the key at hand for its error.
    if (found == object.end() || found->is_null()) return defaultValue;
    return JsonRecord::ToInt(*found, key);
}

std::string OptionalText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // Only a missing key gives the empty text; unlike in OptionalInt, a null is passed on to
    // ToText.
    return found == object.end() ? std::string() : JsonRecord::ToText(*found, key);
}

} // namespace

LeagueConfig::LeagueConfig(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Image = JsonRecord::Text(object, "image");
    RemainTime = JsonRecord::Int(object, "remainTime");
}

LeagueMedal::LeagueMedal(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Tier = JsonRecord::Int(object, "tier");
    MaxReward = JsonRecord::Int(object, "max");
    MinReward = JsonRecord::Int(object, "min");
    Image = OptionalText(object, "image");
}

LeagueMedalList::LeagueMedalList(const nlohmann::json& data) {
    for (const auto& element : List(data)) {
        LeagueMedal medal(element);
        // Tiers keeps the order of the payload, while the map sorts by tier number. For tiers 3,
        // 1, 3 it holds all three entries, and the map holds two, with the later medal under 3.
        // The push comes first because the next line moves the medal.
        Tiers.push_back(medal.Tier);
        Medals.insert_or_assign(medal.Tier, std::move(medal));
    }
}

LeagueAccountTier::LeagueAccountTier(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    // The id may be missing, and -1 then stands for "not given". LeagueManager caches and
    // announces listed standings by this id.
    AccountId = OptionalInt(object, "accountId", -1);
    Star = JsonRecord::Int(object, "star");
    Tier = JsonRecord::Int(object, "tier");
}

LeagueAccountTierList::LeagueAccountTierList(const nlohmann::json& data) : Medals(ReadList<LeagueAccountTier>(data)) {}

LeaguePlayerReward::LeaguePlayerReward(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = OptionalInt(object, "accountId", -1);
    Position = JsonRecord::Int(object, "position");
    Star = JsonRecord::Int(object, "star");
    Tier = JsonRecord::Int(object, "tier");
    Ruby = JsonRecord::Int(object, "ruby");
}

LeagueReward::LeagueReward(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Position = JsonRecord::Int(object, "position");
    Ruby = JsonRecord::Int(object, "rubyReward");
    Star = JsonRecord::Int(object, "starReward");
    Tier = JsonRecord::Int(object, "tierReward");
}

LeagueRewardList::LeagueRewardList(const nlohmann::json& data) : Rewards(ReadList<LeagueReward>(data)) {}

LeaguePlayerRank::LeaguePlayerRank(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    // Required here, unlike in the standings: Name passes the id to CheckName along with the text.
    AccountId = JsonRecord::Int(object, "accountId");
    Point = JsonRecord::Int(object, "value");
    Position = JsonRecord::Int(object, "position");
    Avatar = OptionalText(object, "avatar");
    _name = OptionalText(object, "name");
}

// Worked out on each call from the text as received, which is empty when the reply had no "name".
std::string LeaguePlayerRank::Name() const { return Utils::NameUtils::CheckName(_name, AccountId); }

LeaguePlayerRankList::LeaguePlayerRankList(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Total = JsonRecord::Int(object, "total");
    // LeagueManager works out the next page from this value, not from the offset it asked for.
    Offset = JsonRecord::Int(object, "offset");
    const auto list = object.find("list");
    if (list == object.end()) throw Base::RecordError::MissingKey("list");
    // Checked here although ReadList checks too, so that the error names the key "list" rather
    // than speaking of the whole payload.
    if (!list->is_array()) throw Base::RecordError::WrongKind("list", "a list");
    PlayersRank = ReadList<LeaguePlayerRank>(*list);
}

LeagueShopItem::LeagueShopItem(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Price = JsonRecord::Int(object, "price");
    Name = JsonRecord::Text(object, "name");
    Image = JsonRecord::Text(object, "image");
}

} // namespace Com::Ombrix::WebService::League
