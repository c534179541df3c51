/*
 * Turns the parameters of each game-setting command into a typed record. Every key here is
 * required, so a constructor either fills all its fields or throws and leaves no object behind.
 */
#include "realtime/setting/GameSettingMessages.h"

#include "platform/realtime/ParamRead.h"

#include <string>

namespace Com::Ombrix::Smartfox::Setting {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

VariantRemoveMessage::VariantRemoveMessage(const ParamObject& param) : VariantId(RequiredByte(param, "v")) {}

BetRemoveMessage::BetRemoveMessage(const ParamObject& param) : BetId(RequiredInt(param, "bi")) {}

BetUpdateMessage::BetUpdateMessage(const ParamObject& param)
    : BetId(RequiredInt(param, "bi")),
      LockType(RequiredInt(param, "blt")),
      FromTime(RequiredLong(param, "bft")),
      ToTime(RequiredLong(param, "btt")),
      Playable(RequiredBool(param, "bp")) {}

// The first five keys are those of BetUpdateMessage; an added bet also needs its variant, cost and
// type, because there is no earlier bet to take them from.
AddBetMessage::AddBetMessage(const ParamObject& param)
    : BetId(RequiredInt(param, "bi")),
      LockType(RequiredInt(param, "blt")),
      FromTime(RequiredLong(param, "bft")),
      ToTime(RequiredLong(param, "btt")),
      Playable(RequiredBool(param, "bp")),
      VariantId(RequiredByte(param, "v")),
      Cost(RequiredInt(param, "bc")),
      Type(RequiredInt(param, "bt")) {}

DornvaleAddBetMessage::DornvaleAddBetMessage(const ParamObject& param)
    : AddBetMessage(param), MaxRound(RequiredInt(param, "bmr")) {
    // The base constructor has finished by now, so its fields can be copied here. Short wire keys
    // become the catalogue's names: "bc" with 500 is stored as "cost": 500, and "bp" becomes
    // "canPlay".
    Data = {
        {"id", BetId},         {"variantId", VariantId}, {"cost", Cost},       {"type", Type},
        {"lockType", LockType}, {"fromTime", FromTime},  {"toTime", ToTime},   {"canPlay", Playable},
        {"maxRound", MaxRound},
    };
}

} // namespace Com::Ombrix::Smartfox::Setting
