/*
 * Holds the numbers that identify game commands and builds the text form that some of them need.
 * Text joins the prefix, the separator and a number, and the string constants pass their number
 * through it, so number and text cannot drift apart. The nested namespace adds the numbers of
 * Quintrel's steps and uses the same builder for its own text.
 */
#pragma once

#include <string>

namespace Com::Ombrix::ServerOffline {

// The game protocol's command numbers; a command text is "g" + "." + number.
class GameCommand {
public:
    static constexpr const char* SEPARATOR = ".";
    static constexpr int REJOIN = 0;
    static constexpr int TAKE_ACTION = 1;
    static constexpr int COMMAND_BATCH = 5;
    static constexpr int GAME_START = 6;
    static constexpr int ROUND_START = 7;
    static constexpr int ROUND_END = 8;
    static constexpr int GAME_END = 9;
    static constexpr int PLAYER_ACTIVE = 11;
    static constexpr int PLAYER_ACTION = 12;
    static constexpr int PLAYER_INACTIVE_1 = 13;
    static constexpr int PLAYER_INACTIVE_2 = 14;
    static constexpr int PLAYER_INACTIVE_3 = 15;
    static constexpr int PLAYER_INACTIVE_4 = 24;
    static constexpr int TAKE_ACTION_FAILED = 25;

    // The number is written in decimal without padding, so 24 gives "g.24".
    static std::string Text(int command) { return std::string("g") + SEPARATOR + std::to_string(command); }

    // These strings are built during static initialisation, while the numbers above are
    // compile-time constants.
    static inline const std::string COMMAND_REJOIN = Text(REJOIN);
    static inline const std::string COMMAND_TAKE_ACTION = Text(TAKE_ACTION);
    static inline const std::string COMMAND_COMMAND_BATCH = Text(COMMAND_BATCH);
    static inline const std::string COMMAND_GAME_END = Text(GAME_END);
    static inline const std::string COMMAND_PLAYER_INACTIVE_4 = Text(PLAYER_INACTIVE_4);
    static inline const std::string COMMAND_TAKE_ACTION_FAILED = Text(TAKE_ACTION_FAILED);
};

namespace Quintrel {

// Quintrel's own steps of a batch.
class QuintrelGameCommand {
public:
    static constexpr int TRUMP_SHOW = 108;
    static constexpr int TRUMP_SELECTION = 109;
    static constexpr int TRUMP_TAKEN = 110;
    static constexpr int TRICK_END = 117;
    // Round end and game end repeat the numbers in GameCommand, so both classes give "g.9" for the
    // end of a game; keep them equal.
    static constexpr int ROUND_END = 8;
    static constexpr int GAME_END = 9;
    static constexpr int BIDDING_START = 120;
    static constexpr int BIDDING_ACTIVE = 121;
    static constexpr int BIDDING_ACTION = 122;
    static constexpr int BIDDING_END = 123;
    static constexpr int DEAL_CARD = 124;

    static inline const std::string COMMAND_GAME_END = GameCommand::Text(GAME_END);
};

} // namespace Quintrel
} // namespace Com::Ombrix::ServerOffline
