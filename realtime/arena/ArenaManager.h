#pragma once

#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"
#include "realtime/arena/ArenaMessages.h"
#include "realtime/module/SfsRequestableModule.h"

#include <cstdint>
#include <string>

namespace Com::Ombrix::Smartfox::Arena {

// The command numbers of the prefix "ar".
enum class ArenaCommand : std::int32_t {
    FindMatch = 1,
    NotAvailable = 2,
    PlayerStreakMax = 3,
    StartFindMatch = 4,
    MatchAccepted = 5,
    StopFindMatch = 6,
    ArenaMatchReady = 7,
    CannotStart = 9,
    AlreadyInArena = 10,
    Eliminated = 12,
    UpdateJackot = 13,
    Warning = 14,
    ArenaPublished = 15,
    ArenaStarted = 17,
    ArenaClosed = 18,
    ArenaEnded = 19,
    ArenaUnpublished = 20,
    ArenaForceDisabled = 21,
    ArenaUnmatchVersion = 22,
    ArenaStatus = 23,
    ArenaJackpot = 24,
};

// The game server's side of the arena: the match search with its accept and cancel, the warning,
// elimination and jackpot notices, and the arenas' publication changes, which the REST arena module
// loads or drops. While a search runs, its seconds are counted on a game-time timer.
class ArenaManager final : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "ar";

    // Each raised with the module as sender.
    Base::Event<> StartFindingMatchHandler;
    Base::Event<> StopFindingMatchHandler;
    Base::Event<CannotStartGameArgs> CannotStartMatchHandler;
    Base::Event<MatchReadyArgs> ArenaMatchReadyHandler;
    Base::Event<MatchAcceptedArgs> ReplyHandler;
    Base::Event<> ArenaStatusChangedHandler;
    Base::Event<ArenaWarningArgs> WarningHandler;
    Base::Event<> ArenaNotAvailableHandler;
    Base::Event<> PlayerStreakMaxHandler;
    Base::Event<> FindMatchTimeOutHandler;
    Base::Event<> FindMatchCancelledHandler;
    Base::Event<StatusCheckArgs> StatusCheckHandler;
    // Once a second of game time while a search runs.
    Base::Event<ArenaFindMatchTimerUpdateArgs> FindingMatchUpdateTimeHandler;
    Base::Event<ArenaEliminatedArgs> EliminatedHandler;
    Base::Event<> UpdateArenaJackpot;
    Base::Event<ArenaJackpotArgs> ArenaJackpotHandler;

    ArenaManager();

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override { SetIsFindingMatch(false); }
    void Dispose() override { SetIsFindingMatch(false); }

    void OnExtensionResponse(int cmd, const Platform::Realtime::ParamObject& param);

    bool IsFindingMatch() const { return _isFindingMatch; }
    // True starts the count (a count already running goes on); false stops it at 0.
    void SetIsFindingMatch(bool value);
    // Whole seconds searched so far.
    int FindMatchTime() const { return _findingMatchTimer.CurrentRepeat(); }

    // Each false when nothing was sent: the connection is down.
    bool FindMatch(int arenaId);
    bool ReplyForFindingMatch(bool accept, int groupId);
    bool CancelFindMatch();

    // The player sits down at the arena table: the search is over.
    void EnterArenaTable() { SetIsFindingMatch(false); }

private:
    void OnCountTime(Helper::TimerManager::Timer& timer);

    Helper::TimerManager::Timer _findingMatchTimer;
    bool _isFindingMatch = false;
};

} // namespace Com::Ombrix::Smartfox::Arena
