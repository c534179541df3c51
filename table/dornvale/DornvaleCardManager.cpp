/*
 * Keeps the player's hand in three matching forms: the SELF list in display order, an index by
 * card name and groups by rank. AddCard and RemoveCard update all three, while the _addMeld and
 * _removeMeld forms touch the rank groups alone. SortGroup rebuilds the display order from the
 * rank groups, so these must hold the same cards as the list before it runs. The name helpers and
 * deal counts keep no state of their own.
 */
#include "table/dornvale/DornvaleCardManager.h"

#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "table/TableModules.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;

std::optional<GAME_VARIANT> TableVariant() {
    const auto table = ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>();
    return table ? table->DornvaleVariant : std::nullopt;
}

// An unset variant matches no value, so callers fall through to their default case.
bool IsVariant(const std::optional<GAME_VARIANT>& variant, DORNVALE_GAME_VARIANT value) {
    return variant && variant->GameVariant == value;
}

} // namespace

// A name is one rank character followed by one suit character: "KH" has rank "K" and suit "H". A
// ten has rank "1", which BASIC_ORDER puts between "9" and "J".
std::string DornvaleCardManager::GetRank(const std::string& cardName) {
    return cardName.empty() ? std::string() : cardName.substr(0, 1);
}

std::string DornvaleCardManager::GetRank(const CardItem* card) { return card ? GetRank(card->CardName()) : ""; }

std::string DornvaleCardManager::GetSuit(const std::string& cardName) {
    return cardName.size() < 2 ? std::string() : cardName.substr(1, 1);
}

std::string DornvaleCardManager::GetSuit(const CardItem* card) { return card ? GetSuit(card->CardName()) : ""; }

std::string DornvaleCardManager::GetSeedRank(const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (!IsJoker(name)) return GetRank(name);
    return "";
}

// {"7H", "0H", "7S"} passes: the seed is "7" and the joker is skipped. {"7H", "8H"} fails on the
// second name. With jokers alone the seed is empty, but each name passes as a joker.
bool DornvaleCardManager::ValidateMeld(const std::optional<std::vector<std::string>>& names) {
    if (!names || names->empty() || names->size() > MAX_NUM_MELD) return false;
    if (names->size() == 1) return true;
    const std::string seed = GetSeedRank(*names);
    return std::all_of(names->begin(), names->end(),
                       [&seed](const std::string& name) { return IsJoker(name) || GetRank(name) == seed; });
}

bool DornvaleCardManager::HaveAnyJoker() const {
    if (IsVariant(TableVariant(), DORNVALE_GAME_VARIANT::BASIC)) return false;
    const auto self = _playersCards.find(PLAYER_POSITION::SELF);
    if (self == _playersCards.end()) return false;
    return std::any_of(self->second.begin(), self->second.end(),
                       [](const CardRef& card) { return card && IsJoker(card.Get()); });
}

std::optional<std::vector<std::string>> DornvaleCardManager::GetCardnames(const CardList* cards) {
    if (!cards || cards->empty()) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(cards->size());
    // A null card still adds an empty name, so each name keeps the index of its card.
    for (const auto& card : *cards) names.push_back(card ? card->CardName() : std::string());
    return names;
}

DornvaleCardManager::CardItem* DornvaleCardManager::FindCardItemInGroup(const CardList& group,
                                                                        const std::string& name) {
    for (const auto& card : group)
        if (card && card->CardName() == name) return card.Get();
    return nullptr;
}

DornvaleCardManager::CardList& DornvaleCardManager::GetGroupByPosition(PLAYER_POSITION position) {
    // Creates an empty list for a position not yet in the map, so callers can fill it directly.
    // The reference stays valid while other positions are added.
    return _playersCards[position];
}

int DornvaleCardManager::GetNumCardDeal(const std::optional<GAME_VARIANT>& variant) {
    if (IsVariant(variant, DORNVALE_GAME_VARIANT::REVOLUTION) || IsVariant(variant, DORNVALE_GAME_VARIANT::EQUALZING))
        return 54;
    return MAX_BASIC_NUM_CARD;
}

std::vector<int> DornvaleCardManager::GetNumCardDealPlayer(int /*numCardDeal*/, int beginPos) const {
    const auto game = ::Com::Ombrix::View::InGame::Module<GameModule>();
    const int n = game ? game->CurrentNumberPlayer() : GameModule::NUMBER_OF_PLAYER;
    // With 54 cards, four players and beginPos 3, each seat gets 13 and two cards remain. They go
    // to seats 3 and 0, giving {14, 13, 13, 14}.
    const int deck = GetNumCardDeal(TableVariant());
    std::vector<int> cards(static_cast<std::size_t>(n), deck / n);
    // A start seat outside the table is folded onto it rather than read past the seats.
    const int first = ((beginPos % n) + n) % n;
    for (int i = 0; i < deck % n; ++i) ++cards[static_cast<std::size_t>((first + i) % n)];
    return cards;
}

bool DornvaleCardManager::Contains(const CardList& list, const CardItem* card) {
    // Compares the card objects, not their names.
    return std::any_of(list.begin(), list.end(), [card](const CardRef& item) { return item.Get() == card; });
}

void DornvaleCardManager::Erase(CardList& list, const CardItem* card) {
    list.erase(std::remove_if(list.begin(), list.end(), [card](const CardRef& item) { return item.Get() == card; }),
               list.end());
}

void DornvaleCardManager::AddCard(CardItem* card) {
    if (!card) return;
    CardList& self = _selfCards();
    if (!Contains(self, card)) self.emplace_back(card);
    // An index entry that already exists under this name is kept, so adding the same card again
    // changes nothing.
    _myCardsDic.try_emplace(card->CardName(), card);
    _addMeld(card);
}

// Looks the name up in the hand itself, so it completes the index and rank group for a card
// already in the SELF list. An unknown name yields null and is ignored.
void DornvaleCardManager::AddCard(const std::string& name) { AddCard(FindCardItemInGroup(_selfCards(), name)); }

void DornvaleCardManager::AddCard(const std::vector<std::string>& names) {
    for (const auto& name : names) AddCard(name);
}

void DornvaleCardManager::AddCard(const CardList& cards) {
    for (const auto& card : CardList(cards)) AddCard(card.Get());
}

void DornvaleCardManager::RemoveCard(CardItem* card) {
    if (!card) return;
    // The rank group and the index are both found through the card's current name, so a card must
    // not be renamed between adding and removing it.
    _removeMeld(card);
    Erase(_selfCards(), card);
    _myCardsDic.erase(card->CardName());
}

void DornvaleCardManager::RemoveCard(const std::string& name) { RemoveCard(FindCardItemInGroup(_selfCards(), name)); }

void DornvaleCardManager::RemoveCard(const std::vector<std::string>& names) {
    for (const auto& name : names) RemoveCard(name);
}

void DornvaleCardManager::RemoveCard(const CardList& cards) {
    // A copy: the list given may be the hand itself.
    for (const auto& card : CardList(cards)) RemoveCard(card.Get());
}

void DornvaleCardManager::_addMeld(CardItem* card) {
    if (!card) return;
    // The first card of a rank creates its group here.
    CardList& group = _meldDic[GetRank(card)];
    if (!Contains(group, card)) group.emplace_back(card);
}

void DornvaleCardManager::_addMeld(const std::string& name) {
    // Checked for duplicates like the view form: a card twice in its group would come out of a
    // sort twice and push another card out of the hand.
    _addMeld(FindCardItemInGroup(_selfCards(), name));
}

void DornvaleCardManager::_addMeld(const std::vector<std::string>& names) {
    for (const auto& name : names) _addMeld(name);
}

void DornvaleCardManager::_addMeld(const CardList& cards) {
    for (const auto& card : cards) _addMeld(card.Get());
}

void DornvaleCardManager::_removeMeld(CardItem* card) {
    if (!card) return;
    // Uses find so that removing a card never creates a group; a group emptied this way stays in
    // the map and adds nothing to a sort.
    const auto group = _meldDic.find(GetRank(card));
    if (group != _meldDic.end()) Erase(group->second, card);
}

void DornvaleCardManager::_removeMeld(const CardList& cards) {
    // Iterates over a copy because the list given may be the rank group that is being erased from.
    for (const auto& card : CardList(cards)) _removeMeld(card.Get());
}

void DornvaleCardManager::_removeMeld(const std::vector<std::string>& names) {
    for (const auto& name : names) _removeMeld(FindCardItemInGroup(_selfCards(), name));
}

void DornvaleCardManager::SortGroup() {
    CardList& self = _selfCards();
    // Sized to the hand beforehand, since _sortGroup fills existing slots and never grows the
    // list.
    std::vector<std::string> names(self.size());
    CardList result;
    const auto game = ::Com::Ombrix::View::InGame::Module<GameModule>();
    // An equalizing table keeps the basic order through a revolution.
    if (IsVariant(TableVariant(), DORNVALE_GAME_VARIANT::REVOLUTION) && game && game->IsRevolution)
        Revolution_SortGroup(self, names, result);
    else
        Basic_SortGroup(self, names, result);
}

void DornvaleCardManager::_sortGroup(CardList& group, std::vector<std::string>& names, CardList& result,
                                     const Order& orderList) {
    // A hand of KH, 3S, 3H in basic order takes group "3" first, sorted by suit to 3H, 3S, then
    // "K", giving 3H, 3S, KH. In revolution order the king comes first: KH, 3H, 3S.
    for (const auto& rank : orderList) {
        const auto meld = _meldDic.find(rank);
        if (meld == _meldDic.end()) continue;
        // The sorted group is stored back, so the rank group itself is left in suit order too.
        if (meld->second.size() > 1) meld->second = SortInARank(meld->second);
        result.insert(result.end(), meld->second.begin(), meld->second.end());
    }
    // Bounds the write to the shorter list: the hand keeps its size, and if the groups hold fewer
    // cards, its tail stays as it was.
    const std::size_t sorted = std::min(group.size(), result.size());
    for (std::size_t i = 0; i < sorted; ++i) group[i] = result[i];
    for (std::size_t i = 0; i < std::min(sorted, names.size()); ++i)
        names[i] = group[i] ? group[i]->CardName() : std::string();
}

DornvaleCardManager::CardList DornvaleCardManager::SortInARank(const CardList& group) const {
    CardList result;
    // Takes the first card found for each suit, in the order H, C, D, S, so the result holds at
    // most four cards. A group of 3S, 3H becomes 3H, 3S.
    for (const auto& suit : SUIT_ORDER) {
        const auto card = std::find_if(group.begin(), group.end(),
                                       [&suit](const CardRef& item) { return item && GetSuit(item.Get()) == suit; });
        if (card != group.end()) result.push_back(*card);
    }
    return result;
}

} // namespace Com::Ombrix::Dornvale::View::InGame
