#pragma once

namespace Com::Ombrix::Smartfox::Game {

// The command numbers of the prefix "g" that every card game shares.
enum class GameCommand {
    Rejoin = 0,
    TakeAction = 1,
    CommandBatch = 5,
    GameStart = 6,
    RoundStart = 7,
    RoundEnd = 8,
    GameEnd = 10,
    PlayerActive = 11,
    PlayerAction = 12,
    PlayerInactive = 24,
    GetBack = 25,
};

// Suit letters of card names, and the contract letters of trump games.
struct CardSuit {
    static constexpr const char* Club = "C";
    static constexpr const char* Diamond = "D";
    static constexpr const char* Heart = "H";
    static constexpr const char* Spade = "S";
    static constexpr const char* TA = "A";
    static constexpr const char* SA = "N";
    static constexpr const char* Trump = "T";
    static constexpr const char* Roi = "R";
};

} // namespace Com::Ombrix::Smartfox::Game
