#pragma once

#include "webservice/statistics/IStatisticsService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Statistics {

// Every call is a GET with the common fields only.
class StatisticsService final : public IStatisticsService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Load(int accountId, WSManager::Action callback) override;
    void Load(WSManager::Action callback) override;
    void LoadOnlineTime(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Statistics
