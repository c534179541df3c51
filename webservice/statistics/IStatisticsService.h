#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Statistics {

// The statistics calls of the REST service.
class IStatisticsService {
public:
    virtual ~IStatisticsService() = default;

    // That account's statistics: a StatisticsInfo, with the account id as forward data.
    virtual void Load(int accountId, WSManager::Action callback) = 0;
    // The own statistics: a StatisticsInfo.
    virtual void Load(WSManager::Action callback) = 0;
    // The own online time: an OnlineTimeInfo.
    virtual void LoadOnlineTime(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Statistics
