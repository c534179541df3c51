/*
 * Reads a card picture's name strictly from left to right, after upper-casing and trimming it, and
 * gives nothing as soon as a piece does not fit.
 */
#include "platform/render/CardFace.h"

#include <cctype>

namespace Engine::Render {

// A suit other than H, D or C, including the 0 of a back, falls through to the spade.
char32_t CardFace::SuitSymbol() const {
    switch (suit) {
    case 'H': return U'\u2665';
    case 'D': return U'\u2666';
    case 'C': return U'\u2663';
    default: return U'\u2660';
    }
}

std::optional<CardFace> CardFace::Parse(std::string_view spriteName) {
    std::string name;
    for (char c : spriteName) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* prefix : {"SD_", "HD_"})
        for (std::size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, 3);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();

    // A back returns at once with rank and suit unset, so back must be tested before either is
    // used.
    CardFace face;
    if (name.rfind("CARDHIDE", 0) == 0) {
        face.back = true;
        face.specialBack = name.find("SPECIAL") != std::string::npos;
        return face;
    }
    // "10" is tried before single characters: read as a lone "1", "10H" would leave "0" as its
    // suit and be refused.
    std::size_t i = 0;
    if (name.rfind("10", 0) == 0) {
        face.rank = "10";
        i = 2;
    } else if (!name.empty()) {
        const char r = name[0];
        i = 1;
        if (r == '1' || r == 'T') face.rank = "10";
        else if (r >= '2' && r <= '9') face.rank = std::string(1, r);
        else if (r == 'J' || r == 'Q' || r == 'K' || r == 'A') face.rank = std::string(1, r);
        else if (r == '0') face.joker = true;
        else return std::nullopt;
    } else {
        return std::nullopt;
    }
    // A joker needs a suit letter too: "0H" passes, "0" alone does not.
    if (i >= name.size()) return std::nullopt;
    const char s = name[i++];
    if (s != 'H' && s != 'D' && s != 'C' && s != 'S') return std::nullopt;
    face.suit = s;
    // Only a lone "F" may follow the suit, so "JHF" gives rank "V" and "JHX" gives nothing.
    if (i < name.size()) {
        if (name.substr(i) != "F") return std::nullopt;
        if (face.rank == "J") face.rank = "V";
        else if (face.rank == "Q") face.rank = "D";
        else if (face.rank == "K") face.rank = "R";
    }
    return face;
}

} // namespace Engine::Render
