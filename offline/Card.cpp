/*
 * Turns ranks, suits and bidding types into one-character codes, and suits into indexes and back.
 * A card's name is its rank code followed by its suit code, so the ten of hearts is "1H".
 */
#include "offline/Card.h"

namespace Com::Ombrix::ServerOffline::Quintrel {

// The name is built from the parameters, not the members, so it doesn't depend on the order in
// which the members are initialised.
Card::Card(CardRank cardRank, CardSuit cardSuit, int cardIndex)
    : rank(cardRank), suit(cardSuit), index(cardIndex),
      name(CardHelper::GetValueCardRank(cardRank) + CardHelper::GetValueCardSuit(cardSuit)) {}

std::string Card::ValueRank() const { return CardHelper::GetValueCardRank(rank); }

std::string Card::ValueSuit() const { return CardHelper::GetValueCardSuit(suit); }

std::string CardHelper::GetValueCardSuit(CardSuit suit) {
    switch (suit) {
    case CardSuit::Club: return "C";
    case CardSuit::Diamond: return "D";
    case CardSuit::Heart: return "H";
    case CardSuit::Spade: return "S";
    default: return "";
    }
}

std::string CardHelper::GetValueCardRank(CardRank rank) {
    const int r = static_cast<int>(rank);
    // Ranks valued 2 to 9 become their own digit: 7 gives '0' + 7, "7". That leaves "1" free to
    // stand for the ten below.
    if (r >= 2 && r <= 9) return std::string(1, static_cast<char>('0' + r));
    switch (rank) {
    case CardRank::Ten: return "1";
    case CardRank::Jack: return "J";
    case CardRank::Queen: return "Q";
    case CardRank::King: return "K";
    case CardRank::Ace: return "A";
    default: return "";
    }
}

std::string CardHelper::GetValueBiddingMorvaskType(BiddingMorvaskType type) {
    switch (type) {
    case BiddingMorvaskType::None: return "T";
    case BiddingMorvaskType::ToutAtout: return "A";
    case BiddingMorvaskType::SansAtout: return "N";
    }
    return "";
}

// Inverse of getSuitOfIndex for the four suits. Club shares 0 with any unlisted value, so 0 alone
// doesn't prove a club.
int CardHelper::getIndexOfSuit(CardSuit suit) {
    switch (suit) {
    case CardSuit::Diamond: return 1;
    case CardSuit::Heart: return 2;
    case CardSuit::Spade: return 3;
    default: return 0;
    }
}

CardSuit CardHelper::getSuitOfIndex(int index) {
    switch (index) {
    case 0: return CardSuit::Club;
    case 1: return CardSuit::Diamond;
    case 2: return CardSuit::Heart;
    // Any index outside 0 to 2, negative ones included, reads as a spade.
    default: return CardSuit::Spade;
    }
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
