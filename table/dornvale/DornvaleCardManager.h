#pragma once

#include "table/cards/CardManager.h"

#include "platform/engine/Ref.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Dornvale {
struct GAME_VARIANT;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// The seat positions of the table; at a four-player table only SELF to PLAYER_3 occur, the card
// game's seat indices (seat 0 is the player).
enum class PLAYER_POSITION { UNSET = -1, SELF = 0, PLAYER_1, PLAYER_2, PLAYER_3, PLAYER_4, PLAYER_5, PLAYER_6, PLAYER_7 };

// The Dornvale card layer: the player's hand as a display list, a name index and rank groups,
// kept together, and the orders the hand is sorted by.
class DornvaleCardManager : public ::Com::Ombrix::View::InGame::CardBase::CardManager {
public:
    using CardItem = ::Com::Ombrix::View::InGame::CardBase::CardItem;
    using CardRef = Engine::Ref<CardItem>;
    using CardList = std::vector<CardRef>;
    using Order = std::array<std::string, 14>;

    static constexpr const char* JOKER_RANK = "0";
    static constexpr int MAX_NUM_JOKER_CARD = 2;
    static constexpr int MAX_NUM_MELD = 4;
    static constexpr int MAX_BASIC_NUM_CARD = 52;
    static constexpr int SELF_GROUP = 0;

    const Order BASIC_ORDER{"3", "4", "5", "6", "7", "8", "9", "1", "J", "Q", "K", "A", "2", "0"};
    const Order REVOLUTION_ORDER{"2", "A", "K", "Q", "J", "1", "9", "8", "7", "6", "5", "4", "3", "0"};
    const Order EQUALIZING_ORDER{REVOLUTION_ORDER};
    const std::array<std::string, 4> SUIT_ORDER{"H", "C", "D", "S"};

    int Basic_GetNumCardDeal() const { return 52; }
    int Revolution_GetNumCardDeal() const { return 54; }
    int Equalizing_GetNumCardDeal() const { return 54; }

    // Name helpers; none changes state.
    static std::string GetRank(const std::string& cardName);
    static std::string GetRank(const CardItem* card);
    static std::string GetSuit(const std::string& cardName);
    static std::string GetSuit(const CardItem* card);
    static bool IsJoker(const std::string& cardName) { return GetRank(cardName) == JOKER_RANK; }
    static bool IsJoker(const CardItem* card) { return GetRank(card) == JOKER_RANK; }
    // The rank of the first name that is not a joker; "" when there is none.
    static std::string GetSeedRank(const std::vector<std::string>& names);
    // Whether the names form one play: up to four cards of one rank, jokers standing in for any.
    static bool ValidateMeld(const std::optional<std::vector<std::string>>& names);
    // Never at a BASIC table, whose deck holds no jokers.
    bool HaveAnyJoker() const;
    // Null for a missing or empty list.
    static std::optional<std::vector<std::string>> GetCardnames(const CardList* cards);
    static CardItem* FindCardItemInGroup(const CardList& group, const std::string& name);
    CardList& GetGroupByPosition(PLAYER_POSITION position);
    CardList& _selfCards() { return GetGroupByPosition(PLAYER_POSITION::SELF); }
    static int GetNumCardDeal(const std::optional<GAME_VARIANT>& variant);
    // The cards each seat receives; the remainder goes one each from beginPos on, wrapping.
    // numCardDeal is not read: the table's variant decides the deck.
    std::vector<int> GetNumCardDealPlayer(int numCardDeal, int beginPos) const;

    // The hand model: the SELF list, the name index and the rank groups change together.
    void AddCard(CardItem* card);
    void AddCard(const std::string& name);
    void AddCard(const std::vector<std::string>& names);
    void AddCard(const CardList& cards);
    void RemoveCard(CardItem* card);
    void RemoveCard(const std::string& name);
    void RemoveCard(const std::vector<std::string>& names);
    void RemoveCard(const CardList& cards);
    // The rank groups alone.
    void _addMeld(CardItem* card);
    void _addMeld(const std::string& name);
    void _addMeld(const std::vector<std::string>& names);
    void _addMeld(const CardList& cards);
    void _removeMeld(CardItem* card);
    void _removeMeld(const CardList& cards);
    void _removeMeld(const std::vector<std::string>& names);

    // Sorts the player's hand by the order the table and the revolution call for.
    void SortGroup();
    void _sortGroup(CardList& group, std::vector<std::string>& names, CardList& result, const Order& orderList);
    void Basic_SortGroup(CardList& group, std::vector<std::string>& names, CardList& result) {
        _sortGroup(group, names, result, BASIC_ORDER);
    }
    void Revolution_SortGroup(CardList& group, std::vector<std::string>& names, CardList& result) {
        _sortGroup(group, names, result, REVOLUTION_ORDER);
    }
    CardList SortInARank(const CardList& group) const;

    const std::map<PLAYER_POSITION, CardList>& PlayersCards() const { return _playersCards; }
    const std::map<std::string, CardRef>& MyCardsDic() const { return _myCardsDic; }
    const std::map<std::string, CardList>& MeldDic() const { return _meldDic; }

private:
    static bool Contains(const CardList& list, const CardItem* card);
    static void Erase(CardList& list, const CardItem* card);

    std::map<PLAYER_POSITION, CardList> _playersCards;
    std::map<std::string, CardRef> _myCardsDic;
    std::map<std::string, CardList> _meldDic;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
