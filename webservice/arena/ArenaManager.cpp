/*
 * Keeps a table of arenas by id, each with optional parts that separate requests fill. A full load
 * runs items, accounts and statistics one after another, because the later replies only fill
 * arenas already in the table; ranks and last season are requested after that. The getters and
 * several requests work on the active arena, so they depend on its id being in the table. A failed
 * reply in the full load empties what it was meant to fill, and the chain goes on.
 */
#include "webservice/arena/ArenaManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/systemutility/Console.h"
#include "core/utils/ListUtils.h"

#include <algorithm>
#include <utility>

namespace Com::Ombrix::WebService::Arena {

namespace {

// No list means no restriction, so every id passes; an empty list lets none pass.
bool Contains(const std::optional<std::vector<int>>& ids, int id) {
    return !ids || std::find(ids->begin(), ids->end(), id) != ids->end();
}

template <class Record>
const Record* Find(const std::unordered_map<int, Record>& records, int id) {
    const auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

// Joins two checks in one pointer: null for another code than Ok, and null for a reply without
// such a record.
template <class Record>
const Record* OkData(const Response& response) {
    return response.Code == ResponseCode::Ok ? response.DataAs<Record>() : nullptr;
}

// The member pointer lets one function serve each optional part. Null means no active arena or a
// part not loaded; otherwise the pointer leads into the table and ends with the arena or a reset
// of the part.
template <class Part>
const Part* Get(const Arena* arena, const std::optional<Part> Arena::*part) {
    return arena && (arena->*part) ? &*(arena->*part) : nullptr;
}

void Warn(const char* what) { SystemUtility::Console::LogWarning(std::string("Arena: ") + what); }

} // namespace

ArenaManager::ArenaManager()
    : GetArenaCCUTimer(UPDATE_ONLINE_PLAYER_TIME, 0,
                       [this](Helper::TimerManager::Timer&) {
                           // A tick updates the statistics silently: unlike ReloadStatistic, it
                           // raises no event.
                           _service->LoadArenaStatistics([this](const Response& response) { ApplyStatistics(response); });
                       }),
      _loadMedalTimer(LOAD_MEDAL_FREQUENCY, 0, [this](Helper::TimerManager::Timer&) { OnLoadMedal(); }) {}

void ArenaManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ArenaManager::_service); }

void ArenaManager::Initialize() {
    _loadMedalTimer.StartTimer();
    InitMedalRequest();
    LoadArenaItems();
}

void ArenaManager::Dispose() { _arenas.Clear(); }

const ArenaItem* ArenaManager::Item() const { return Get(ActiveArena(), &Arena::Item); }
const ArenaAccount* ArenaManager::Account() const { return Get(ActiveArena(), &Arena::Account); }
const ArenaStatistic* ArenaManager::Statistic() const { return Get(ActiveArena(), &Arena::Statistic); }
const ArenaRank* ArenaManager::Rank() const { return Get(ActiveArena(), &Arena::Rank); }
const ArenaStatisticsAccount* ArenaManager::LastSeasonStatisticsAccount() const {
    return Get(ActiveArena(), &Arena::LastSeasonStatisticsAccount);
}

void ArenaManager::ActivateFirst() {
    // With an empty table the old id stays.
    if (_arenas.Count() > 0) _activeArenaId = _arenas.begin()->first;
}

// ---- The full load: items, accounts, statistics, then ranks and last season -----------------------

void ArenaManager::LoadArenaItems(std::optional<std::vector<int>> arenaIds) {
    _service->LoadArena(arenaIds, [this](const Response& response) {
        if (const auto* items = OkData<ArenaItemList>(response)) {
            // Indexing adds a missing arena and keeps the other parts of a known one. Arenas the
            // reply does not name stay in the table.
            for (const auto& item : items->Items) _arenas[item.Id].Item = item;
            // The screens follow the table's first arena, not the player's last choice.
            ActivateFirst();
        } else {
            _arenas.Clear();
        }
        // Runs after a failed load too, so the completion events still come. It asks for all
        // accounts even when arenaIds named only some arenas.
        LoadArenaAccounts([this] { LoadStatisticsThenRanks(); }, std::nullopt);
    });
}

void ArenaManager::LoadStatisticsThenRanks() {
    _service->LoadArenaStatistics([this](const Response& response) {
        ApplyStatistics(response);
        // Listeners can read items, accounts and statistics by now; ranks and last season are
        // requested only after this event.
        CompleteLoadArenaHandler.Raise(this);
        LoadArenaRanks(std::nullopt, nullptr);
        LoadLastSeasonStatistics();
        ArenaUpdateStatusHandler.Raise(this);
    });
}

void ArenaManager::LoadLastSeasonStatistics() {
    for (const auto& [arenaId, arena] : _arenas) {
        if (!arena.Item) continue;
        _service->LoadLastSeasonStatistics(arenaId, arena.Item->VariantId, [this](const Response& response) {
            // The reply is matched by the forwarded arena id, not by the order of answers, and the
            // arena is looked up again because it may have been removed meanwhile.
            const auto answered = response.ForwardData.Get<int>();
            Arena* answeredArena = answered ? _arenas.Find(*answered) : nullptr;
            if (!answeredArena) return;
            if (const auto* statistics = OkData<ArenaStatisticsAccount>(response))
                answeredArena->LastSeasonStatisticsAccount = *statistics;
            else answeredArena->LastSeasonStatisticsAccount.reset();
        });
    }
}

// An arena the reply does not name loses its statistic, so a failed reply clears them all. The
// returned list belongs to the reply, and null stands for failure.
const ArenaStatisticList* ArenaManager::ApplyStatistics(const Response& response) {
    const auto* statistics = OkData<ArenaStatisticList>(response);
    for (auto& [arenaId, arena] : _arenas) {
        const ArenaStatistic* statistic = statistics ? Find(statistics->StatisticList, arenaId) : nullptr;
        if (statistic) arena.Statistic = *statistic;
        else arena.Statistic.reset();
    }
    return statistics;
}

// ---- Accounts, ranks, removal ---------------------------------------------------------------------

void ArenaManager::LoadArenaAccounts(std::function<void()> callback, std::optional<std::vector<int>> arenaIds) {
    // arenaIds is copied, not moved, because the request below still reads it.
    auto onAnswer = [this, callback = std::move(callback), arenaIds](const Response& response) {
        const auto* accounts = OkData<ArenaAccountList>(response);
        // An account in the reply is stored even if its arena was not asked for; a missing one
        // resets only arenas that were. With arenaIds {3} and a reply for 5 alone, 5 is filled, 3
        // is reset and 7 keeps its account.
        for (auto& [arenaId, arena] : _arenas) {
            if (const ArenaAccount* account = accounts ? Find(accounts->AccountList, arenaId) : nullptr)
                arena.Account = *account;
            else if (Contains(arenaIds, arenaId))
                arena.Account.reset();
        }
        // Raised before the callback, so listeners hear of the accounts before the full load moves
        // on to statistics.
        LoadArenaAccountHandler.Raise(this);
        if (callback) callback();
    };
    if (arenaIds) _service->LoadArenaAccounts(arenaIds, std::move(onAnswer));
    else _service->LoadArenaAccounts(std::move(onAnswer));
}

// Forgets the account locally without a request; listeners get the same event as after a load.
void ArenaManager::RemoveAccount(int arenaId) {
    Arena* arena = _arenas.Find(arenaId);
    if (!arena) return;
    arena->Account.reset();
    LoadArenaAccountHandler.Raise(this);
}

void ArenaManager::LoadArenaRanks(std::optional<std::vector<int>> typeIds, std::function<void()> callback) {
    _service->LoadArenaRanks(typeIds, [this, typeIds, callback = std::move(callback)](const Response& response) {
        const auto* ranks = OkData<ArenaRankDict>(response);
        // Ranks are found by arena id, but typeIds holds variant ids, so the item decides whether
        // an arena was asked for. Without an item the old rank stays, unless all types were
        // requested.
        for (auto& [arenaId, arena] : _arenas) {
            if (const ArenaRank* rank = ranks ? Find(ranks->ArenaRanks, arenaId) : nullptr)
                arena.Rank = *rank;
            else if (!typeIds || (arena.Item && Contains(typeIds, arena.Item->VariantId)))
                arena.Rank.reset();
        }
        if (callback) callback();
    });
}

void ArenaManager::RemoveArena(std::vector<int> arenaIds) {
    for (const int arenaId : arenaIds) {
        // ActiveArenaRemovedHandler is raised before the arena leaves the table,
        // ArenaRemovedHandler after it, and the second also for an id the table never held.
        if (arenaId == _activeArenaId) {
            _activeArenaId = -1;
            ActiveArenaRemovedHandler.Raise(this);
        }
        _arenas.Remove(arenaId);
        ArenaRemovedHandler.Raise(this, ArenaRemovedArgs{{}, arenaId});
    }
    // Runs whichever arenas were removed, so a choice made with SetActiveArena may not survive. If
    // the active arena was the last one, the id stays -1.
    ActivateFirst();
}

bool ArenaManager::SetActiveArena(int arenaId) {
    // An unknown id leaves the active arena as it was.
    if (!_arenas.ContainsKey(arenaId)) return false;
    _activeArenaId = arenaId;
    return true;
}

// Returns copies, which stay valid when the table changes; arenas without an item are left out.
std::vector<ArenaItem> ArenaManager::GetAllArena() const {
    std::vector<ArenaItem> items;
    for (const auto& [arenaId, arena] : _arenas)
        if (arena.Item) items.push_back(*arena.Item);
    return items;
}

// ---- The active arena's requests ------------------------------------------------------------------

void ArenaManager::Register() {
    _service->JoinArena(_activeArenaId, [this](const Response& response) {
        // A lack of chips has its own flag; other failures arrive with both flags false.
        ArenaRegisteredHandler.Raise(
            this, RegisterArgs{{}, response.Code == ResponseCode::Ok, response.Code == ResponseCode::NotEnoughChip});
    });
}

void ArenaManager::ClaimReward() {
    const ArenaAccount* account = Account();
    // Tracking needs the account's streak and reward, so without them the claim is not sent
    // either.
    if (!account) return Warn("no reward to claim without the active arena's account");
    Helper::AnalyticsHelper::Instance().TrackArenaReceiveBonus(account->Streak, account->Reward);
    _service->ClaimRewardArena(_activeArenaId, [this](const Response& response) {
        RewardClaimedHandler.Raise(this, RewardClaimedArgs{{}, response.Code == ResponseCode::Ok});
    });
}

void ArenaManager::ReloadStatistic() {
    _service->LoadArenaStatistics([this](const Response& response) {
        // Every arena is refreshed, but the event covers only the one active when the reply
        // arrives, and a failure raises none.
        const auto* statistics = ApplyStatistics(response);
        if (!statistics) return;
        if (const ArenaStatistic* statistic = Find(statistics->StatisticList, _activeArenaId))
            StatisticReloadedHandler.Raise(this, ReloadStatisticArgs{{}, *statistic});
    });
}

void ArenaManager::LoadLeaderboard() {
    const ArenaItem* item = Item();
    if (!item) return Warn("no leaderboard without an active arena");
    _service->LoadLeaderboard(item->VariantId, [this](const Response& response) {
        // The event is raised on failure too, with the ranks left at their default, so a waiting
        // listener gets its answer.
        LeaderboardLoadedArgs args;
        if (const auto* ranks = OkData<ArenaRankList>(response)) args.Ranks = ranks->ArenaRanks;
        LeaderboardLoadedHandler.Raise(this, args);
    });
}

void ArenaManager::LoadSeasonMaster() {
    const ArenaItem* item = Item();
    if (!item) return Warn("no season master without an active arena");
    _service->LoadSeasonMaster(item->VariantId, [this](const Response& response) {
        // Answers a failure as LoadLeaderboard does, with default arguments.
        SeasonMasterLoadedArgs args;
        if (const auto* ranks = OkData<ArenaRankList>(response)) args.Ranks = ranks->ArenaRanks;
        SeasonMasterLoadedHandler.Raise(this, args);
    });
}

void ArenaManager::LoadTopRankLastSeason() {
    const ArenaItem* item = Item();
    if (!item) return Warn("no last season master without an active arena");
    _service->LoadLastSeasonMaster(item->VariantId, [this](const Response& response) {
        LastSeasonMasterLoadedArgs args;
        // This reply carries statistics accounts, not ranks as the two requests above do.
        if (const auto* accounts = OkData<ArenaStatisticsAccountList>(response))
            args.StatsAccounts = accounts->ListStatisticsAccount;
        LastSeasonMasterLoadedHandler.Raise(this, args);
    });
}

void ArenaManager::LoadMedalRank() {
    // The first good reply is kept per arena and answers later calls at once, without a request.
    if (const auto cached = _arenaMedal.find(_activeArenaId); cached != _arenaMedal.end()) {
        MedalRankLoadedHandler.Raise(this, MedalRankLoadedArgs{{}, cached->second});
        return;
    }
    _service->LoadMedal(_activeArenaId, [this](const Response& response) {
        const auto* medals = OkData<ArenaMedalList>(response);
        // The forwarded id is used because the active arena may have changed during the wait.
        const auto arenaId = response.ForwardData.Get<int>();
        // A failure caches nothing and raises no event, so the next call asks again.
        if (!medals || !arenaId) return;
        _arenaMedal.insert_or_assign(*arenaId, medals->Medals);
        MedalRankLoadedHandler.Raise(this, MedalRankLoadedArgs{{}, medals->Medals});
    });
}

// ---- Medal batches --------------------------------------------------------------------------------

void ArenaManager::LoadArenaMedal(int variantId, int accountId) { _medalRequest[variantId].push_back(accountId); }

void ArenaManager::InitMedalRequest() {
    // Assigning drops ids still queued for these types from before.
    for (const int typeId : _arenaType) _medalRequest.insert_or_assign(typeId, std::vector<int>());
}

void ArenaManager::OnLoadMedal() {
    // The modulo below needs at least one type.
    if (_arenaType.empty()) return;
    // The types take turns, one per tick.
    _currentTypeId = (_currentTypeId + 1) % _arenaType.size();
    // The index moves before it is used: with three types and index 0, the next ticks take 1, 2
    // and 0. An empty queue still uses up its turn.
    const int typeId = _arenaType[_currentTypeId];
    const auto pending = _medalRequest.find(typeId);
    if (pending == _medalRequest.end() || pending->second.empty()) return;
    // Ids beyond LOAD_AVATAR_LIMIT wait for this type's next turn, three ticks later when there
    // are three types.
    const auto accountIds = Utils::ListUtils::SubList(pending->second, 0, LOAD_AVATAR_LIMIT);
    // Taken ids leave the queue for good, whatever the answer.
    _service->LoadMedalAccount(typeId, *accountIds, [this](const Response& response) {
        const auto* medals = OkData<ArenaMedalAccountList>(response);
        // The type comes from the forward data because _currentTypeId may have moved on before the
        // answer.
        const auto answeredType = response.ForwardData.Get<int>();
        if (!medals || !answeredType) return;
        for (const auto& medal : medals->Medals)
            ArenaLoadMedalHandler.Raise(this, ArenaLoadMedalArgs{{}, *answeredType, medal.AccountId, medal.Medal});
    });
}

} // namespace Com::Ombrix::WebService::Arena
