/*
 * Declares the arena service that sends its calls through WSManager. The container has to fill in
 * the manager before the first call, and every answer arrives through the callback given to that
 * call.
 */
#pragma once

#include "webservice/arena/IArenaService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Arena {

// Keeps no state besides the shared manager, so a call does not depend on the ones before it, and
// what must be remembered between request and reply travels with the request.
class ArenaService final : public IArenaService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadArena(const std::optional<std::vector<int>>& arenaIds, WSManager::Action callback) override;
    void JoinArena(int arenaId, WSManager::Action callback) override;
    void ClaimRewardArena(int arenaId, WSManager::Action callback) override;
    void LoadArenaRanks(const std::optional<std::vector<int>>& typeIds, WSManager::Action callback) override;
    void LoadArenaAccounts(const std::optional<std::vector<int>>& arenaIds, WSManager::Action callback) override;
    // Asks without an id list, so no arenaIds field is sent.
    void LoadArenaAccounts(WSManager::Action callback) override;
    void LoadArenaStatistics(WSManager::Action callback) override;
    void LoadLastSeasonStatistics(int arenaId, int variantId, WSManager::Action callback) override;
    void LoadLastSeasonMaster(int variantId, WSManager::Action callback) override;
    void LoadLeaderboard(int variantId, WSManager::Action callback) override;
    void LoadSeasonMaster(int variantId, WSManager::Action callback) override;
    void LoadMedalAccount(int variantId, const std::vector<int>& accountIds, WSManager::Action callback) override;
    void LoadMedal(int arenaId, WSManager::Action callback) override;
    void LoadAccountStatistics(WSManager::Action callback) override;

private:
    // Empty until injection has run; the calls use it without testing it.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Arena
