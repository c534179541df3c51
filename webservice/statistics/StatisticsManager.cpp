/*
 * Requests statistics through the injected service and handles each kind of answer differently.
 * The player's own counts are stored without an event, the online time is stored and announced,
 * and another account's counts are announced but not kept. Each callback takes a record only when
 * the code is Ok and the data has the expected type.
 */
#include "webservice/statistics/StatisticsManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Statistics {

void StatisticsManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&StatisticsManager::_service);
}

void StatisticsManager::Initialize() {
    LoadGameStats();
    LoadOnlineTime();
}

void StatisticsManager::LoadStats(int accountId) {
    _service->Load(accountId, [this](const Response& r) { OnStatsLoaded(r); });
}

void StatisticsManager::LoadGameStats() {
    _service->Load([this](const Response& r) { OnGameStatsLoaded(r); });
}

void StatisticsManager::LoadOnlineTime() {
    _service->LoadOnlineTime([this](const Response& r) { OnOnlineTimeLoaded(r); });
}

void StatisticsManager::OnGameStatsLoaded(const Response& response) {
    // A refused reload keeps the earlier counts.
    if (const auto* stats = response.DataAs<StatisticsInfo>(); response.Code == ResponseCode::Ok && stats)
        _statistics = *stats;
}

void StatisticsManager::OnOnlineTimeLoaded(const Response& response) {
    if (const auto* info = response.DataAs<OnlineTimeInfo>(); response.Code == ResponseCode::Ok && info)
        _onlineTime = info->OnlineTime;
    // Runs after a refused answer too, repeating the last known time, or 0 if none has loaded.
    Helper::AnalyticsHelper::Instance().UserProperty.SetOnlineTime(_onlineTime);
    OnlineTimeLoadedHandler.Raise(this, OnlineTimeLoadedArgs{_onlineTime});
}

void StatisticsManager::OnStatsLoaded(const Response& response) {
    StatisticsLoadedArgs args;
    // The id travels with the request, so listeners can tell which account an answer belongs to,
    // even a refused one; -1 means it carried no int.
    args.AccountId = response.ForwardData.Get<int>().value_or(-1);
    if (const auto* stats = response.DataAs<StatisticsInfo>(); response.Code == ResponseCode::Ok && stats)
        args.Stats = *stats;
    StatsLoadedHandler.Raise(this, args);
}

} // namespace Com::Ombrix::WebService::Statistics
