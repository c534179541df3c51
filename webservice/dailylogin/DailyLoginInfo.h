#pragma once

#include "platform/base/TimeSpan.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Com::Ombrix::WebService::DailyLogin {

struct DailyLoginType {
    static constexpr int NewPlayer = 1;
    static constexpr int RoutinePlayer = 2;
};

// The player's daily-login cycle: the "data" of "bonus/login" and "bonus/login/receive". Every key
// is required. Rewards 0 to RewardIndex have been taken; the next one, RewardIndex + 1, can be
// claimed now when CanReceive is set, else at RewardTime.
class DailyLoginInfo {
public:
    DailyLoginInfo() = default;
    explicit DailyLoginInfo(const nlohmann::json& data);

    void IncreaseAdsCount() { ++AdsCount; }
    void IncreaseRewardIndex() { ++RewardIndex; }
    void DisableReceive() { CanReceive = false; }

    // NewPlayer, else RoutinePlayer.
    int Type = DailyLoginType::RoutinePlayer;
    // The chips of each reward of the cycle; none when the server sends null.
    std::optional<std::vector<int>> Rewards;
    // Ads to watch to rescue a broken streak; 0 or less when no rescue is pending.
    int AdsRescue = 0;
    int AdsCount = 0;
    // The last reward taken; -1 when none.
    int RewardIndex = -1;
    // Epoch milliseconds.
    std::int64_t RewardTime = 0;
    std::int64_t ResetTime = 0;
    bool CanReceive = false;
};

struct AdsRescueArgs {
    int AdsCount = 0;
    int AdsRescue = 0;
    bool AllRescueDone = false;
};

struct UpdateRewardTimeArgs {
    // The reward being counted down to: RewardIndex + 1.
    int Index = 0;
    // Negative on the last call of a countdown.
    Base::TimeSpan RemainTime;
};

struct UpdateCircleTimeArgs {
    Base::TimeSpan RemainTime;
};

} // namespace Com::Ombrix::WebService::DailyLogin
