#include "webservice/dailylogin/DailyLoginInfo.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <limits>

namespace Com::Ombrix::WebService::DailyLogin {

namespace {

const nlohmann::json& Required(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    return *found;
}

std::optional<std::vector<int>> IntList(const nlohmann::json& object, const char* key) {
    const auto& value = Required(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) throw Base::RecordError::WrongKind(key, "a list");
    std::vector<int> list;
    list.reserve(value.size());
    for (const auto& element : value) list.push_back(JsonRecord::ToInt(element, key));
    return list;
}

} // namespace

DailyLoginInfo::DailyLoginInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Type = JsonRecord::Int(object, "type") == DailyLoginType::NewPlayer ? DailyLoginType::NewPlayer
                                                                        : DailyLoginType::RoutinePlayer;
    Rewards = IntList(object, "rewards");
    AdsRescue = JsonRecord::Int(object, "adsRescue");
    AdsCount = JsonRecord::Int(object, "adsCount");
    RewardIndex = JsonRecord::Int(object, "rewardedIndex");
    RewardTime = JsonRecord::Long(object, "rewardTime");
    ResetTime = JsonRecord::Long(object, "resetTime");
    CanReceive = JsonRecord::Bool(object, "canReceive");
}

} // namespace Com::Ombrix::WebService::DailyLogin
