/*
 * Turns the ads-value call into one REST request through the injected WSManager, naming AdsECPM as
 * the record for the reply's data.
 */
#include "webservice/analytics/AnalyticsService.h"

#include "webservice/analytics/AdsECPM.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Analytics {

void AnalyticsService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&AnalyticsService::_wsManager);
}

void AnalyticsService::LoadAdsECPM(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AdsECPM>(), "analytics/setting");
}

} // namespace Com::Ombrix::WebService::Analytics
