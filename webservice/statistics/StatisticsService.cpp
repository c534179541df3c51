/*
 * Maps the statistics calls to REST paths and reply types, then passes each callback on to
 * WSManager, which injection must have supplied.
 */
#include "webservice/statistics/StatisticsService.h"

#include "webservice/statistics/StatisticsInfo.h"

#include "core/di/Container.h"

#include <string>

namespace Com::Ombrix::WebService::Statistics {

void StatisticsService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&StatisticsService::_wsManager);
}

// Account 42 is asked for at "stats/42". The id is also attached as forward data because
// StatisticsInfo holds no account id, and StatisticsManager::OnStatsLoaded reads it back from the
// response.
void StatisticsService::Load(int accountId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<StatisticsInfo>(), "stats/" + std::to_string(accountId), {},
                     "GET", ForwardData(accountId));
}

void StatisticsService::Load(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<StatisticsInfo>(), "stats");
}

void StatisticsService::LoadOnlineTime(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<OnlineTimeInfo>(), "stats/account");
}

} // namespace Com::Ombrix::WebService::Statistics
