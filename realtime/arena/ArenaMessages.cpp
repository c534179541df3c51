/*
 * Reads each arena notice's short keys into typed fields in the constructor, so a record that
 * exists is complete.
 */
#include "realtime/arena/ArenaMessages.h"

#include "platform/realtime/ParamRead.h"

#include <string>

namespace Com::Ombrix::Smartfox::Arena {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

MatchAcceptedMessage::MatchAcceptedMessage(const ParamObject& param)
    : PrizeNext(RequiredInt(param, "p")), Streak(RequiredInt(param, "s")) {}

MatchReadyMessage::MatchReadyMessage(const ParamObject& param)
    : GroupId(RequiredInt(param, "g")), ArenaId(RequiredInt(param, "a")), TimeOut(RequiredInt(param, "o")) {}

// Keys have meaning only within their notice: "o" is a flag here, but a number of seconds in
// MatchReadyMessage.
CannotStartMessage::CannotStartMessage(const ParamObject& param)
    : IsContinue(RequiredBool(param, "b")), IsTimeOut(RequiredBool(param, "o")) {}

EliminatedMessage::EliminatedMessage(const ParamObject& param)
    : ArenaId(RequiredInt(param, "a")), IsShowMessage(RequiredBool(param, "i")) {}

WarningMessage::WarningMessage(const ParamObject& param)
    : MaxWarning(RequiredInt(param, "m")), CurrentWarning(RequiredInt(param, "r")) {}

// The type is checked before the read, so an "f" of another type counts as false and does not
// throw, unlike the required keys above.
StatusCheckMessage::StatusCheckMessage(const ParamObject& param)
    : IsFidingMatch(HasKey(param, "f", ParamType::Bool) && param.GetBool("f")) {}

ArenaJackpotMessage::ArenaJackpotMessage(const ParamObject& param)
    : ArenaId(RequiredInt(param, "a")), AccountId(RequiredInt(param, "ac")), Jackpot(RequiredInt(param, "j")) {}

} // namespace Com::Ombrix::Smartfox::Arena
