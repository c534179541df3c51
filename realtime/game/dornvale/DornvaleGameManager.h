#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"
#include "realtime/game/dornvale/DornvaleMessages.h"
#include "realtime/game/dornvale/DornvalePlayerInfo.h"
#include "realtime/table/DornvaleTableManager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Game::Dornvale {

// The product's card-game module (prefix "g"): the state of the Dornvale game at the joined table
// and the events its table screens draw from. It follows the game's flow (game start, rounds, the
// deal, tricks, revolutions, round and game end, the restore after a rejoin), opens the player's
// action window on a turn or an exchange, checks the player's plays, passes and exchanges against
// the hand and what the server allowed, and sends them as take-action requests (g.1).
//
// Main thread only. Events and callbacks run synchronously inside the handling of their command,
// with the module's state already updated for it; all are raised with the module as sender.
class DornvaleGameManager : public Common::BaseGameManager {
public:
    static constexpr int DEFAULT_START_ROUND = 1;
    static constexpr int MAX_PLAYER = 4;
    static constexpr int NUMBER_OF_PLAYER = 4;
    static constexpr int DEFAULT_GAME_SCORE = 0;

    using SeatPtr = std::shared_ptr<DornvalePlayerInfo>;
    using Variant = ::Com::Ombrix::Dornvale::GAME_VARIANT;

    DornvaleGameManager();

    Base::Event<> GameStartHandler;
    Base::Event<> RoundStartHandler;
    // Kept for the screens' subscriptions; the game never raises it.
    Base::Event<> TrickPassHandler;
    // Every score reset, and after the restore of a rejoin.
    Base::Event<> UpdatePointHandler;
    // The player's pass was sent.
    Base::Event<> MyPlayerPassHandler;
    // Kept for the screens' subscriptions; the game never raises it.
    Base::Event<> Round;
    Base::Event<DornvaleSwapCardEventArgs> SwapCardActionHandler;
    Base::Event<DornvaleSwapCardActiveEventArgs> SwapCardActiveHandler;
    // The player's own play as sent, and every play the server reports.
    Base::Event<DornvalePlayCardEventArgs> PlayCardHandler;
    Base::Event<DornvaleRevolutionEventArgs> RevolutionHandler;
    Base::Event<DornvaleTrickEndEventArgs> TrickEndHandler;
    Base::Event<DornvalePlayerActionEventArgs> DornvalePlayerActionHandler;
    Base::Event<DornvalePlayerActiveEventArgs> DornvalePlayerActiveHandler;
    Base::Event<DornvaleRoundEndArgs> RoundEndHandler;
    // After the base GameEndHandler, with the same record.
    Base::Event<DornvaleGameEndArgs> DornvaleGameEndHandler;
    Base::Event<DornvaleGetBackEventArgs> DornvaleGetBackHandler;

    // Callbacks the table screens combine their handlers into.
    // The player's turn allows nothing but a pass.
    Base::Event<> MustPassTurnAct;
    // With the player id that finished and took the lowest title while no title below the second
    // is held.
    Base::Event<int> FirstEndAssholeAct;
    // The player's own exchange was sent.
    Base::Event<> SelfCardMoveAct;
    Base::Event<> FirstActiveInRound;
    // The end of the restore after a rejoin, before its batches replay.
    Base::Event<> DornvaleReconnect;
    // A turn start ended the exchange.
    Base::Event<> ChangeCardPhaseAct;

    // Points per player id: 4 entries from the first table join.
    std::vector<std::int32_t> RoundPoint;
    std::vector<std::int32_t> TotalPoint;
    // The player id who starts the round, from the deal.
    std::int8_t StartRoundPosition = 0;
    // The rank order of the cards is reversed.
    bool IsRevolution = false;
    // Later round ends and actions are ignored.
    bool IsGameEnded = false;
    int CurrentRound = 0;
    // The seat that won the last trick; null at round start.
    PlayerPtr TrickWinner;
    // The titles by place at a four-player table.
    const std::array<DornvalePlayerRewardTitle, 4> FourPlayerRank;
    // Filled by SetRoundTitles.
    Base::Dictionary<int, DornvalePlayerRewardTitle> CurrentRoundTitles;

    std::string VariantName() const override;
    int CurrentNumberPlayer() const override { return NUMBER_OF_PLAYER; }
    // Seat 0 as the game's seat; null before the seats exist.
    SeatPtr SelfPlayer() const;
    // Four seats of the game's type and zeroed scores.
    void InitPlayer(int numberPlayer) override;
    bool CanPlayCard(const std::string& card) override;
    bool CanPlayCard(const std::vector<std::string>& cards) override;
    void ReplayOffline() override;
    void StarServerOffline() override;
    void HandlerEnterOfflineMode() override;
    bool OnHandleServerResponse(int cmd, const Platform::Realtime::ParamObject& param, bool isServerResponse) override;

    // Zeroes both score lists and raises UpdatePointHandler.
    void ResetScore();
    void OnUpdatePoint();
    void OnTrickPass();
    void OnChangeCardPhase();

    // The seat at that index; null outside the seats.
    SeatPtr GetPlayerInfo(int position) const;
    bool IsSelfActive() const;
    PlayerPtr PlayerStartsRound() const { return SearchByPlayerId(StartRoundPosition); }
    // The seat index of PlayerStartsRound; -1 when none.
    int GetFirstGroupIndex() const;
    int GetPositionIndexByPlayerId(int playerId) const { return FindIndexByPlayerId(playerId); }
    // The joined table's variant and size; nothing before a join at a known bet.
    std::optional<Variant> VariantObj() const;

    // Checks and sends one action; false when refused, and then nothing is sent. Without cards
    // (nullopt) no "c" is sent; an empty list is sent as an empty "c".
    bool TakeAction(DornvalePlayCardAction action, const std::optional<std::vector<std::string>>& cards);
    // lastCardFirst: the play empties the player's hand.
    void PlayCard(const std::vector<std::string>& cards, bool lastCardFirst);
    void PlayCard(const std::string& card, bool lastCardFirst);
    void Pass();
    // Gives cards in the exchange.
    void SwapCard(const std::vector<std::string>& cards);

    // The player must lead the trick.
    bool IsSelfStartTrick() const { return _isSelfStartTrick; }
    // The actions allowed in the player's current turn.
    const std::vector<DornvalePlayCardAction>& PlayableActions() const { return playableActions; }
    // 0 until the first exchange or turn.
    CARD_PHASE CardPhase() const { return _cardPhase; }
    void SetCardPhase(CARD_PHASE cardPhase) { _cardPhase = cardPhase; }
    // The player id that receives the player's exchanged cards; -1 none.
    int ReceiveCardPlayerId() const { return _receiveCardPlayerId; }

    // Titles from the round points; nothing in the product asks for them.
    void SetRoundTitles();
    DornvalePlayerRewardTitle GetRoundTitle(int playerId) const;

protected:
    void OnReconnect(const Platform::Realtime::ParamObject& param) override;
    PlayerPtr CreatePlayer() const override;

    std::vector<DornvalePlayCardAction> playableActions;

private:
    void HandleGameStart(int rankPenalty);
    void HandleRoundStart(const DornvaleRoundStartMessage& message);
    bool HandleRoundEnd(const Platform::Realtime::ParamObject& param);
    void HandleGameEnd(std::shared_ptr<const DornvaleGameEndMessage> message);
    void HandleGetBack(const DornvaleGetBackMessage& message);
    void HandleDealCard(const DealCardMessage& message);
    void HandleTrickEnd(const DornvaleTrickEndMessage& message);
    void HandleRevolution(const DornvaleRevolutiontMessage& message);
    void HandleSwapCardActive(const DornvaleSwapCardActiveMessage& message);
    void HandleSwapCardAction(const DornvaleSwapCardMessage& message);
    void HandlePlayerActive(const DornvalePlayerActiveMessage& message);
    bool HandlePlayerAction(const Platform::Realtime::ParamObject& param);

    // The window of the command being handled: its waiting time rounded up to whole seconds.
    void OpenActionWindow();
    void CloseActionWindow();
    // The player's server id; -1 before the seats exist.
    int SelfPlayerId() const;
    bool NoSeatHasTitle() const;
    void EnsurePointLists();
    std::shared_ptr<::Com::Ombrix::Dornvale::DornvaleTableManager> DornvaleTable() const;

    bool _firstActiveInRound = false;
    int _receiveCardPlayerId = -1;
    CARD_PHASE _cardPhase = static_cast<CARD_PHASE>(0);
    bool _isSelfStartTrick = false;
    std::vector<std::string> _playableCards;
    std::optional<DornvaleSwapCardMessage> _lastSwapActionMessage;
};

} // namespace Com::Ombrix::Smartfox::Game::Dornvale
