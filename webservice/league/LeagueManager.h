#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/league/ILeagueService.h"
#include "webservice/league/LeagueRecords.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::League {

// The leagues: the cycle's countdown, the tier table with its medals, the player's own standing and
// last reward, the own division's ranking and reward table, and other players' standings fetched in
// batches for the medal widgets.
class LeagueManager final : public IWSModule, public Core::IInjectable {
public:
    // Seconds between two standings batches.
    static constexpr float LOAD_MEDAL_FREQUENCY = 3;

    // Each raised with the manager as sender.
    // Every countdown second while time is left.
    Base::Event<RemainTimeUpdatedArgs> UpdateRemainTimeHandler;
    // A player's standing is known and its tier is in the tier table.
    Base::Event<MedalLoadedArgs> MedalLoadedHandler;
    // The last cycle's reward has loaded.
    Base::Event<> LeagueRewardedHandler;
    // The division's reward table has loaded.
    Base::Event<> RewardLoadedHandler;
    // RequiredGame has loaded.
    Base::Event<> RequiredGameHandler;
    // A cycle has ended, before anything is reloaded.
    Base::Event<> CycleEndedHandler;
    // A public field, as the ranking screens add and remove it directly: the last page of the
    // division has been added.
    Base::Event<> DidloadFullDivisionHandler;

    LeagueManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    // Keeps the tier table, the reward table, the thumbnail and the standings queue; the batch
    // timer goes on running (the disconnect handling stops every game-time timer).
    void Dispose() override;

    // At the end of a cycle.
    void Reload();
    void LoadConfig();
    void LoadTiers();
    void LoadAccountTier();
    // The whole own division, page by page, then its reward table; without a division, the games
    // still needed to enter one.
    void LoadRank();
    // Answered through MedalLoadedHandler: at once from the cache, else with the next batch.
    void LoadPlayerMedal(int accountId);
    void ClearMedalCache() { _medalCache.clear(); }

    // The league picture path; empty until the configuration has loaded.
    const std::string& Thumbnail() const { return _thumbnail; }
    void SetThumbnail(std::string thumbnail) { _thumbnail = std::move(thumbnail); }
    // None while the player is in no league.
    const std::optional<LeagueAccountTier>& AccountTier() const { return _accountTier; }
    void SetAccountTier(std::optional<LeagueAccountTier> accountTier) { _accountTier = std::move(accountTier); }
    const std::optional<LeaguePlayerReward>& LastCycleReward() const { return _lastCycleReward; }
    void SetLastCycleReward(std::optional<LeaguePlayerReward> reward) { _lastCycleReward = std::move(reward); }
    // Games still needed by a player who has no division yet.
    int RequiredGame() const { return _requiredGame; }
    void SetRequiredGame(int requiredGame) { _requiredGame = requiredGame; }

    // None before the first reward table has loaded.
    std::optional<std::vector<LeagueReward>> Rewards() const { return _rewards; }
    std::vector<int> Tiers() const { return _tiers; }
    const std::vector<LeaguePlayerRank>& Divisions() const { return _divisions; }
    const std::map<int, LeagueMedal>& Medals() const { return _medals; }

    int RemainTime() const { return _remainTime; }

private:
    static constexpr int _loadLimit = 50;
    static constexpr int _limit = 20;

    void OnCycleCountDown(Helper::TimerManager::Timer& timer);
    void LoadRankPage(int run, int offset);
    void LoadReward();
    void LoadRequiredGame();
    void LoadLastCycleReward();
    void OnLoadMedal(Helper::TimerManager::Timer& timer);
    void CacheMedal(const LeagueAccountTier& medal) { _medalCache.insert_or_assign(medal.AccountId, medal); }
    bool IsMedalCached(int accountId) const { return _medalCache.contains(accountId); }
    void LoadFromCache(int accountId) { Announce(_medalCache.at(accountId)); }
    void Announce(const LeagueAccountTier& medal);

    std::shared_ptr<ILeagueService> _service;
    int _remainTime = 0;
    Helper::TimerManager::Timer _cycleCountDownTimer;
    std::string _thumbnail;
    std::map<int, LeagueMedal> _medals;
    std::vector<int> _tiers;
    std::optional<LeagueAccountTier> _accountTier;
    std::optional<LeaguePlayerReward> _lastCycleReward;
    int _requiredGame = 0;
    std::vector<LeaguePlayerRank> _divisions;
    std::optional<std::vector<LeagueReward>> _rewards;
    std::map<int, LeagueAccountTier> _medalCache;
    std::vector<int> _medalRequest;
    Helper::TimerManager::Timer _loadMedalTimer;
    // Which LoadRank the arriving pages belong to: only the latest one fills the ranking.
    int _rankRun = 0;
};

} // namespace Com::Ombrix::WebService::League
