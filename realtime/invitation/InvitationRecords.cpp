/*
 * Reads the invitation messages into plain records inside the initializer lists, so a record that
 * exists has been read completely.
 */
#include "realtime/invitation/InvitationRecords.h"

#include "platform/realtime/ParamRead.h"

#include <string>

namespace Com::Ombrix::Smartfox::Invitation {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

Invitation::Invitation(const ParamObject& param)
    : FromId(RequiredInt(param, "fr")),
      ToId(RequiredInt(param, "to")),
      IsSameTeam(RequiredBool(param, "s")),
      Variant(RequiredByte(param, "v")),
      Bet(RequiredInt(param, "b")) {}

// The type is tested before the value is read, so an "r" that is missing or not a bool gives false
// instead of an error.
InvitationResult::InvitationResult(const ParamObject& param)
    : FromId(RequiredInt(param, "fr")),
      ToId(RequiredInt(param, "to")),
      Result(HasKey(param, "r", ParamType::Bool) && param.GetBool("r")) {}

} // namespace Com::Ombrix::Smartfox::Invitation
