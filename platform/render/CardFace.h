#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Render {

// What a card picture's name says: a face (rank and suit) or a face-down back. Names are read
// leniently: "SD_"/"HD_" pieces are dropped, letters may be either case, ten may be "1", "10" or
// "T", "0" is a joker, and a trailing "F" asks for the French face letters.
struct CardFace {
    bool back = false;
    bool specialBack = false;
    std::string rank;   // as printed: "2".."10", "J", "Q", "K", "A" (French "V", "D", "R"), "" for a joker
    char suit = 0;      // 'H', 'D', 'C' or 'S'
    bool joker = false;

    bool Red() const { return suit == 'H' || suit == 'D'; }
    // The suit's symbol as UTF-32.
    char32_t SuitSymbol() const;

    static std::optional<CardFace> Parse(std::string_view spriteName);
};

} // namespace Engine::Render
