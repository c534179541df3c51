/*
 * Reads the game catalogue's JSON payloads into records, field by field through JsonRecord. List
 * payloads go through ReadList, which builds one record per element in payload order. Bets differ:
 * they are filled by Parse, so that a subclass can read more keys after the common ones.
 */
#include "webservice/game/GameRecords.h"

#include "platform/base/RecordError.h"
#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Game {

namespace {

template <class Record>
std::vector<Record> ReadList(const nlohmann::json& data) {
    std::vector<Record> records;
    // An element that throws ends the whole list, so no partial list is returned.
    for (const auto& element : PayloadList(data)) records.emplace_back(element);
    return records;
}

} // namespace

const nlohmann::json& PayloadList(const nlohmann::json& data) {
    // Also refuses null, which nlohmann would iterate as an empty list.
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    return data;
}

GameVariant::GameVariant(const nlohmann::json& data)
    : Id(JsonRecord::Int(data, "id")), Title(JsonRecord::Text(data, "title")), Name(JsonRecord::Text(data, "name")) {}

GameVariantList::GameVariantList(const nlohmann::json& data) : Variants(ReadList<GameVariant>(data)) {}

void GameBet::Parse(const nlohmann::json& data) {
    Id = JsonRecord::Int(data, "id");
    VariantId = JsonRecord::Int(data, "variantId");
    Cost = JsonRecord::Int(data, "cost");
    Type = JsonRecord::Int(data, "type");
    LockType = static_cast<GameBetLockStatus>(JsonRecord::Int(data, "lockType"));
    FromTime = JsonRecord::Long(data, "fromTime");
    ToTime = JsonRecord::Long(data, "toTime");
    Playable = JsonRecord::Bool(data, "canPlay");
}

// Touches only the lock fields. Id and VariantId stay, so the bet remains under the right keys in
// the manager's indexes.
void GameBet::UpdateBet(GameBetLockStatus lockType, std::int64_t fromTime, std::int64_t toTime, bool playable) {
    LockType = lockType;
    FromTime = fromTime;
    ToTime = toTime;
    Playable = playable;
}

// A creditMax of -1 is kept as it is; GetDefaultBet reads it as no upper bound.
BetRange::BetRange(const nlohmann::json& data)
    : Bet(JsonRecord::Int(data, "bet")),
      CreditMin(JsonRecord::Int(data, "creditMin")),
      CreditMax(JsonRecord::Int(data, "creditMax")) {}

BetRangeList::BetRangeList(const nlohmann::json& data) : Bets(ReadList<BetRange>(data)) {}

GameReport::GameReport(const nlohmann::json& data)
    : PenaltyGame(JsonRecord::Int(data, "penaltyGame")), PlayedGame(JsonRecord::Int(data, "playedGame")) {}

GameStats::GameStats(const nlohmann::json& data)
    : Spent(JsonRecord::Int(data, "spent")), Earned(JsonRecord::Int(data, "earned")) {}

} // namespace Com::Ombrix::WebService::Game
