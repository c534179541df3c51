/*
 * Reads the table commands into records. Required keys throw when absent or of the wrong type,
 * while optional ones are tested first and fall back to a default, so a caller that holds a record
 * can use all its fields.
 */
#include "realtime/table/TableMessages.h"

#include "core/utils/NameUtils.h"
#include "platform/realtime/ParamRead.h"

namespace Com::Ombrix::Smartfox::Table {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

JoinMessage::JoinMessage(const ParamObject& param)
    : IsPublic(RequiredBool(param, "pb")),
      HasJoinedArena(RequiredBool(param, "aj")),
      IsArena(RequiredBool(param, "at")),
      SurpriseCategoryId(RequiredInt(param, "si")) {}

DornvaleJoinMessage::DornvaleJoinMessage(const ParamObject& param) : JoinMessage(param), BetId(RequiredInt(param, "bi")) {}

// A missing "r" counts as no replay.
TableLeaveMessage::TableLeaveMessage(const ParamObject& param)
    : IsReplay(HasKey(param, "r", ParamType::Bool) && param.GetBool("r")) {}

UpdateInfoMessage::UpdateInfoMessage(const ParamObject& param) : Jackpot(RequiredInt(param, "p")) {
    // The type is checked before the read. In this command "r" is an array, unlike the boolean "r"
    // of a leave.
    RequireKey(param, "r", ParamType::IntArray);
    CreditsForWinner = param.GetIntArray("r");
}

// AccountId is declared before Name and so is set when CheckName uses it; swapping the
// declarations would pass an unset id. Without "i" and "n", CheckName gets an empty name and -1.
PlayerMessage::PlayerMessage(const ParamObject& param)
    : AccountId(HasKey(param, "i", ParamType::Int) ? param.GetInt("i") : -1),
      NPCAvatar(HasKey(param, "na", ParamType::Int) ? param.GetInt("na") : 0),
      Name(Utils::NameUtils::CheckName(HasKey(param, "n", ParamType::UtfString) ? param.GetUtfString("n") : "",
                                       AccountId)),
      PlayerId(RequiredByte(param, "p")) {}

PlayerLeaveMessage::PlayerLeaveMessage(const ParamObject& param) : PlayerId(RequiredByte(param, "p")) {}

} // namespace Com::Ombrix::Smartfox::Table
