#pragma once

#include "webservice/core/WSManager.h"

#include <vector>

namespace Com::Ombrix::WebService::League {

// The league calls; each hands the parsed reply to its callback.
class ILeagueService {
public:
    virtual ~ILeagueService() = default;

    // A LeagueMedalList.
    virtual void LoadTiers(WSManager::Action callback) = 0;
    // A LeagueAccountTierList of the given players.
    virtual void LoadMedal(const std::vector<int>& accountIds, WSManager::Action callback) = 0;
    // The own LeagueAccountTier.
    virtual void LoadMedal(WSManager::Action callback) = 0;
    // A LeagueConfig.
    virtual void LoadConfig(WSManager::Action callback) = 0;
    // A LeaguePlayerRankList: one page of the own division.
    virtual void LoadLeaderboard(int offset, int limit, WSManager::Action callback) = 0;
    // A LeagueRewardList.
    virtual void LoadReward(WSManager::Action callback) = 0;
    // An int: the games still needed to enter a division.
    virtual void LoadRequiredGame(WSManager::Action callback) = 0;
    // A LeaguePlayerReward.
    virtual void LoadLastMedal(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::League
