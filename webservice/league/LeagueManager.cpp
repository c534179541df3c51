/*
 * Holds the league data the screens read and loads it piece by piece through the service. Each
 * reply is checked for its code and its payload before it replaces stored data, so a failed call
 * leaves the earlier values in place. Two timers drive the rest: one counts the cycle down, the
 * other sends the queued requests for other players' standings. Medal pictures come from the tier
 * table, so standings can be announced only after LoadTiers has been answered.
 */
#include "webservice/league/LeagueManager.h"

#include "core/di/Container.h"
#include "core/utils/DateTimeUtils.h"
#include "core/utils/ListUtils.h"

#include <algorithm>
#include <cstdint>

namespace Com::Ombrix::WebService::League {

// Both callbacks hold `this`, so the manager has to stay at one address while its timers exist.
LeagueManager::LeagueManager()
    : _cycleCountDownTimer(1, 0, [this](Helper::TimerManager::Timer& timer) { OnCycleCountDown(timer); }),
      _loadMedalTimer(LOAD_MEDAL_FREQUENCY, 0, [this](Helper::TimerManager::Timer& timer) { OnLoadMedal(timer); }) {}

void LeagueManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&LeagueManager::_service); }

void LeagueManager::Initialize() {
    // Only the batch timer starts here; the countdown starts once LoadConfig has brought the time
    // left.
    _loadMedalTimer.StartTimer();
    LoadConfig();
    LoadTiers();
    LoadAccountTier();
}

void LeagueManager::Dispose() {
    ClearMedalCache();
    _divisions.clear();
    _cycleCountDownTimer.ResetTimer();
    _remainTime = 0;
    _requiredGame = 0;
    _accountTier.reset();
    _lastCycleReward.reset();
}

void LeagueManager::Reload() {
    CycleEndedHandler.Raise(this);
    LoadConfig();
    LoadTiers();
    LoadAccountTier();
    // The next LoadPlayerMedal for any player then queues a new request instead of repeating a
    // standing from the ended cycle.
    ClearMedalCache();
}

void LeagueManager::LoadConfig() {
    _service->LoadConfig([this](const Response& response) {
        if (response.Code == ResponseCode::NothingFound) {
            // No league is running: the time left stays as it was, only the countdown stops.
            _cycleCountDownTimer.ResetTimer();
            return;
        }
        const auto* config = response.DataAs<LeagueConfig>();
        if (response.Code != ResponseCode::Ok || !config) return;
        _remainTime = config->RemainTime;
        _thumbnail = config->Image;
        _cycleCountDownTimer.StartTimer();
    });
}

void LeagueManager::OnCycleCountDown(Helper::TimerManager::Timer&) {
    // At 0 the timer idles: the next cycle is announced by the server's push, which reloads.
    if (_remainTime <= 0) return;
    // Lowered before the event, so listeners get the new value: from 3 they see 2, 1 and 0, then
    // nothing more.
    --_remainTime;
    UpdateRemainTimeHandler.Raise(this, RemainTimeUpdatedArgs(Utils::DateTimeUtils::GetTimeSpan(_remainTime)));
}

void LeagueManager::LoadTiers() {
    _service->LoadTiers([this](const Response& response) {
        const auto* tiers = response.DataAs<LeagueMedalList>();
        if (response.Code != ResponseCode::Ok || !tiers) return;
        _medals = tiers->Medals;
        _tiers = tiers->Tiers;
    });
}

void LeagueManager::LoadAccountTier() {
    _service->LoadMedal([this](const Response& response) {
        if (response.Code == ResponseCode::NothingFound) {
            // The server knows no standing for the player, which differs from a failed call: the
            // old one is dropped rather than kept.
            _accountTier.reset();
            return;
        }
        const auto* tier = response.DataAs<LeagueAccountTier>();
        if (response.Code != ResponseCode::Ok || !tier) return;
        _accountTier = *tier;
        // Asked for only after a standing has arrived, so a player in no league gets no
        // LeagueRewardedHandler, and its listeners find AccountTier already set.
        LoadLastCycleReward();
    });
}

void LeagueManager::LoadLastCycleReward() {
    _service->LoadLastMedal([this](const Response& response) {
        const auto* reward = response.DataAs<LeaguePlayerReward>();
        if (response.Code != ResponseCode::Ok || !reward) return;
        _lastCycleReward = *reward;
        LeagueRewardedHandler.Raise(this);
    });
}

void LeagueManager::LoadRank() {
    _divisions.clear();
    // The new run number makes replies still on their way for an earlier LoadRank recognizable,
    // and they are dropped.
    LoadRankPage(++_rankRun, 0);
}

void LeagueManager::LoadRankPage(int run, int offset) {
    _service->LoadLeaderboard(offset, _loadLimit, [this, run, offset](const Response& response) {
        // A later LoadRank emptied the list and fills it itself: this run's rows would be doubles.
        if (run != _rankRun) return;
        const auto* page = response.DataAs<LeaguePlayerRankList>();
        // Without a usable page the run ends here: the games still needed are asked for, and
        // neither the reward table nor DidloadFullDivisionHandler follows.
        if (response.Code != ResponseCode::Ok || !page) {
            LoadRequiredGame();
            return;
        }
        _divisions.insert(_divisions.end(), page->PlayersRank.begin(), page->PlayersRank.end());
        // Computed wide, and only ever forward, so that a reply's offset cannot overflow or loop.
        const std::int64_t next = static_cast<std::int64_t>(page->Offset) + _loadLimit;
        // With 120 rows the pages start at 0, 50 and 100; after the third, next is 150, which is
        // not below 120, so the list is complete. A reply that repeats an old offset also ends the
        // run, as next would not pass the offset asked for.
        if (next < page->Total && next > offset) {
            LoadRankPage(run, static_cast<int>(next));
            return;
        }
        // The ranking is announced without waiting for the rewards, which report through
        // RewardLoadedHandler when they arrive.
        LoadReward();
        DidloadFullDivisionHandler.Raise(this);
    });
}

void LeagueManager::LoadReward() {
    _service->LoadReward([this](const Response& response) {
        const auto* rewards = response.DataAs<LeagueRewardList>();
        if (response.Code != ResponseCode::Ok || !rewards) return;
        _rewards = rewards->Rewards;
        RewardLoadedHandler.Raise(this);
    });
}

void LeagueManager::LoadRequiredGame() {
    _service->LoadRequiredGame([this](const Response& response) {
        const auto* requiredGame = response.DataAs<int>();
        if (response.Code != ResponseCode::Ok || !requiredGame) return;
        _requiredGame = *requiredGame;
        RequiredGameHandler.Raise(this);
    });
}

void LeagueManager::LoadPlayerMedal(int accountId) {
    if (IsMedalCached(accountId)) {
        LoadFromCache(accountId);
        return;
    }
    // Several widgets showing one player share a single queue entry, since the answer reaches all
    // of them through the event.
    if (std::find(_medalRequest.begin(), _medalRequest.end(), accountId) == _medalRequest.end())
        _medalRequest.push_back(accountId);
}

void LeagueManager::OnLoadMedal(Helper::TimerManager::Timer&) {
    const auto batch = Utils::ListUtils::SubList(_medalRequest, 0, _limit);
    if (!batch) return;
    // A failed batch is not queued again: its widgets ask anew when they are shown again.
    _service->LoadMedal(*batch, [this](const Response& response) {
        const auto* medals = response.DataAs<LeagueAccountTierList>();
        if (response.Code != ResponseCode::Ok || !medals) return;
        for (const auto& medal : medals->Medals) {
            Announce(medal);
            // Kept even when Announce found no tier for it, so a later LoadPlayerMedal can
            // announce it from the cache once the tier table is there.
            CacheMedal(medal);
        }
    });
}

void LeagueManager::Announce(const LeagueAccountTier& medal) {
    const auto tier = _medals.find(medal.Tier);
    // Without the tier there is no picture to show, so nothing is raised.
    if (tier == _medals.end()) return;
    MedalLoadedHandler.Raise(this, MedalLoadedArgs(medal.AccountId, tier->second.Image, medal.Star, medal.Tier));
}

} // namespace Com::Ombrix::WebService::League
