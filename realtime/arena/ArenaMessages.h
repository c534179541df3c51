#pragma once

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"

namespace Com::Ombrix::Smartfox::Arena {

// The records of the arena notices; a required key that is missing or of another type throws
// Base::RecordError.

struct MatchAcceptedMessage {
    explicit MatchAcceptedMessage(const Platform::Realtime::ParamObject& param);
    // The prize of the next win.
    int PrizeNext;
    int Streak;
};

// The server found a match, to accept within the time-out.
struct MatchReadyMessage {
    explicit MatchReadyMessage(const Platform::Realtime::ParamObject& param);
    int GroupId;
    int ArenaId;
    // Seconds.
    int TimeOut;
};

struct CannotStartMessage {
    explicit CannotStartMessage(const Platform::Realtime::ParamObject& param);
    // The search goes on.
    bool IsContinue;
    bool IsTimeOut;
};

struct EliminatedMessage {
    explicit EliminatedMessage(const Platform::Realtime::ParamObject& param);
    int ArenaId;
    bool IsShowMessage;
};

struct WarningMessage {
    explicit WarningMessage(const Platform::Realtime::ParamObject& param);
    int MaxWarning;
    int CurrentWarning;
};

struct StatusCheckMessage {
    // "f" is optional: absent means no search runs.
    explicit StatusCheckMessage(const Platform::Realtime::ParamObject& param);
    bool IsFidingMatch;
};

struct ArenaJackpotMessage {
    explicit ArenaJackpotMessage(const Platform::Realtime::ParamObject& param);
    int ArenaId;
    int AccountId;
    int Jackpot;
};

struct MatchAcceptedArgs : Base::EventArgs {
    explicit MatchAcceptedArgs(MatchAcceptedMessage message) : Message(message) {}
    MatchAcceptedMessage Message;
};

struct MatchReadyArgs : Base::EventArgs {
    explicit MatchReadyArgs(MatchReadyMessage message) : Message(message) {}
    MatchReadyMessage Message;
};

struct ArenaWarningArgs : Base::EventArgs {
    explicit ArenaWarningArgs(WarningMessage message) : Message(message) {}
    WarningMessage Message;
};

struct StatusCheckArgs : Base::EventArgs {
    explicit StatusCheckArgs(StatusCheckMessage message) : Message(message) {}
    StatusCheckMessage Message;
};

struct ArenaEliminatedArgs : Base::EventArgs {
    explicit ArenaEliminatedArgs(EliminatedMessage message) : Message(message) {}
    EliminatedMessage Message;
};

struct ArenaJackpotArgs : Base::EventArgs {
    explicit ArenaJackpotArgs(ArenaJackpotMessage message) : Message(message) {}
    ArenaJackpotMessage Message;
};

struct CannotStartGameArgs : Base::EventArgs {
    explicit CannotStartGameArgs(bool isContinue) : IsContinue(isContinue) {}
    bool IsContinue;
};

struct ArenaFindMatchTimerUpdateArgs : Base::EventArgs {
    explicit ArenaFindMatchTimerUpdateArgs(int time) : Time(time) {}
    // Whole seconds searched so far.
    int Time;
};

} // namespace Com::Ombrix::Smartfox::Arena
