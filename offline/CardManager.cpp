/*
 * Builds the 32 cards once, hands out pointers into that array, and ranks and scores cards against
 * a contract. The constructor ties each card's index to its slot, which the lookup by number
 * relies on. Shuffling moves pointers only, so the cards stay in place. Comparison and scoring
 * keep no state: both turn a rank into its position in an order, and scoring reads the point table
 * at that position.
 */
#include "offline/CardManager.h"

namespace Com::Ombrix::ServerOffline::Quintrel {

CardManager::CardManager() {
    constexpr CardSuit suits[] = {CardSuit::Spade, CardSuit::Heart, CardSuit::Diamond, CardSuit::Club};
    int index = 0;
    for (CardSuit suit : suits) {
        for (CardRank rank : NON_TRUMP_ORDER) {
            // The index equals the slot: the Ten of Hearts is in the second suit at position 6, so
            // it gets 8 + 6 = 14.
            _cards[static_cast<std::size_t>(index)] = Card(rank, suit, index);
            ++index;
        }
    }
}

const Card* CardManager::getCard(std::string_view str) const {
    if (str.size() != 2) return nullptr;
    for (const Card& card : _cards)
        if (card.name == str) return &card;
    return nullptr;
}

const Card* CardManager::getCard(int index) const {
    if (index < 0 || index >= NUMBER_OF_CARDS) return nullptr;
    return &_cards[static_cast<std::size_t>(index)];
}

CardDeck CardManager::getRandomCards(IRandomSource& random) const {
    CardDeck deck;
    for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = &_cards[i];
    Shuffle(deck, random);
    return deck;
}

void CardManager::Shuffle(CardDeck& array, IRandomSource& random) {
    const int length = static_cast<int>(array.size());
    // The drawn number must stay below length, or the swap would reach past the array.
    for (int i = 0; i < length; ++i)
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(random.Range(0, length))]);
}

int CardManager::PositionIn(const std::array<CardRank, 8>& order, CardRank rank) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == rank) return static_cast<int>(i);
    return -1;
}

int CardManager::compare(const Card& card1, const Card& card2, CardSuit trumpSuit) {
    if (card1.suit != card2.suit) {
        if (card2.suit == trumpSuit) return -1;
        return card1.suit == trumpSuit ? 1 : 0;
    }
    const auto& order = card1.suit == trumpSuit ? TRUMP_ORDER : NON_TRUMP_ORDER;
    const int p1 = PositionIn(order, card1.rank);
    const int p2 = PositionIn(order, card2.rank);
    return p1 == p2 ? 0 : (p1 > p2 ? 1 : -1);
}

int CardManager::getPoint(const Card& card, CardSuit trumpSuit, BiddingMorvaskType type) {
    // The trump suit matters only under a suit contract: there a trump Nine is worth 14 and
    // another Nine 0, while ToutAtout counts every Nine as 9.
    const bool trumpValues = type == BiddingMorvaskType::ToutAtout ||
                             (type != BiddingMorvaskType::SansAtout && card.suit == trumpSuit);
    const auto& order = trumpValues ? TRUMP_ORDER : NON_TRUMP_ORDER;
    const auto& points = type == BiddingMorvaskType::SansAtout ? SANSATOUT_POINT
                         : type == BiddingMorvaskType::ToutAtout ? TOUTATOUT_POINT
                         : trumpValues ? TRUMP_POINT : NON_TRUMP_POINT;
    const int position = PositionIn(order, card.rank);
    return position < 0 ? 0 : points[static_cast<std::size_t>(position)];
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
