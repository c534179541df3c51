/*
 * Keeps the player's state at a table in step with the server's commands. OnExtensionResponse
 * picks the handler, which stores the new values and raises the events; a join also runs the
 * subclass's OnHandleJoinTable. Every status change passes through SetStatus. Requests such as
 * Leave and Replay change nothing here themselves: the state moves when the server's command comes
 * in. Initialize has to run before a bot countdown can tick, because it creates the timer.
 */
#include "realtime/table/TableManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/port/PopupPort.h"
#include "platform/realtime/ParamRead.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/game/GameRecords.h"
#include "webservice/statistics/StatisticsManager.h"

namespace Com::Ombrix::Smartfox::Table {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

namespace {
// The countdown is held in seconds and each tick takes off one, so another period would change the
// real waiting time.
constexpr std::int64_t BotTimerPeriodMs = 1000;

// Null while the realtime manager or the game module is absent; each caller then skips the game's
// part and still updates the table.
std::shared_ptr<Game::Common::BaseGameManager> GameModule() {
    const auto& sfManager = Core::GlobalManager::sfManager();
    return sfManager ? sfManager->GetModule<Game::Common::BaseGameManager>() : nullptr;
}
} // namespace

void TableManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    OnExtensionResponse(sfsCommand.Command(), *sfsParams.Params());
}

void TableManager::Initialize() {
    _enableAddBotTimer = std::make_unique<Helper::TimerManagerX::TimerX>(BotTimerPeriodMs, 0, [this] { OnBotTimerUpdate(); });
}

// Leaves as an ordinary leave would, so the status and leave events are raised here too and their
// listeners must still be able to run.
void TableManager::Dispose() {
    HandleLeaveTable(false);
    IsReplayGame = false;
}

// Depends on Type, which the subclass fills in during the join.
bool TableManager::IsSpecialTable() const { return Type == WebService::Game::GameBetType::Premium; }

// The game module enters offline mode before the join event, so listeners find it already
// switched. The table status is not set here.
void TableManager::JoinOfflineMode() {
    HasJoinedArena = false;
    if (const auto game = GameModule()) game->HandlerEnterOfflineMode();
    TableJoinHandler.Raise(this);
}

void TableManager::LeaveOfflineMode() {
    if (const auto game = GameModule()) game->HandlerLeaveOfflineMode();
    SetStatus(TableStatus::OutGame);
    TableLeaveHandler.Raise(this, LeaveTableArgs{true});
}

void TableManager::OnExtensionResponse(int cmd, const ParamObject& param) {
    switch (static_cast<TableCommand>(cmd)) {
        case TableCommand::JoinTable: HandleJoinTable(param); break;
        case TableCommand::LeaveTable: {
            const TableLeaveMessage message(param);
            // Set before the leave event so that its listeners can read the flag. The game data is
            // reset only after they have run.
            IsReplayGame = message.IsReplay;
            HandleLeaveTable(message.IsReplay);
            if (const auto game = GameModule()) game->ResetData();
            break;
        }
        case TableCommand::ErrorNoMoney:
            if (auto* popups = Core::PopupPort::Instance()) popups->ShowPopup(View::PopupName::NoMoney);
            break;
        // The server's Reconnect is a prompt; the answer is a Rejoin request, and the table state
        // stays as it is until the server replies.
        case TableCommand::Reconnect:
            Helper::AnalyticsHelper::Instance().TrackTableRejoinAuto();
            ReconnectTable();
            break;
        // The game ended without the player. Statistics are refreshed when that module exists, and
        // the leave is reported as no replay.
        case TableCommand::End:
            Helper::AnalyticsHelper::Instance().TrackTableDisconnectResult();
            if (const auto& ws = Core::GlobalManager::wsManager())
                if (const auto statistics = ws->GetModule<WebService::Statistics::StatisticsManager>()) statistics->UpdateStats();
            HandleLeaveTable(false);
            break;
        case TableCommand::ChangeCreator:
            // The countdown is read first because the event carries it: with "bt" 10 the listeners
            // get 10, without the key they get -1.
            CheckAddBot(param);
            ChangeCreatorHandler.Raise(this, ChangeCreatorArgs{_enableAddBotTimeLeft});
            break;
        case TableCommand::UpdateTableInfo: {
            // The pot and winner credits are stored before the event, so a listener may read them
            // from the module or from the arguments.
            UpdateInfoEventArgs args{UpdateInfoMessage(param)};
            CreditForWinner = args.Message.CreditsForWinner;
            CurrentPot = args.Message.Jackpot;
            UpdateTableInfoHandler.Raise(this, args);
            break;
        }
        case TableCommand::SameIP:
            if (auto* popups = Core::PopupPort::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_TABLE_SAME_IP");
            JoinSameIPTableHandler.Raise(this);
            break;
        case TableCommand::PlayerJoin: HandlePlayerJoin(param); break;
        case TableCommand::PlayerLeave: {
            const PlayerLeaveMessage message(param);
            if (const auto game = GameModule()) game->HandlePlayerLeave(message);
            LeaveGameHandler.Raise(this);
            break;
        }
        default: break;
    }
}

// The hook runs before the status changes, so BetId and Type already belong to the new table when
// status listeners run. TableJoinHandler comes last, when the arena and visibility flags are set
// as well.
void TableManager::HandleJoinTable(const ParamObject& param) {
    // Both records are read before anything changes, so an unreadable join changes nothing.
    const JoinMessage message(param);
    Helper::AnalyticsHelper::Instance().TrackTableJoin();
    CheckAddBot(param);
    OnHandleJoinTable(param);
    SetStatus(TableStatus::NotPlaying);
    IsPublic = message.IsPublic;
    HasJoinedArena = message.HasJoinedArena;
    IsArena = message.IsArena;
    SurpriseCategoryId = message.SurpriseCategoryId;
    TableJoinHandler.Raise(this);
}

// One command serves two cases, told apart by the presence of "n". Another player's seat goes to
// the game module; the player's own seat starts the game module afresh.
void TableManager::HandlePlayerJoin(const ParamObject& param) {
    const PlayerMessage message(param);
    const auto game = GameModule();
    if (param.ContainsKey("n")) {
        if (game) game->HandlePlayerJoin(message);
        return;
    }
    // Without a name the message announces the player's own seat.
    if (game) {
        game->IsPlayedGame = false;
        game->Reset(message.PlayerId);
    }
    // While a game is running the own seat is still reset above, but the event is held back.
    if (_status != TableStatus::Playing) SelfJoinTable.Raise(this);
}

// The pot is cleared after the event, so leave listeners can still read its last value, while the
// status they see is already OutGame.
void TableManager::HandleLeaveTable(bool isReplay) {
    SetStatus(TableStatus::OutGame);
    TableLeaveHandler.Raise(this, LeaveTableArgs{isReplay});
    CurrentPot = 0;
}

void TableManager::SetStatus(TableStatus status) {
    _status = status;
    ChangeStatusTableHandler.Raise(this);
}

void TableManager::StartTable() { SetStatus(TableStatus::Playing); }

// The end of a game can follow a leave; without this check it would put the player back at a
// table.
void TableManager::EndTable() {
    if (_status != TableStatus::OutGame) SetStatus(TableStatus::NotPlaying);
}

void TableManager::Leave() {
    SendRequest(PREFIX, static_cast<int>(TableCommand::LeaveTable));
}

void TableManager::Replay() { SendRequest(PREFIX, static_cast<int>(TableCommand::Replay)); }

// Only a running game blocks this. With the player at no table it asks for the bet of the last
// join, or id 0 before the first one.
void TableManager::PlayNowIngame() {
    if (_status == TableStatus::Playing) return;
    auto param = ParamObject::NewInstance();
    param->PutInt("bi", BetId);
    SendRequest(PREFIX, static_cast<int>(TableCommand::PlayNow), std::move(param));
}

// Needs a table with no game running; in the other two states the call does nothing.
void TableManager::PlayWithBot() {
    if (_status == TableStatus::NotPlaying) SendRequest(PREFIX, static_cast<int>(TableCommand::PlayWithNpc));
}

void TableManager::ReconnectTable() { SendRequest(PREFIX, static_cast<int>(TableCommand::Rejoin)); }

// Restarts the countdown from the seconds in "bt", or marks it as not given with -1. Before
// Initialize the number is kept but nothing counts it down.
void TableManager::CheckAddBot(const ParamObject& param) {
    if (!HasKey(param, "bt", ParamType::Int)) {
        _enableAddBotTimeLeft = -1;
        return;
    }
    _enableAddBotTimeLeft = param.GetInt("bt");
    if (!_enableAddBotTimer) return;
    _enableAddBotTimer->ResetTimer();
    _enableAddBotTimer->StartTimer();
}

// With "bt" 3 the ticks leave 2, 1 and 0, and the third one enables the bot. A start value of 0
// enables it on the first tick.
void TableManager::OnBotTimerUpdate() {
    if (_enableAddBotTimeLeft <= 0) return EnableBot();
    if (--_enableAddBotTimeLeft == 0) EnableBot();
}

void TableManager::EnableBot() {
    // Stopped before the event; otherwise the next tick would find 0 and raise it again.
    _enableAddBotTimer->StopTimer();
    BotEnabledHandler.Raise(this);
}

} // namespace Com::Ombrix::Smartfox::Table
