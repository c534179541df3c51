/*
 * Implements the league calls over an injected WSManager; which record a callback receives is
 * decided in the matching .cpp method.
 */
#pragma once

#include "webservice/league/ILeagueService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::League {

class LeagueService final : public ILeagueService, public Core::IInjectable {
public:
    // Registers the manager field for injection; the load methods dereference it unchecked, so
    // injection has to come before the first call.
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadTiers(WSManager::Action callback) override;
    void LoadMedal(const std::vector<int>& accountIds, WSManager::Action callback) override;
    void LoadMedal(WSManager::Action callback) override;
    void LoadConfig(WSManager::Action callback) override;
    void LoadLeaderboard(int offset, int limit, WSManager::Action callback) override;
    void LoadReward(WSManager::Action callback) override;
    void LoadRequiredGame(WSManager::Action callback) override;
    void LoadLastMedal(WSManager::Action callback) override;

private:
    // Shared with its other holders, and the only state here.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::League
