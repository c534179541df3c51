#pragma once

#include "webservice/analytics/IAnalyticsService.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Analytics {

// The ads value that goes with the analytics event of an ad start. It is kept across sessions
// until the next reply.
class AnalyticsManager final : public IWSModule, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadAdsECPM(); }
    void Dispose() override {}

    // The ads value as a fraction (the server's percentage / 100); 0 before a reply and after a
    // reply other than 200.
    float ECPM() const { return _ecpm; }

    void LoadAdsECPM();

private:
    void OnLoadAdsECPM(const Response& response);

    float _ecpm = 0;
    std::shared_ptr<IAnalyticsService> _service;
};

} // namespace Com::Ombrix::WebService::Analytics
