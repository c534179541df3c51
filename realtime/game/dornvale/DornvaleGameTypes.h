#pragma once

namespace Com::Ombrix::Smartfox::Game::Dornvale {

// Sent as a byte.
enum class DornvalePlayCardAction { Pass = 0, Play = 1, Move = 2 };

enum class DornvalePlayerRewardTitle {
    UNSET = -1,
    DORNVALE = 0,
    VICE_DORNVALE = 1,
    SECRETARY = 2,
    VICE_ASSHOLE = 3,
    ASSHOLE = 4,
};

// Tricks are played (NORMAL) or the ranks exchange cards (SWAP).
enum class CARD_PHASE { NORMAL = 1, SWAP = 2 };

// The command numbers of the prefix "g" that only this game has.
enum class DORNVALE_GAME_COMMAND {
    DEAL_CARD = 100,
    MOVE_CARD_ACTIVE = 101,
    MOVE_CARD_ACTION = 102,
    PLAY_CARD_ACTIVE = 103,
    PLAY_CARD_ACTION = 104,
    TRICK_END = 105,
    REVOLUTION = 106,
};

} // namespace Com::Ombrix::Smartfox::Game::Dornvale
