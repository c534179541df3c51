/*
 * Declares the REST side of the analytics settings; the WSManager is injected, so that has to
 * happen before the first load.
 */
#pragma once

#include "webservice/analytics/IAnalyticsService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Analytics {

class AnalyticsService final : public IAnalyticsService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadAdsECPM(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Analytics
