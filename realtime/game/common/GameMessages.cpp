/*
 * Builds the shared card-game records from a command's parameter object; required keys are read
 * with throwing calls, while optional ones fall back to null, 0 or an empty list.
 */
#include "realtime/game/common/GameMessages.h"

#include "platform/realtime/ParamRead.h"

namespace Com::Ombrix::Smartfox::Game {

using Platform::Realtime::ParamObject;

namespace Common {

GameEndMessage::GameEndMessage(const ParamObject& param)
    : ArenaData(OptionalObject(param, "a")), GameData(OptionalObject(param, "d")) {
    const auto match = RequiredObject(param, "m");
    Winners = RequiredIntArray(*match, "w");
    if (!match->ContainsKey("p")) return;
    // Done before the loop, so an empty "p" gives an empty list, not the nothing of a missing one.
    PlayersInfo.emplace();
    for (const auto& player : RequiredObjectArray(*match, "p")) PlayersInfo->emplace_back(*player);
}

} // namespace Common

// The cast brings the sign back: 255 becomes -1.
DealCardMessage::DealCardMessage(const ParamObject& param)
    : Cards(RequiredTextArray(param, "c")), StartPosition(static_cast<std::int8_t>(RequiredByte(param, "p"))) {}

GetBackMessage::GetBackMessage(const ParamObject& param)
    : ActionType(OptionalInt(param, "a", 0)), Cards(OptionalTextArray(param, "l")) {}

PlayerActiveMessage::PlayerActiveMessage(const ParamObject& param)
    : PlayerId(static_cast<std::int8_t>(RequiredByte(param, "p"))), PlayableCards(OptionalTextArray(param, "c")) {}

} // namespace Com::Ombrix::Smartfox::Game
