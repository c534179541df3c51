/*
 * Runs the commands shared by the card games, whether they come from the server, from the offline
 * server or out of a queued batch; all three paths meet in OnHandleServerResponse. Batches go into
 * four parallel queues, which OnBatchTimerHandler empties from the front, pausing between commands
 * by means of batchTimer. A rejoin and a game end use the same queues but shorten the waits. Seats
 * must be made by InitPlayer before Reset numbers them, and only then can joins and leaves find a
 * seat by player id. State changes reach listeners through the On... methods near the end.
 */
#include "realtime/game/common/BaseGameManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/notification/RateHelper.h"
#include "core/storage/StorageManager.h"
#include "core/systemutility/Console.h"
#include "core/utils/ParseInteger.h"
#include "platform/base/RecordError.h"
#include "realtime/game/common/GameCommand.h"
#include "realtime/push/ReportManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/facebook/FacebookManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/statistics/StatisticsManager.h"

#include <algorithm>
#include <limits>

namespace Com::Ombrix::Smartfox::Game::Common {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Storage::StorageKey;
using Storage::StorageManager;
using SystemUtility::Console;

namespace {

constexpr float ActionTickSeconds = 1;
// Only the value the timer is built with: the pump sets Delay anew before it starts the timer.
constexpr float BatchDelaySeconds = 1;

// Null when the web-service manager is absent or has no such module, so callers test the result
// before using it.
template <class T>
std::shared_ptr<T> FindWSModule() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->GetModule<T>() : nullptr;
}

// Null without an account module or while no profile is loaded. The pointer is not owned by the
// caller; the methods here use it at once and do not store it.
const WebService::Account::Profile* OwnProfile() {
    const auto account = FindWSModule<WebService::Account::AccountManager>();
    return account ? account->Profile() : nullptr;
}

// Makes a queue replay at once up to its last entry, which keeps its time: 300, 500, 700 becomes
// 0, 0, 700. The empty test is needed because end() - 1 does not exist in an empty queue.
void ZeroAllButLast(std::deque<std::int32_t>& times) {
    if (times.empty()) return;
    std::fill(times.begin(), times.end() - 1, 0);
}

} // namespace

// The batch timer's callback holds this object's address, which stays valid because the class can
// be neither copied nor assigned.
BaseGameManager::BaseGameManager()
    : actionTimer(ActionTickSeconds, 0, nullptr),
      batchTimer(BatchDelaySeconds, 1, [this](Helper::TimerManager::Timer&) { OnBatchTimerHandler(); }) {}

// Both subscriptions hold a pointer to this object, so they must be gone before it is. A server or
// account module that has already been destroyed reads as null and is skipped.
BaseGameManager::~BaseGameManager() {
    StopListening(_serverOffline.Get());
    StopAwaitingOwnProfile();
}

std::shared_ptr<Table::TableManager> BaseGameManager::TableModule() { return FindModule<Table::TableManager>(); }

// A message from the server is handled at once and does not wait behind the replay queue. A
// RecordError is not caught here but passes to the caller.
void BaseGameManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    OnHandleServerResponse(sfsCommand.Command(), *sfsParams.Params(), true);
}

void BaseGameManager::Dispose() {
    StopAwaitingOwnProfile();
    ResetData();
    Reconnect = false;
}

int BaseGameManager::CurrentNumberPlayer() const {
    return static_cast<int>(std::count_if(Players.begin(), Players.end(), [](const PlayerPtr& p) { return p->HasData; }));
}

int BaseGameManager::RealNumberPlayerCount() const {
    return static_cast<int>(
        std::count_if(Players.begin(), Players.end(), [](const PlayerPtr& p) { return p->HasData && !p->IsNPC; }));
}

// Null until InitPlayer has made the seats.
BaseGameManager::PlayerPtr BaseGameManager::MyPlayer() const {
    return Players.empty() ? nullptr : Players[MY_PLAYER];
}

BaseGameManager::PlayerPtr BaseGameManager::SearchByPlayerId(int id) const {
    const auto found = std::find_if(Players.begin(), Players.end(), [id](const PlayerPtr& p) { return p->PlayerId == id; });
    return found == Players.end() ? nullptr : *found;
}

// Gives the seat index, which differs from the player id whenever the own id is not 0; -1 when no
// seat has the id.
int BaseGameManager::FindIndexByPlayerId(int playerId) const {
    const auto found =
        std::find_if(Players.begin(), Players.end(), [playerId](const PlayerPtr& p) { return p->PlayerId == playerId; });
    return found == Players.end() ? -1 : static_cast<int>(found - Players.begin());
}

// UserInfoData is tested first because an empty seat may have none. Bots are passed over, so a
// bot's account id cannot match a real account.
BaseGameManager::PlayerPtr BaseGameManager::SearchByAccountId(int accountId) const {
    const auto found = std::find_if(Players.begin(), Players.end(), [accountId](const PlayerPtr& p) {
        return p->UserInfoData && !p->IsNPC && p->UserInfoData->AccountId == accountId;
    });
    return found == Players.end() ? nullptr : *found;
}

// The result points into the message and is valid only as long as the message is.
const Table::PlayerMessage* BaseGameManager::SearchMyPlayerEndGame(const GameEndMessage& message) const {
    const auto* profile = OwnProfile();
    if (!profile || !message.PlayersInfo) return nullptr;
    for (const auto& player : *message.PlayersInfo)
        if (player.AccountId == profile->Id) return &player;
    return nullptr;
}

int BaseGameManager::FindIndexPlayer(const std::vector<std::uint8_t>& players, std::uint8_t player) {
    const auto found = std::find(players.begin(), players.end(), player);
    return found == players.end() ? -1 : static_cast<int>(found - players.begin());
}

int BaseGameManager::FindIndexPlayer(const std::vector<std::int32_t>& players, std::uint8_t player) {
    const auto found = std::find(players.begin(), players.end(), static_cast<std::int32_t>(player));
    return found == players.end() ? -1 : static_cast<int>(found - players.begin());
}

// A missing stored value counts as 0, so the first call stores 1.
void BaseGameManager::CountGame() {
    StorageManager::Save(StorageKey::GamePlayed, StorageManager::LoadInt(StorageKey::GamePlayed, 0) + 1);
}

BaseGameManager::PlayerPtr BaseGameManager::CreatePlayer() const { return std::make_shared<BasePlayerInfo>(); }

// The wait for the profile ends first; otherwise a profile loading now would fill the new seat 0
// before Reset has given it an id.
void BaseGameManager::InitPlayer(int numberPlayer) {
    StopAwaitingOwnProfile();
    Players.clear();
    for (int localId = 0; localId < numberPlayer; ++localId) {
        auto player = CreatePlayer();
        player->SetLocalId(localId);
        Players.push_back(std::move(player));
    }
}

// Numbers the seats in a ring that starts at the player. With four seats and own id 2, seats 1, 2
// and 3 get the ids 3, 0 and 1. This relies on ids running from 0 to the number of seats less one.
// The other seats are emptied first, so their players have to be announced again by
// HandlePlayerJoin.
void BaseGameManager::Reset(int selfPlayerId) {
    // An own-seat announcement before any join finds no seats to renumber.
    if (Players.empty()) return;
    const int count = static_cast<int>(Players.size());
    for (int seat = 1; seat < count; ++seat) Players[seat]->Reset();

    const PlayerPtr self = Players[MY_PLAYER];
    if (selfPlayerId < 0) {
        // Without this, a profile that loads later would fill the seat just emptied.
        StopAwaitingOwnProfile();
        self->Reset();
        OnPlayerReset(PlayerEventArgs{self});
        return;
    }
    _selfPlayerId = selfPlayerId;
    // Must come before the loop, which derives the other ids from self->PlayerId.
    self->SetPlayerId(selfPlayerId);
    for (int seat = 1; seat < count; ++seat) {
        Players[seat]->SetPlayerId((self->PlayerId + seat) % count);
        OnPlayerReset(PlayerEventArgs{Players[seat]});
    }
    // The seat is filled before the join is raised, so listeners see the player's data if the
    // profile is loaded. If it is not, they see a seat with an id only, and a reset event follows
    // once the profile arrives.
    FillMyPlayer(*self);
    OnPlayerJoin(self);
}

// Fills the own seat from the offline server's name with account id 0, or online from the profile,
// the avatar and the Facebook id. A missing avatar or Facebook module leaves just that text empty.
void BaseGameManager::FillMyPlayer(BasePlayerInfo& seat) {
    if (IsOffline) {
        const auto* server = _serverOffline.Get();
        const std::string name = server ? server->GetMyName() : std::string();
        seat.HasData = true;
        seat.IsNPC = false;
        seat.UserInfoData = UserInfo::Parse(0, name);
        seat.Name = name;
        return;
    }
    // Without a loaded profile the seat keeps its id only until the profile loads: a table can be
    // joined while the profile's request is still on its way.
    if (const auto* profile = OwnProfile()) {
        StopAwaitingOwnProfile();
        const auto avatarModule = FindWSModule<WebService::Avatar::AvatarManager>();
        const std::string avatar = avatarModule ? avatarModule->Avatar() : std::string();
        const auto facebook = FindWSModule<WebService::Facebook::FacebookManager>();
        const std::string facebookId = facebook ? facebook->FacebookId : std::string();
        seat.Parse(*profile, facebookId, avatar);
    } else {
        AwaitOwnProfile();
    }
    // Reached with or without a profile, but not offline: taking the own seat at an arena table
    // clears the ended mark of the game before.
    if (const auto table = TableModule(); table && table->HasJoinedArena) GameEnded = false;
}

void BaseGameManager::AwaitOwnProfile() {
    // Removes an earlier subscription, so that repeated resets before the profile loads do not add
    // the handler twice.
    StopAwaitingOwnProfile();
    const auto account = FindWSModule<WebService::Account::AccountManager>();
    if (!account) return;
    account->LoadProfileHandler.Add(this, &BaseGameManager::OnOwnProfileLoaded);
    // Held weakly, so waiting does not keep the account module alive.
    _awaitedProfile = account;
}

void BaseGameManager::StopAwaitingOwnProfile() {
    if (const auto account = _awaitedProfile.lock())
        account->LoadProfileHandler.Remove(this, &BaseGameManager::OnOwnProfileLoaded);
    _awaitedProfile.reset();
}

// Waits for one load only. The seat may have changed since the wait began, so nothing is done when
// it is gone, already filled or now played offline.
void BaseGameManager::OnOwnProfileLoaded(const void*, const Base::EventArgs&) {
    StopAwaitingOwnProfile();
    const PlayerPtr self = MyPlayer();
    if (!self || self->HasData || IsOffline || !OwnProfile()) return;
    FillMyPlayer(*self);
    // A reset, not a join: the seat's clock and score of a game under way stay as they are.
    OnPlayerReset(PlayerEventArgs{self});
}

// An id that no seat carries is ignored, which includes every join that arrives before the seats
// are made.
void BaseGameManager::HandlePlayerJoin(const Table::PlayerMessage& message) {
    const auto player = SearchByPlayerId(message.PlayerId);
    if (!player) return;
    player->Parse(message);
    OnPlayerJoin(player);
}

void BaseGameManager::HandlePlayerLeave(const Table::PlayerLeaveMessage& message) {
    const auto player = SearchByPlayerId(message.PlayerId);
    if (!player) return;
    // The seat of a player who leaves during a game still shows until the game ends.
    const auto table = TableModule();
    if (!table || table->Status() != Table::TableStatus::Playing) player->Reset();
    OnPlayerLeave(player);
}

void BaseGameManager::RejoinGame() { SendRequest(PREFIX, static_cast<int>(GameCommand::Rejoin)); }

void BaseGameManager::Quit() {
    const auto table = TableModule();
    if (!table) return;
    if (IsOffline) table->LeaveOfflineMode();
    else table->Leave();
}

// Offline and outside a replay, canPlay alone is enough. In every other case, and also offline
// when canPlay is false, the action timer decides.
bool BaseGameManager::CanPlay() const {
    if (!Reconnect && canPlay && IsOffline) return true;
    return actionTimer.IsAlive();
}

void BaseGameManager::ResetGameData() {
    for (const auto& player : Players) player->ResetGameData();
}

// The four queues are cleared together because their entries belong together by position. The rank
// penalty goes too, so a caller that has a new one must set it afterwards.
void BaseGameManager::ResetData() {
    batchTimes.clear();
    actionTimes.clear();
    batchCommands.clear();
    batchData.clear();
    actionTimer.StopTimer();
    batchTimer.StopTimer();
    RankPenalty = 0;
}

// The result steers the replay: after true the pump honours the command's waiting time, after
// false it goes straight on to the next command. A subclass that handles a command of its own must
// therefore return true to keep the pause.
bool BaseGameManager::OnHandleServerResponse(int cmd, const ParamObject& param, bool) {
    switch (static_cast<GameCommand>(cmd)) {
        case GameCommand::Rejoin:
            OnHandleRejoinBatch(param);
            if (const auto table = TableModule()) table->StartTable();
            if (const auto reports = FindModule<Report::ReportManager>()) reports->GetReportIds();
            return true;
        case GameCommand::CommandBatch: HandleCommandBatch(CommandBatchMessage(param)); return false;
        case GameCommand::GameStart: HandleGameStart(); return true;
        case GameCommand::GameEnd: HandleGameEnd(param); return true;
        case GameCommand::PlayerInactive: OnPlayerInactive(); return true;
        default: return false;
    }
}

void BaseGameManager::HandleGameStart() {
    IsPlayedGame = true;
    GameEnded = false;
    const int gamePlayed = StorageManager::LoadInt(StorageKey::GamePlayed, 0) + 1;
    StorageManager::Save(StorageKey::GamePlayed, gamePlayed);
    if (const auto table = TableModule()) {
        auto& analytics = Helper::AnalyticsHelper::Instance();
        analytics.TrackGameStart(table->CreditForJoin);
        analytics.TrackGameStart5();
        analytics.TrackTableStart(VariantName(), table->HasJoinedArena ? "arena" : std::to_string(table->CreditForJoin),
                                  table->IsPublic ? "public" : "private", RealNumberPlayerCount());
    }
    ResetGameData();
    // HandleGameEnd only ever sets this to true, so without the reset a win would carry over into
    // the next game.
    IsWinner = false;
    if (const auto table = TableModule()) table->StartTable();
}

void BaseGameManager::HandleGameEnd(const ParamObject& param) {
    // Read first: an unreadable game end leaves the queue and the results as they were.
    const GameEndMessage message(param);
    // What is still queued happened before the end.
    FlushBatch();

    // Winners lists player ids, not seats or accounts. The check comes after the flush, because a
    // queued command may still change the seats or the result.
    if (const auto self = MyPlayer()) {
        const int selfId = self->PlayerId;
        if (std::find(message.Winners.begin(), message.Winners.end(), selfId) != message.Winners.end()) IsWinner = true;
    }
    const auto table = TableModule();
    if (table && table->HasJoinedArena) StorageManager::Save(StorageKey::WinLastArenaGame, IsWinner);
    Helper::RateHelper::Instance().UpdateRateWin(IsWinner);
    if (table) table->EndTable();
    // Keeps the chip balance that the credit module holds at this moment.
    if (const auto credit = FindWSModule<WebService::Credit::CreditManager>()) OldChip = credit->Chip();
    // Statistics are refreshed for online games only, and the piggy bank only after a public game
    // outside the arena.
    if (!IsOffline) {
        if (const auto statistics = FindWSModule<WebService::Statistics::StatisticsManager>()) statistics->UpdateStats();
        if (table && table->IsPublic && !table->HasJoinedArena)
            if (const auto piggyBank = FindWSModule<WebService::PiggyBank::PiggyBankManager>()) piggyBank->ForceReload();
    }
    // Set last, so everything above, the flushed commands included, still runs with the flag as it
    // was.
    GameEnded = true;
}

// Appends a batch and starts replaying at once. With 300 and 500 still queued and a batch of 1000
// and 2000, the waits become 0, 0, 1000, 2000: three commands run now and the fourth after a
// pause. During a rejoin they become 0, 0, 0, 2000 and all four run now. The pump tests only
// batchTimes for emptiness before reading the front of each queue, so a batch must bring four
// lists of equal length.
void BaseGameManager::HandleCommandBatch(const CommandBatchMessage& batch) {
    // The rest of an earlier batch is fast-forwarded.
    std::fill(batchTimes.begin(), batchTimes.end(), 0);
    std::fill(actionTimes.begin(), actionTimes.end(), 0);
    batchTimes.insert(batchTimes.end(), batch.WaitingTimes.begin(), batch.WaitingTimes.end());
    actionTimes.insert(actionTimes.end(), batch.ActionTimes.begin(), batch.ActionTimes.end());
    if (Reconnect) {
        ZeroAllButLast(batchTimes);
        ZeroAllButLast(actionTimes);
    }
    batchCommands.insert(batchCommands.end(), batch.Commands.begin(), batch.Commands.end());
    batchData.insert(batchData.end(), batch.Data.begin(), batch.Data.end());
    OnBatchTimerHandler();
}

void BaseGameManager::FlushBatch() {
    ZeroAllButLast(batchTimes);
    ZeroAllButLast(actionTimes);
    OnBatchTimerHandler();
}

// Handles at least one entry if there is one, then goes on while the last wait was 0. It also
// stops when a handler has taken the player away from the table. WaitingTime and ActionTime are
// set before the handler runs, because turn clocks started there read them.
void BaseGameManager::OnBatchTimerHandler() {
    // A call may come from a new batch or a flush while a pause is still running; that pause is
    // dropped, so the timer cannot fire a second time for it.
    batchTimer.ResetTimer();
    if (batchTimes.empty()) return;
    const auto table = TableModule();
    // Without a table module this is false and the replay is not cut short.
    const auto atNoTable = [&table] { return table && table->Status() == Table::TableStatus::OutGame; };
    do {
        // Each entry leaves the queue before it is handled: a handler that runs the pump again
        // sees only the entries behind it.
        WaitingTime = batchTimes.front();
        ActionTime = actionTimes.front();
        const auto command = Utils::Detail::ParseInt64(batchCommands.front());
        const ParamObjectPtr data = batchData.front();
        batchTimes.pop_front();
        actionTimes.pop_front();
        batchCommands.pop_front();
        batchData.pop_front();
        // A command that is not a number, is unknown or is unreadable costs no time: its wait is
        // dropped and the next entry follows in the same run.
        if (!command || !HandleQueued(static_cast<int>(*command), *data)) WaitingTime = 0;
    } while (WaitingTime == 0 && !batchTimes.empty() && !atNoTable());

    // A game end inside the run has already replayed the rest and may have scheduled the timer.
    if (batchTimes.empty() || batchTimer.IsRunning()) return;
    // The times are in milliseconds and the timer takes seconds: a wait of 1500 with an action
    // time of 800 gives a delay of 0.8.
    batchTimer.Delay = static_cast<float>(std::min(WaitingTime, ActionTime)) / 1000.0f;
    batchTimer.StartTimer();
}

// Only RecordError is caught; any other exception leaves the pump, with the failing entry already
// taken off the queue.
bool BaseGameManager::HandleQueued(int command, const ParamObject& param) {
    // The replay is the boundary for batched commands: an unreadable one is skipped like an
    // unknown one, and the rest of the batch goes on.
    try {
        return OnHandleServerResponse(command, param, true);
    } catch (const Base::RecordError& error) {
        Console::LogError(std::string(PREFIX) + "." + std::to_string(command) + " dropped from a batch: " + error.what(),
                          false);
        return false;
    }
}

void BaseGameManager::OnHandleRejoinBatch(const ParamObject& param) {
    // Read before anything is cleared, so an unreadable rejoin leaves the queue and the timers as
    // they were.
    const RejoinMessage message(param);
    // Drops what was queued before the connection was restored, since the rejoin brings its own
    // batches. Reconnect must be set before the first batch is queued, because HandleCommandBatch
    // tests it to shorten the waits.
    ResetData();
    Reconnect = true;
    // The flag must not outlive the replay, whatever a handler does.
    struct ReconnectScope {
        bool& flag;
        ~ReconnectScope() { flag = false; }
    } scope{Reconnect};
    // Has to follow ResetData, which sets the penalty to 0; a message without one leaves it at 0.
    if (message.RankPenalty) RankPenalty = *message.RankPenalty;
    OnReconnect(param);
    // Each batch is replayed in its own call with all waits but its last at 0, so waits of 100,
    // 200, 300 run through without a pause and the last command keeps 300 for its clocks.
    for (const auto& batch : message.Batches) HandleCommandBatch(batch);
}

void BaseGameManager::HandlerEnterOfflineMode() { IsOffline = true; }

// Queued commands of the offline game are dropped, so none runs at a later table. The server
// itself stays kept until InitOfflineMode replaces it; only its messages are no longer heard.
void BaseGameManager::HandlerLeaveOfflineMode() {
    IsOffline = false;
    ResetData();
    StopListening(_serverOffline.Get());
}

// Needs the seats made and IsOffline already set: Reset then names the own seat from the server,
// which is why the server is kept before that call. A null server just ends the listening and
// clears the kept one.
void BaseGameManager::InitOfflineMode(ServerOffline::BaseServerOffline* serverOffline) {
    StopListening(_serverOffline.Get());
    _serverOffline = serverOffline;
    if (!serverOffline) return;
    // Taking the handler off before adding it keeps each response from being handled twice.
    StopListening(serverOffline);
    serverOffline->ResponseHandler.Add(this, &BaseGameManager::OnResponseHandler);
    // With own id 0 every seat's player id equals its index, so the bots join under the ids 1, 2,
    // 3 and so on.
    Reset(0);
    for (int seat = 1; seat < static_cast<int>(Players.size()); ++seat) {
        const auto data = serverOffline->GetNPCData(seat, std::nullopt);
        HandlePlayerJoin(Table::PlayerMessage(*data));
    }
}

void BaseGameManager::StopListening(ServerOffline::BaseServerOffline* serverOffline) {
    if (serverOffline) serverOffline->ResponseHandler.Remove(this, &BaseGameManager::OnResponseHandler);
}

void BaseGameManager::ReplayOffline() { OnReplayOffline(); }

// Without a kept server the data is dropped.
void BaseGameManager::SendToServerOffline(ParamObjectPtr data) {
    if (auto* server = _serverOffline.Get()) server->TakeResponse(std::move(data));
}

// Accepts text that begins with g and holds exactly one dot followed by an integer in the range of
// int: "g.12" runs command 12, while "t.12", "g12" and "g.1.2" are ignored.
void BaseGameManager::OnResponseHandler(const void*, const ServerOffline::OfflineResponseArgs& args) {
    if (args.cmd.rfind("g", 0) != 0) return;
    const auto separator = args.cmd.find('.');
    if (separator == std::string::npos || args.cmd.find('.', separator + 1) != std::string::npos) return;
    const auto command = Utils::Detail::ParseInt64(std::string_view(args.cmd).substr(separator + 1));
    if (!command || *command < std::numeric_limits<int>::min() || *command > std::numeric_limits<int>::max()) return;
    // The offline server stands where the dispatcher would: an unreadable message is dropped here.
    try {
        // A response without data is handled as an empty object, which lives until the call
        // returns; a command that requires a key then ends in the catch below.
        OnHandleServerResponse(static_cast<int>(*command), args.data ? *args.data : *ParamObject::NewInstance(), true);
    } catch (const Base::RecordError& error) {
        Console::LogError(args.cmd + " dropped: " + error.what(), false);
    }
}

// Here and in the methods below, the event arguments are built only when someone listens. An
// override that does not call its base keeps the event from being raised.
void BaseGameManager::OnPlayerActive(const PlayerActiveEventArgs& e) {
    if (!PlayerActiveHandler.Empty()) PlayerActiveHandler.Raise(this, e);
}

void BaseGameManager::OnPlayerAction() {
    if (!PlayerActionHandler.Empty()) PlayerActionHandler.Raise(this);
}

void BaseGameManager::OnDealCard(const DealCardMessage& message, bool isReconnect) {
    if (!DealCardHandler.Empty()) DealCardHandler.Raise(this, DealCardEventArgs{message, isReconnect});
}

void BaseGameManager::OnGameEnd(std::shared_ptr<const GameEndMessage> message) {
    if (!GameEndHandler.Empty()) GameEndHandler.Raise(this, GameEndEventArgs{std::move(message)});
}

void BaseGameManager::OnPlayerLeave(const PlayerPtr& player) {
    if (!PlayerLeaveHandler.Empty()) PlayerLeaveHandler.Raise(this, PlayerEventArgs{player});
}

void BaseGameManager::OnPlayerKicked(const PlayerEventArgs& e) {
    if (!PlayerKickedHandler.Empty()) PlayerKickedHandler.Raise(this, e);
}

void BaseGameManager::OnPlayerJoin(const PlayerPtr& player) {
    if (!PlayerJoinHandler.Empty()) PlayerJoinHandler.Raise(this, PlayerEventArgs{player});
}

void BaseGameManager::OnPlayerReset(const PlayerEventArgs& e) {
    if (!PlayerResetHandler.Empty()) PlayerResetHandler.Raise(this, e);
}

void BaseGameManager::OnPlayerDeactive() {
    if (!PlayerDeactiveHandler.Empty()) PlayerDeactiveHandler.Raise(this);
}

void BaseGameManager::OnGameInit() {
    if (!GameInitHandler.Empty()) GameInitHandler.Raise(this);
}

void BaseGameManager::OnGetBack(const GetBackMessage& message) {
    if (!GetBackHandler.Empty()) GetBackHandler.Raise(this, GetBackEventArgs{message});
}

// Raised straight from the PlayerInactive command and not virtual, so a subclass cannot change it
// by overriding.
void BaseGameManager::OnPlayerInactive() {
    if (!PlayerInactiveHandler.Empty()) PlayerInactiveHandler.Raise(this);
}

void BaseGameManager::OnReplayOffline() {
    if (!ReplayOfflineHandler.Empty()) ReplayOfflineHandler.Raise(this);
}

} // namespace Com::Ombrix::Smartfox::Game::Common
