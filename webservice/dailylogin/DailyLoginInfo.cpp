/*
 * Fills a daily-login record from a reply's data, key by key; the first missing or ill-typed key
 * throws and no record results.
 */
#include "webservice/dailylogin/DailyLoginInfo.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <limits>

namespace Com::Ombrix::WebService::DailyLogin {

DailyLoginInfo::DailyLoginInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    // Values other than 1 become RoutinePlayer: 0, null and 7 all give 2.
    Type = JsonRecord::Int(object, "type") == DailyLoginType::NewPlayer ? DailyLoginType::NewPlayer
                                                                        : DailyLoginType::RoutinePlayer;
    Rewards = JsonRecord::NullableIntList(object, "rewards");
    AdsRescue = JsonRecord::Int(object, "adsRescue");
    AdsCount = JsonRecord::Int(object, "adsCount");
    // A null reads as 0, which means the first reward is taken, not as the -1 default.
    RewardIndex = JsonRecord::Int(object, "rewardedIndex");
    RewardTime = JsonRecord::Long(object, "rewardTime");
    ResetTime = JsonRecord::Long(object, "resetTime");
    CanReceive = JsonRecord::Bool(object, "canReceive");
}

} // namespace Com::Ombrix::WebService::DailyLogin
