#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace Com::Ombrix::WebService::Statistics {

// One player's game counts. Every key may be absent (0); a present key of another kind than an
// int throws Base::RecordError.
class StatisticsInfo {
public:
    explicit StatisticsInfo(const nlohmann::json& data);

    int Games = 0;
    int Wins = 0;
    int Session = 0;
    int SessionToday = 0;
    int GameToday = 0;
};

// The reply of GET stats/account; its key is required.
class OnlineTimeInfo {
public:
    explicit OnlineTimeInfo(const nlohmann::json& data);

    int OnlineTime = 0;
};

struct StatisticsLoadedArgs {
    // None when the call was refused.
    std::optional<StatisticsInfo> Stats;
    int AccountId = 0;
};

struct OnlineTimeLoadedArgs {
    int OnlineTime = 0;
};

} // namespace Com::Ombrix::WebService::Statistics
