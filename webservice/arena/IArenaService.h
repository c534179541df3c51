#pragma once

#include "webservice/core/WSManager.h"

#include <optional>
#include <vector>

namespace Com::Ombrix::WebService::Arena {

// The arena calls; each hands the parsed reply to its callback. An id list that is absent sends no
// field at all; a given one is sent joined by ",".
class IArenaService {
public:
    virtual ~IArenaService() = default;

    // An ArenaItemList; without ids every published arena.
    virtual void LoadArena(const std::optional<std::vector<int>>& arenaIds, WSManager::Action callback) = 0;
    // Text.
    virtual void JoinArena(int arenaId, WSManager::Action callback) = 0;
    // Text.
    virtual void ClaimRewardArena(int arenaId, WSManager::Action callback) = 0;
    // An ArenaRankDict: the player's rank in the arenas of those variants.
    virtual void LoadArenaRanks(const std::optional<std::vector<int>>& typeIds, WSManager::Action callback) = 0;
    // An ArenaAccountList.
    virtual void LoadArenaAccounts(const std::optional<std::vector<int>>& arenaIds, WSManager::Action callback) = 0;
    virtual void LoadArenaAccounts(WSManager::Action callback) = 0;
    // An ArenaStatisticList.
    virtual void LoadArenaStatistics(WSManager::Action callback) = 0;
    // An ArenaStatisticsAccount; the arena id comes back as the forward data.
    virtual void LoadLastSeasonStatistics(int arenaId, int variantId, WSManager::Action callback) = 0;
    // An ArenaStatisticsAccountList.
    virtual void LoadLastSeasonMaster(int variantId, WSManager::Action callback) = 0;
    // An ArenaRankList.
    virtual void LoadLeaderboard(int variantId, WSManager::Action callback) = 0;
    // An ArenaRankList.
    virtual void LoadSeasonMaster(int variantId, WSManager::Action callback) = 0;
    // An ArenaMedalAccountList; the variant id comes back as the forward data.
    virtual void LoadMedalAccount(int variantId, const std::vector<int>& accountIds, WSManager::Action callback) = 0;
    // An ArenaMedalList; the arena id comes back as the forward data.
    virtual void LoadMedal(int arenaId, WSManager::Action callback) = 0;
    // An ArenaAccountStatistics.
    virtual void LoadAccountStatistics(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Arena
