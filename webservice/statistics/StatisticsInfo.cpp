/*
 * Reads the two statistics replies from JSON, tolerating missing counts in the game statistics but
 * not a missing online time.
 */
#include "webservice/statistics/StatisticsInfo.h"

#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Statistics {

namespace {

int OptionalInt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // Only an absent key gives 0: {"game": 12} yields Games 12 and Wins 0, while a present key
    // always goes through the conversion.
    return found == object.end() ? 0 : JsonRecord::ToInt(*found, key);
}

} // namespace

StatisticsInfo::StatisticsInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Games = OptionalInt(object, "game");
    Wins = OptionalInt(object, "win");
    Session = OptionalInt(object, "session");
    SessionToday = OptionalInt(object, "sessionToday");
    GameToday = OptionalInt(object, "gameToday");
}

OnlineTimeInfo::OnlineTimeInfo(const nlohmann::json& data)
    : OnlineTime(JsonRecord::Int(JsonRecord::Object(data), "onlineTime")) {}

} // namespace Com::Ombrix::WebService::Statistics
