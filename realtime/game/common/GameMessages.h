#pragma once

#include "platform/realtime/ParamObject.h"
#include "realtime/game/common/BasePlayerInfo.h"
#include "realtime/table/TableMessages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records of the card-game commands every card game shares, and the arguments of the base
// module's events. Each record reads its keys from the command's parameter object; a required key
// that is missing or of another type throws Base::RecordError.

namespace Com::Ombrix::Smartfox::Game::Common {

// Game end (10).
class GameEndMessage {
public:
    explicit GameEndMessage(const Platform::Realtime::ParamObject& param);
    virtual ~GameEndMessage() = default;

    // "a": null outside arenas.
    Platform::Realtime::ParamObjectPtr ArenaData;
    // "d": null when the server sent no game data.
    Platform::Realtime::ParamObjectPtr GameData;
    // "m" "w": player ids of the winners.
    std::vector<std::int32_t> Winners;
    // "m" "p": nothing when absent.
    std::optional<std::vector<Table::PlayerMessage>> PlayersInfo;
};

} // namespace Com::Ombrix::Smartfox::Game::Common

namespace Com::Ombrix::Smartfox::Game {

// Deal (100).
struct DealCardMessage {
    explicit DealCardMessage(const Platform::Realtime::ParamObject& param);
    // The player's hand.
    std::vector<std::string> Cards;
    // The player id who starts the round.
    std::int8_t StartPosition;
};

// Cards given back to the hand; every key is read only when present.
struct GetBackMessage {
    explicit GetBackMessage(const Platform::Realtime::ParamObject& param);
    int ActionType = 0;
    std::vector<std::string> Cards;
};

struct PlayerActiveMessage {
    explicit PlayerActiveMessage(const Platform::Realtime::ParamObject& param);
    std::int8_t PlayerId;
    // Empty when absent.
    std::vector<std::string> PlayableCards;
};

struct PlayerActionMessage {
    explicit PlayerActionMessage(const Platform::Realtime::ParamObject&) {}
};

struct PlayerInactiveMessage {
    PlayerInactiveMessage(int repeat, int player) : Repeat(repeat), Player(player) {}
    int Repeat;
    int Player;
};

struct PlayerEventArgs {
    std::shared_ptr<BasePlayerInfo> Player;
};

struct DealCardEventArgs {
    DealCardMessage Message;
    // Dealt while a rejoin is replayed.
    bool IsReconnect = false;
};

struct GameEndEventArgs {
    // The game's own record when the game reads more of the message.
    std::shared_ptr<const Common::GameEndMessage> Message;
};

struct GetBackEventArgs {
    GetBackMessage Message;
};

struct PlayerActiveEventArgs {
    PlayerActiveMessage Message;
};

} // namespace Com::Ombrix::Smartfox::Game
