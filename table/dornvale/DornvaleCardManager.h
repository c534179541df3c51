#pragma once

#include "table/cards/CardManager.h"

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Dornvale {
struct GAME_VARIANT;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvalePlayerActiveEventArgs;
struct DornvalePlayerActionEventArgs;
struct DornvalePlayCardEventArgs;
struct DornvaleTrickEndEventArgs;
struct DornvaleRoundEndArgs;
struct DornvaleGameEndArgs;
struct DornvaleGetBackEventArgs;
struct DornvaleSwapCardActiveEventArgs;
struct DornvaleSwapCardEventArgs;
struct DornvaleRevolutionEventArgs;
}
namespace Com::Ombrix::Smartfox::Game {
struct DealCardEventArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// The seat positions of the table; at a four-player table only SELF to PLAYER_3 occur, the card
// game's seat indices (seat 0 is the player).
enum class PLAYER_POSITION { UNSET = -1, SELF = 0, PLAYER_1, PLAYER_2, PLAYER_3, PLAYER_4, PLAYER_5, PLAYER_6, PLAYER_7 };

// NORMAL: tricks; SWAP_ACTIVE: the player must give cards; SWAP_ACTION: cards have been received.
enum class PLAYING_CARD_PHASE { NORMAL = 0, SWAP_ACTIVE = 1, SWAP_ACTION = 2 };

class DornvaleCardItem;

// A seat's cards have landed: by server player id, with that seat's card count.
struct CardCountArgs {
    int PlayerId = -1;
    int Count = 0;
};

// The play button's request: shown or not, and whether the whole control follows it.
struct PlayableArgs {
    bool IsActive = false;
    bool HideAll = false;
};

// The Dornvale card layer: the player's hand as a display list, a name index and rank groups,
// kept together, and the orders the hand is sorted by; the fan of the hand, the taps that make a
// play or an exchange, and every motion of the table's cards.
class DornvaleCardManager : public ::Com::Ombrix::View::InGame::CardBase::CardManager {
public:
    using Names = std::vector<std::string>;
    using OptionalNames = std::optional<Names>;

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

    static constexpr float DEFAULT_CARD_DISTANCE = 118.0f;
    static constexpr float SMALL_CARD_DISTANCE = 98.0f;
    static constexpr int SMALL_CARD_NUM = 15;
    static constexpr float DEFAULT_ANIM_TIME = 0.5f;
    static constexpr float DEFAULT_ANIM_TIME_OFFSET = 1.0f;
    static constexpr float HAND_Y = -60.0f;
    static constexpr float RAISED_Y = 0.0f;
    static constexpr float REVOLUTION_CARD_DISTANCE = 120.0f;
    // The depth scale stays 1: a flat scale of 0 would leave a card's transform without an inverse,
    // and the card could no longer be hit by a tap.
    static Engine::Vector3 SCALE_HAND() { return {0.92f, 0.92f, 1}; }
    static Engine::Vector3 SCALE_TABLE() { return {0.84f, 0.84f, 1}; }

    // The one card manager of the table screen; null outside a table.
    static DornvaleCardManager* Instance() { return _instance.Get(); }

    // Scene data: placement of played cards and the anchors.
    float SHOWCARD_RANDOM_RANGE_X = 40;
    float SHOWCARD_RANDOM_RANGE_Y = 10;
    float SHOWCARD_DISTANCE_OFFSET = 80;
    float SHOWCARD_AMOUNT_PER_CARD = 20;
    Engine::Ref<Engine::Transform> DeskCardPosition;
    Engine::Ref<Engine::Transform> CenterUnderPosition;
    Engine::Ref<Engine::Transform> CenterUponPosition;
    // By seat index.
    std::vector<Engine::Ref<Engine::Transform>> WinTrickPositions;
    // By PLAYER_POSITION.
    std::vector<Engine::Ref<Engine::Transform>> HandPosition;

    // What the table's widgets follow.
    Base::Event<CardCountArgs> PlayedCardhandler;
    Base::Event<CardCountArgs> DealDoneHandler;
    Base::Event<PlayableArgs> OnPlayableHandler;
    Base::Event<> OnTrickEndAct;
    Base::Event<> OnLastCardPlayAct;

    // The hand frozen against re-layout after the player acted.
    bool lockUpdate = false;

    void OnPlayedCard(int playerId, int num);
    void OnDealDone(int playerId, int num);
    void OnPlayableCard(bool playable, bool hideAll);
    void OnTrickEnd();
    void OnLastCardPlay();

    // Lays out a seat's cards: the player's hand as a fan with the named cards raised, another
    // seat's as a stack.
    void UpdateGroup(PLAYER_POSITION playerPosition, float time, float delay = 0, bool force = false,
                     bool sort = false, const OptionalNames& highlightCards = std::nullopt,
                     const OptionalNames& selectableNextCards = std::nullopt, bool isDeal = false,
                     bool useGreyCard = false, bool killTween = false, bool isForceAllGrey = false);
    // With no names the hand's own; each hand card active exactly when named.
    void SetCardActive(const OptionalNames& names, bool isActive);
    void ResetCardGroups();

    // The player's taps.
    void HandlePlayCards(const std::string& name);
    void Basic_HandlePlayCard(const std::string& name, const std::string& rank);
    void Special_HandlePlayCards(const std::string& name, bool startTrick);
    void PlayCard(const std::string& name);
    void PlayCard(const Names& names);
    void OnClickPlayCard(const void* sender, const Base::EventArgs& args);
    // Whether the table's rules let the names go out as one play now.
    bool IsPlayAllowed(const Names& names) const;

    OptionalNames GetPlayableCards() const;
    OptionalNames GetPlayableCardWithSelectedCard(const CardItem* card);
    OptionalNames Basic_PlayableCards(const CardItem* card);
    OptionalNames Special_PlayableCards(const CardItem* card);
    static bool IsSouthGroup(PLAYER_POSITION position) { return position == PLAYER_POSITION::SELF; }
    static bool IsSouthGroup(int position) { return position == static_cast<int>(PLAYER_POSITION::SELF); }
    // The seat index of a server player id; -1 when that id is not seated.
    int GetActivePositionByPlayerId(int playerId) const;
    static void Debugg(const CardList& cards);

    // Motions.
    void DealCards(float delay, bool sortSouthGroup);
    void ShowCard(const Smartfox::Game::Dornvale::DornvalePlayCardEventArgs& args, bool force);
    void WinTrick(bool force, int winnerId);
    void ResetCards(bool hasAnimation, CardItem::Callback onComplete);
    void CardZoomOut();
    void CardZoomIn();
    void RevoJump();
    // The two deck shuffles; the table never starts them. `delay` holds back the second.
    void NewShuffleCards(float delay);
    void ShuffleCards(float delay);
    static CardItem* TakeLastCard(CardList& list);
    // The next seat index after `position` that holds a player.
    int FindNextGroup(int position) const;
    Engine::Vector2 GetPlayedCardPosition(int numCardPlay) const;

    PLAYING_CARD_PHASE CurrentCardPhase() const { return _currentCardPhase; }
    const Names& SelectedCards() const { return _selectedCards; }
    const CardList& PlayableCardViews() const { return _playableCards; }
    const CardList& TableLastCards() const { return _tableLastCards; }
    const CardList& TrickCards() const { return _trickCards; }
    const CardList& DeskCards() const { return _deskCards; }
    const CardList& PlayedCards() const { return _playedCards; }
    const CardList& SwapCards() const { return _swapCards; }
    const std::map<int, CardList>& PlayersTrickCards() const { return _playersTrickCards; }

    const std::map<PLAYER_POSITION, CardList>& PlayersCards() const { return _playersCards; }
    const std::map<std::string, CardRef>& MyCardsDic() const { return _myCardsDic; }
    const std::map<std::string, CardList>& MeldDic() const { return _meldDic; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDownCardHandler(CardItem* card) override;
    void OnSelectCardHandler(CardItem* card) override;

private:
    void OnRoundStartHandler(const void* sender, const Base::EventArgs& args);
    void OnDealCardHandler(const void* sender, const Smartfox::Game::DealCardEventArgs& args);
    void OnPlayerCardActive(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e);
    void OnPlayerCardAction(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e);
    void OnPlayCard(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayCardEventArgs& e);
    void OnTrickEndHandler(const void* sender, const Smartfox::Game::Dornvale::DornvaleTrickEndEventArgs& e);
    void OnRoundEndHandler(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e);
    void OnGameEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& e);
    void OnGetBackHandler(const void* sender, const Smartfox::Game::Dornvale::DornvaleGetBackEventArgs& e);
    void OnSwapCardActive(const void* sender, const Smartfox::Game::Dornvale::DornvaleSwapCardActiveEventArgs& e);
    void OnSwapCardAction(const void* sender, const Smartfox::Game::Dornvale::DornvaleSwapCardEventArgs& e);
    void OnPassHandler(const void* sender, const Base::EventArgs& args) {}
    void OnRevolution(const void* sender, const Smartfox::Game::Dornvale::DornvaleRevolutionEventArgs& e);
    void OnChangeCardPhase(const void* sender, const Base::EventArgs& args);
    void OnJoinTable(const void* sender, const Base::EventArgs& args);
    void HandleReceiveCard(int fromPlayer, const Names& cards);
    void HandleGiveCard(int playerToGive, const Names& cards);
    void SendPlay(const Names& names, bool lastCardFirst);
    void UnselectAll();
    void LayOutWithPlayable();
    Base::Enumerator WaitForVariant();
    Base::Enumerator RevolutionRoutine(bool wait);
    Base::Enumerator DelayShuffle(CardRef card, float seconds, bool isLeft, bool ready);
    bool IsSelfActive() const;
    Engine::Transform* Anchor(const std::vector<Engine::Ref<Engine::Transform>>& anchors, int index) const;
    // The id of the player seated there; -1 for an empty seat.
    int PlayerIdAt(PLAYER_POSITION playerPosition) const;
    // One card onto another seat's stack; with `dealDone` the seat is told its dealt count once it lands.
    void MoveOntoStack(CardItem& card, PLAYER_POSITION playerPosition, Engine::Transform* parent, int playerId,
                       float time, float delay, bool force, bool dealDone);
    static DornvaleCardItem* AsDornvale(CardItem* card);

    static bool Contains(const CardList& list, const CardItem* card);
    static void Erase(CardList& list, const CardItem* card);

    std::map<PLAYER_POSITION, CardList> _playersCards;
    std::map<std::string, CardRef> _myCardsDic;
    std::map<std::string, CardList> _meldDic;

    CardList _trickCards;
    CardList _deskCards;
    CardList _tableLastCards;
    CardList _playedCards;
    CardList _swapCards;
    CardList _playableCards;
    Names _selectedCards;
    std::map<int, CardList> _playersTrickCards;
    int _showIndex = 0;
    PLAYING_CARD_PHASE _currentCardPhase = PLAYING_CARD_PHASE::NORMAL;
    int _numCardSwap = -1;
    bool _selectableCardPhase = false;
    int _swapPosition = -1;
    bool _controlSubscribed = false;

    static inline Engine::Ref<DornvaleCardManager> _instance;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
