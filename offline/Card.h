#pragma once

#include <string>

namespace Com::Ombrix::ServerOffline::Quintrel {

enum class CardSuit { None = 0, Club = 1, Diamond = 2, Heart = 3, Spade = 4 };

enum class CardRank {
    None = 0, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8, Nine = 9,
    Ten = 10, Jack = 11, Queen = 12, King = 13, Ace = 14
};

// The contract of a Morvask round: a suit, all trumps or no trumps.
enum class BiddingMorvaskType { None = 0, ToutAtout = 1, SansAtout = 2 };

// One of the deck's 32 cards. Each exists once, in the deck, and is shared by pointer everywhere
// else, so cards compare by identity.
class Card {
public:
    Card() = default;
    Card(CardRank rank, CardSuit suit, int index);

    CardRank rank = CardRank::None;
    CardSuit suit = CardSuit::None;
    int index = 0;
    int value = 0;
    std::string name;

    std::string ValueRank() const;
    std::string ValueSuit() const;
    const std::string& getName() const { return name; }
};

class CardHelper {
public:
    // The order in which suits are tried everywhere.
    static constexpr CardSuit CardSuitArray[] = {CardSuit::Club, CardSuit::Diamond, CardSuit::Heart, CardSuit::Spade};
    static constexpr BiddingMorvaskType BiddingMorvaskTypeArray[] = {
        BiddingMorvaskType::None, BiddingMorvaskType::SansAtout, BiddingMorvaskType::ToutAtout};

    static std::string GetValueCardSuit(CardSuit suit);
    static std::string GetValueCardRank(CardRank rank);
    static std::string GetValueBiddingMorvaskType(BiddingMorvaskType type);

    // Club 0, Diamond 1, Heart 2, Spade 3 (None reads as 0); any index above 2 gives Spade.
    static int getIndexOfSuit(CardSuit suit);
    static CardSuit getSuitOfIndex(int index);
};

} // namespace Com::Ombrix::ServerOffline::Quintrel
