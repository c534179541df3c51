/*
 * Requests the ads value and keeps it for later readers.
 */
#include "webservice/analytics/AnalyticsManager.h"

#include "webservice/analytics/AdsECPM.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Analytics {

void AnalyticsManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&AnalyticsManager::_service);
}

void AnalyticsManager::LoadAdsECPM() {
    _service->LoadAdsECPM([this](const Response& r) { OnLoadAdsECPM(r); });
}

void AnalyticsManager::OnLoadAdsECPM(const Response& response) {
    const auto* ads = response.DataAs<AdsECPM>();
    // A percentage of 250 becomes 2.5; the division by 100.0 keeps decimals that an integer
    // division would drop. A failed reply replaces an earlier value with 0.
    _ecpm = response.Code == ResponseCode::Ok && ads ? static_cast<float>(ads->ECPM / 100.0) : 0.0f;
}

} // namespace Com::Ombrix::WebService::Analytics
