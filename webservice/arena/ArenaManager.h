#pragma once

#include "webservice/arena/ArenaRecords.h"
#include "webservice/arena/IArenaService.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::WebService::Arena {

// The published arenas with, for each, the player's registration, its live figures, the player's
// rank and last season's figures; the registration and reward claim of the active arena, its
// leaderboards and medal ranks, and the batched medal look-ups of other players.
class ArenaManager final : public IWSModule, public Core::IInjectable {
public:
    // Seconds between two statistics polls.
    static constexpr int UPDATE_ONLINE_PLAYER_TIME = 4;
    // Seconds between two medal batches.
    static constexpr int LOAD_MEDAL_FREQUENCY = 3;
    // Most account ids in one medal batch.
    static constexpr int LOAD_AVATAR_LIMIT = 20;

    // Each raised with the manager as sender.
    // Once per id given to RemoveArena, present or not.
    Base::Event<ArenaRemovedArgs> ArenaRemovedHandler;
    // Before ArenaRemovedHandler, when the active arena is among the removed ones.
    Base::Event<> ActiveArenaRemovedHandler;
    // After the accounts were updated, or one was removed.
    Base::Event<> LoadArenaAccountHandler;
    // A full load reached its statistics.
    Base::Event<> CompleteLoadArenaHandler;
    // At the end of a full load's statistics step, after the rank and last-season requests went out.
    Base::Event<> ArenaUpdateStatusHandler;
    Base::Event<ReloadStatisticArgs> StatisticReloadedHandler;
    // Every answer to a join or reward request, whatever its code.
    Base::Event<RegisterArgs> ArenaRegisteredHandler;
    Base::Event<RewardClaimedArgs> RewardClaimedHandler;
    Base::Event<LeaderboardLoadedArgs> LeaderboardLoadedHandler;
    Base::Event<SeasonMasterLoadedArgs> SeasonMasterLoadedHandler;
    Base::Event<LastSeasonMasterLoadedArgs> LastSeasonMasterLoadedHandler;
    Base::Event<MedalRankLoadedArgs> MedalRankLoadedHandler;
    // One per player of a medal batch's answer.
    Base::Event<ArenaLoadMedalArgs> ArenaLoadMedalHandler;

    // Polls the statistics; the arena screens start it while they show and reset it when hidden.
    Helper::TimerManager::Timer GetArenaCCUTimer;

    ArenaManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Starts the medal batches and loads every arena.
    void Initialize() override;
    // Empties the arena table only: the active id, the medals, the pending look-ups and the types stay.
    void Dispose() override;

    // The active arena's id; -1 before any load and after the active arena was removed with no other left.
    int Id() const { return _activeArenaId; }
    // The active arena's parts; null when the table has no such entry or the part is not loaded.
    const ArenaItem* Item() const;
    const ArenaAccount* Account() const;
    const ArenaStatistic* Statistic() const;
    const ArenaRank* Rank() const;
    const ArenaStatisticsAccount* LastSeasonStatisticsAccount() const;
    // The types the medal batches serve, in turn: the module's own list, which only callers fill.
    std::vector<int>& ArenaType() { return _arenaType; }

    // A fresh empty pending list for every type of ArenaType.
    void LoadArenaTypes() { InitMedalRequest(); }
    // Loads those arenas (all when absent), then every account, the statistics, the ranks and last
    // season's figures. The active arena becomes the table's first.
    void LoadArenaItems(std::optional<std::vector<int>> arenaIds = std::nullopt);
    void RemoveArena(std::vector<int> arenaIds);
    // Accounts missing from the answer are cleared, but only those asked for when ids are given.
    void LoadArenaAccounts(std::function<void()> callback, std::optional<std::vector<int>> arenaIds);
    void RemoveAccount(int arenaId);
    // False, and nothing changes, for an id the table lacks.
    bool SetActiveArena(int arenaId);
    int GetArenaCount() const { return static_cast<int>(_arenas.Count()); }
    // Every entry's arena, in table order.
    std::vector<ArenaItem> GetAllArena() const;

    // For the active arena.
    void Register();
    // Needs the active arena's account: without one nothing is sent.
    void ClaimReward();
    void ReloadStatistic();
    // These need the active arena's item: without one nothing is sent.
    void LoadLeaderboard();
    void LoadSeasonMaster();
    void LoadTopRankLastSeason();
    // Once loaded, an arena's medal ranks are answered from memory.
    void LoadMedalRank();
    // Ranks missing from the answer are cleared, but only in arenas of the asked types when given.
    void LoadArenaRanks(std::optional<std::vector<int>> typeIds, std::function<void()> callback);
    // Queues the account for that type's next medal batch; duplicates are kept.
    void LoadArenaMedal(int variantId, int accountId);
    void InitMedalRequest();

private:
    const Arena* ActiveArena() const { return _arenas.Find(_activeArenaId); }
    void ActivateFirst();
    void LoadStatisticsThenRanks();
    // Every entry's statistic from the answer: none for an arena it lacks, none at all on failure.
    const ArenaStatisticList* ApplyStatistics(const Response& response);
    void LoadLastSeasonStatistics();
    void OnLoadMedal();

    std::shared_ptr<IArenaService> _service;
    // Base::Dictionary: an arena added after removals takes the place of the last one removed.
    Base::Dictionary<int, Arena> _arenas;
    int _activeArenaId = -1;
    std::unordered_map<int, std::vector<int>> _medalRequest;
    std::unordered_map<int, std::vector<ArenaMedal>> _arenaMedal;
    std::vector<int> _arenaType;
    // Index in _arenaType of the type the last medal batch served.
    std::size_t _currentTypeId = 0;
    Helper::TimerManager::Timer _loadMedalTimer;
};

} // namespace Com::Ombrix::WebService::Arena
