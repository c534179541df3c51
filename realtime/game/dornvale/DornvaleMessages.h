#pragma once

#include "platform/realtime/ParamObject.h"
#include "realtime/game/common/GameMessages.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"
#include "realtime/game/dornvale/DornvalePlayerInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records of this game's commands and the arguments of its events. Each record reads its keys
// from the command's parameter object; a required key that is missing or of another type throws
// Base::RecordError. Byte keys are read as 0 to 255.

namespace Com::Ombrix::Smartfox::Game {

// Get back (25): cards returned to the player's hand.
struct DornvaleGetBackMessage {
    explicit DornvaleGetBackMessage(const Platform::Realtime::ParamObject& param);
    Dornvale::DornvalePlayCardAction ActionType;
    std::vector<std::string> Cards;
};

} // namespace Com::Ombrix::Smartfox::Game

namespace Com::Ombrix::Smartfox::Game::Dornvale {

// Game end (10); the keys of "d" and "a" are read only when those objects came.
class DornvaleGameEndMessage : public Common::GameEndMessage {
public:
    explicit DornvaleGameEndMessage(const Platform::Realtime::ParamObject& param);

    // From "d": chips won or lost, points per player, rank points before and after.
    int CreditsChange = 0;
    std::vector<std::int32_t> Points;
    int OldRank = 0;
    int NewRank = 0;
    // From "a".
    int ArenaId = 0;
    int Streak = 0;
};

// Round start (7).
struct DornvaleRoundStartMessage {
    explicit DornvaleRoundStartMessage(const Platform::Realtime::ParamObject& param);
    int Round;
};

// Round end (8); the lists are indexed by player id.
struct DornvaleRoundEndMessage {
    explicit DornvaleRoundEndMessage(const Platform::Realtime::ParamObject& param);
    std::vector<std::int32_t> RoundPoints;
    std::vector<std::int32_t> GamePoints;
    // Empty when absent.
    std::vector<DornvalePlayerRewardTitle> PlayerTitleRewards;
};

// The exchange opens (101).
struct DornvaleSwapCardActiveMessage {
    explicit DornvaleSwapCardActiveMessage(const Platform::Realtime::ParamObject& param);
    // Player ids that must give.
    std::vector<std::int32_t> PlayerIds;
    // Cards the player may give.
    std::vector<std::string> PlayableCards;
    int NumCardSwap;
    int ReceiveCardPlayerId;
};

// An exchange action (102), or the player's own exchange made by the module.
struct DornvaleSwapCardMessage {
    explicit DornvaleSwapCardMessage(const Platform::Realtime::ParamObject& param);
    DornvaleSwapCardMessage(std::vector<std::string> cards, int toPlayerId, int fromPlayerId = -1);

    std::vector<std::string> Cards;
    // -1 when absent.
    int ToPlayerId;
    int FromPlayerId;
};

// A turn starts (103).
struct DornvalePlayerActiveMessage {
    explicit DornvalePlayerActiveMessage(const Platform::Realtime::ParamObject& param);
    int PlayerId;
    // Playable cards; empty when absent.
    std::vector<std::string> Cards;
    // The highest-card warning.
    bool HasNotice;
    // Empty when absent.
    std::vector<DornvalePlayCardAction> PlayableAction;
};

// A player acted (104).
struct DornvalePlayerActionMessage {
    explicit DornvalePlayerActionMessage(const Platform::Realtime::ParamObject& param);
    int PlayerId;
    // Never null.
    CardList Cards;
    bool HasEqualizing;
    DornvalePlayCardAction PlayedAction;
    // UNSET when absent.
    DornvalePlayerRewardTitle PlayerTitleReward;
    // False when absent.
    bool FirstPlayerEnd;
};

// Trick end (105).
struct DornvaleTrickEndMessage {
    explicit DornvaleTrickEndMessage(const Platform::Realtime::ParamObject& param);
    // The trick winner.
    int PlayerId;
    // Empty when absent.
    std::vector<DornvalePlayerRewardTitle> PlayerTitleRewards;
};

// Revolution (106); the name is the one the table screens use.
struct DornvaleRevolutiontMessage {
    explicit DornvaleRevolutiontMessage(const Platform::Realtime::ParamObject& param);
    int RevolutionPlayerId;
    bool HasRevolution;
};

struct DornvaleGameEndArgs {
    // The same record the base game-end event carries.
    std::shared_ptr<const DornvaleGameEndMessage> Message;
};

struct DornvaleRoundEndArgs {
    DornvaleRoundEndMessage Message;
};

struct DornvaleRoundStart {
    DornvaleRoundStartMessage Message;
};

struct DornvaleTrickEndEventArgs {
    DornvaleTrickEndMessage Message;
};

struct DornvaleRevolutionEventArgs {
    DornvaleRevolutiontMessage Message;
};

struct DornvaleGetBackEventArgs {
    DornvaleGetBackMessage Message;
};

struct DornvalePlayerActiveEventArgs {
    DornvalePlayerActiveMessage Message;
};

struct DornvalePlayerActionEventArgs {
    DornvalePlayerActionMessage Message;
};

struct DornvalePlayCardEventArgs {
    DornvalePlayCardEventArgs(std::vector<std::string> cards, int playerId, bool firstPlayerEnd = false)
        : PlayerId(playerId), Cards(std::move(cards)), FirstPlayerEnd(firstPlayerEnd) {}
    int PlayerId;
    std::vector<std::string> Cards;
    // The play empties the first hand of the round.
    bool FirstPlayerEnd;
};

struct DornvaleSwapCardEventArgs {
    DornvaleSwapCardMessage SwapMessage;
    // The player's own exchange, just sent.
    bool SelfSwap = false;
};

struct DornvaleSwapCardActiveEventArgs {
    DornvaleSwapCardActiveMessage Message;
    // The exchange action received before the exchange opened, if any.
    std::optional<DornvaleSwapCardMessage> LastSwapActionMessage;
};

} // namespace Com::Ombrix::Smartfox::Game::Dornvale
