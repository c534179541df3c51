#pragma once

#include "offline/Card.h"
#include "offline/RandomSource.h"

#include <array>
#include <string_view>

namespace Com::Ombrix::ServerOffline::Quintrel {

using CardDeck = std::array<const Card*, 32>;

// The 32-card deck, its rank orders and point tables. One deck serves every offline game.
class CardManager {
public:
    static constexpr int NUMBER_OF_CARDS = 32;

    // Weakest first; the points of each rank stand at the same position.
    static constexpr std::array<CardRank, 8> NON_TRUMP_ORDER = {CardRank::Seven, CardRank::Eight, CardRank::Nine,
                                                               CardRank::Jack,  CardRank::Queen, CardRank::King,
                                                               CardRank::Ten,   CardRank::Ace};
    static constexpr std::array<CardRank, 8> TRUMP_ORDER = {CardRank::Seven, CardRank::Eight, CardRank::Queen,
                                                           CardRank::King,  CardRank::Ten,   CardRank::Ace,
                                                           CardRank::Nine,  CardRank::Jack};
    static constexpr std::array<int, 8> NON_TRUMP_POINT = {0, 0, 0, 2, 3, 4, 10, 11};
    static constexpr std::array<int, 8> SANSATOUT_POINT = {0, 0, 0, 2, 3, 4, 10, 19};
    static constexpr std::array<int, 8> TRUMP_POINT = {0, 0, 3, 4, 10, 11, 14, 20};
    static constexpr std::array<int, 8> TOUTATOUT_POINT = {0, 0, 1, 3, 5, 6, 9, 14};

    CardManager();
    CardManager(const CardManager&) = delete;
    CardManager& operator=(const CardManager&) = delete;

    // Spades, hearts, diamonds, clubs, each in NON_TRUMP_ORDER.
    const std::array<Card, NUMBER_OF_CARDS>& cards() const { return _cards; }

    // None unless str is exactly a card's two-letter name.
    const Card* getCard(std::string_view str) const;
    // None outside 0 to 31.
    const Card* getCard(int index) const;

    CardDeck getRandomCards(IRandomSource& random) const;
    // Swaps each position in turn with one drawn from the whole array.
    static void Shuffle(CardDeck& array, IRandomSource& random);

    // 1 when card1 beats card2, -1 when card2 beats card1, 0 when neither does.
    static int compare(const Card& card1, const Card& card2, CardSuit trumpSuit);
    static int getPoint(const Card& card, CardSuit trumpSuit, BiddingMorvaskType type);

    // Position of a rank in an order (0 weakest); -1 for a rank outside the deck.
    static int PositionIn(const std::array<CardRank, 8>& order, CardRank rank);

private:
    std::array<Card, NUMBER_OF_CARDS> _cards;
};

} // namespace Com::Ombrix::ServerOffline::Quintrel
