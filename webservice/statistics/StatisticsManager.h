#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/statistics/IStatisticsService.h"
#include "webservice/statistics/StatisticsInfo.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>

namespace Com::Ombrix::WebService::Statistics {

// The player's own statistics and online time, loaded after every sign-in, and other players'
// statistics on demand.
class StatisticsManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender when another player's statistics answer, whatever the code.
    Base::Event<StatisticsLoadedArgs> StatsLoadedHandler;
    // Raised with the manager as sender when the online time answers, whatever the code.
    Base::Event<OnlineTimeLoadedArgs> OnlineTimeLoadedHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    // The online time stays.
    void Dispose() override { DisposeGameStats(); }
    void DisposeGameStats() { _statistics.reset(); }

    // Reloads the own statistics; nothing is raised, readers take Statistics when they draw.
    void UpdateStats() { LoadGameStats(); }
    // That account's statistics come with StatsLoadedHandler.
    void LoadStats(int accountId);

    // The own statistics: null until loaded, and after Dispose.
    const StatisticsInfo* Statistics() const { return _statistics ? &*_statistics : nullptr; }
    // 0 until loaded.
    int OnlineTime() const { return _onlineTime; }

private:
    void LoadGameStats();
    void LoadOnlineTime();
    void OnGameStatsLoaded(const Response& response);
    void OnOnlineTimeLoaded(const Response& response);
    void OnStatsLoaded(const Response& response);

    std::shared_ptr<IStatisticsService> _service;
    std::optional<StatisticsInfo> _statistics;
    int _onlineTime = 0;
};

} // namespace Com::Ombrix::WebService::Statistics
