#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Analytics {

// The analytics-settings call of the REST service.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // The ads value: an AdsECPM.
    virtual void LoadAdsECPM(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Analytics
