/*
 * Keeps a player's hand, latest play and count of played cards. AddCards and GetBackCards grow the
 * hand, RemoveCards and Play shrink it. ParsePlayerActionMessage passes a server action on to Play
 * unless its list is already the latest play.
 */
#include "realtime/game/dornvale/DornvalePlayerInfo.h"

#include "platform/engine/Debug.h"
#include "realtime/game/dornvale/DornvaleMessages.h"

#include <algorithm>

namespace Com::Ombrix::Smartfox::Game::Dornvale {

namespace {

bool Holds(const std::vector<std::string>& hand, const std::string& card) {
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

void RemoveFirst(std::vector<std::string>& hand, const std::string& card) {
    if (const auto found = std::find(hand.begin(), hand.end(), card); found != hand.end()) hand.erase(found);
}

} // namespace

void DornvalePlayerInfo::ResetGameData() {
    Cards.clear();
    _currentCard.reset();
    playedCard = 0;
    Title = DornvalePlayerRewardTitle::UNSET;
}

void DornvalePlayerInfo::AddCards(const std::vector<std::string>& newCards) {
    // A batch is taken whole or not at all: with A and B held, adding B and C leaves A and B.
    for (const auto& card : newCards)
        if (Holds(Cards, card)) return;
    Cards.insert(Cards.end(), newCards.begin(), newCards.end());
}

void DornvalePlayerInfo::RemoveCards(const std::vector<std::string>& cards) {
    for (const auto& card : cards) RemoveFirst(Cards, card);
}

void DornvalePlayerInfo::Play(const CardList& cards) {
    // An empty list changes nothing, so the previous play stays current and CardNum still returns
    // its size.
    if (!cards || cards->empty()) return;
    _currentCard = cards;
    playedCard += static_cast<int>(cards->size());
    // Cards not in the hand are skipped here, though the count above includes them.
    for (const auto& card : *cards) RemoveFirst(Cards, card);
}

bool DornvalePlayerInfo::ParsePlayerActionMessage(const DornvalePlayerActionMessage& data) {
    // Compares the shared pointers, not the card texts, so an equal list from another message
    // still counts as a new play.
    if (_currentCard == data.Cards) return false;
    Play(data.Cards);
    return true;
}

void DornvalePlayerInfo::GetBackCards(const std::vector<std::string>& cards) {
    Cards.insert(Cards.end(), cards.begin(), cards.end());
    std::string returned = "GetBackCards";
    for (std::size_t i = 0; i < cards.size(); ++i) returned += (i == 0 ? "" : "|") + cards[i];
    Engine::Debug::Log(returned);
    std::string hand = "cardsss ";
    for (const auto& card : Cards) hand += "|" + card;
    Engine::Debug::Log(hand);
}

bool DornvalePlayerInfo::ContainCards(const std::vector<std::string>& cards) const {
    // Each card is looked up separately: an empty list passes, and a card listed twice needs just
    // one copy.
    return std::all_of(cards.begin(), cards.end(), [this](const std::string& card) { return Holds(Cards, card); });
}

int DornvalePlayerInfo::CardNum() const { return _currentCard ? static_cast<int>(_currentCard->size()) : 0; }

} // namespace Com::Ombrix::Smartfox::Game::Dornvale
