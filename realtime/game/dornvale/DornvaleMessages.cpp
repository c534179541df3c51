/*
 * Turns the parameter objects of the game's commands into typed records. The keys are read during
 * construction, so a failed read leaves no half-filled record behind. Optional keys fall back to a
 * value that marks absence or a default: an empty list, -1 or false. Numbers become enums by a
 * plain cast that keeps their value.
 */
#include "realtime/game/dornvale/DornvaleMessages.h"

#include "platform/realtime/ParamRead.h"

namespace Com::Ombrix::Smartfox::Game {

using Platform::Realtime::ParamObject;

namespace {

// Keeps length and order, so a list indexed by player id stays so: {4, 0} becomes {ASSHOLE,
// DORNVALE}.
template <class Enum>
std::vector<Enum> EnumList(const std::vector<std::int32_t>& values) {
    std::vector<Enum> list;
    list.reserve(values.size());
    for (const auto value : values) list.push_back(static_cast<Enum>(value));
    return list;
}

} // namespace

DornvaleGetBackMessage::DornvaleGetBackMessage(const ParamObject& param)
    : ActionType(static_cast<Dornvale::DornvalePlayCardAction>(RequiredInt(param, "a"))),
      Cards(RequiredTextArray(param, "l")) {}

namespace Dornvale {

DornvaleGameEndMessage::DornvaleGameEndMessage(const ParamObject& param) : GameEndMessage(param) {
    // The base constructor has already run, so its optional objects can be tested. Once an object
    // is present, each key read from it is required; without it the fields keep their zeros.
    if (GameData) {
        CreditsChange = RequiredInt(*GameData, "c");
        Points = RequiredIntArray(*GameData, "p");
        OldRank = RequiredInt(*GameData, "or");
        NewRank = RequiredInt(*GameData, "nr");
    }
    if (ArenaData) {
        ArenaId = RequiredInt(*ArenaData, "i");
        Streak = RequiredInt(*ArenaData, "s");
    }
}

DornvaleRoundStartMessage::DornvaleRoundStartMessage(const ParamObject& param) : Round(RequiredInt(param, "r")) {}

DornvaleRoundEndMessage::DornvaleRoundEndMessage(const ParamObject& param)
    : RoundPoints(RequiredIntArray(param, "rp")),
      GamePoints(RequiredIntArray(param, "gp")),
      PlayerTitleRewards(EnumList<DornvalePlayerRewardTitle>(OptionalIntArray(param, "rr"))) {}

DornvaleSwapCardActiveMessage::DornvaleSwapCardActiveMessage(const ParamObject& param)
    : PlayerIds(RequiredIntArray(param, "p")),
      PlayableCards(RequiredTextArray(param, "c")),
      NumCardSwap(RequiredInt(param, "n")),
      ReceiveCardPlayerId(RequiredInt(param, "r")) {}

// Bytes read as 0 to 255, so the -1 fallback cannot be confused with an id that was sent.
DornvaleSwapCardMessage::DornvaleSwapCardMessage(const ParamObject& param)
    : Cards(RequiredTextArray(param, "m")),
      ToPlayerId(OptionalByte(param, "t", -1)),
      FromPlayerId(OptionalByte(param, "f", -1)) {}

DornvaleSwapCardMessage::DornvaleSwapCardMessage(std::vector<std::string> cards, int toPlayerId, int fromPlayerId)
    : Cards(std::move(cards)), ToPlayerId(toPlayerId), FromPlayerId(fromPlayerId) {}

DornvalePlayerActiveMessage::DornvalePlayerActiveMessage(const ParamObject& param)
    : PlayerId(RequiredByte(param, "p")),
      Cards(OptionalTextArray(param, "c")),
      HasNotice(RequiredBool(param, "n")),
      PlayableAction(EnumList<DornvalePlayCardAction>(OptionalIntArray(param, "a"))) {}

// Each message allocates its own shared list. DornvalePlayerInfo keeps that pointer for a
// non-empty play and recognises a repeated record by it. The -1 fallback for "r" is the value of
// UNSET.
DornvalePlayerActionMessage::DornvalePlayerActionMessage(const ParamObject& param)
    : PlayerId(RequiredByte(param, "p")),
      Cards(std::make_shared<const std::vector<std::string>>(RequiredTextArray(param, "c"))),
      HasEqualizing(RequiredBool(param, "e")),
      PlayedAction(static_cast<DornvalePlayCardAction>(RequiredByte(param, "a"))),
      PlayerTitleReward(static_cast<DornvalePlayerRewardTitle>(OptionalByte(param, "r", -1))),
      FirstPlayerEnd(OptionalBool(param, "f", false)) {}

DornvaleTrickEndMessage::DornvaleTrickEndMessage(const ParamObject& param)
    : PlayerId(RequiredByte(param, "p")),
      PlayerTitleRewards(EnumList<DornvalePlayerRewardTitle>(OptionalIntArray(param, "r"))) {}

// The player id is an int here but a byte in the trick end; each reader must match the type sent.
DornvaleRevolutiontMessage::DornvaleRevolutiontMessage(const ParamObject& param)
    : RevolutionPlayerId(RequiredInt(param, "p")), HasRevolution(RequiredBool(param, "r")) {}

} // namespace Dornvale

} // namespace Com::Ombrix::Smartfox::Game
