// The card manager's subscriptions, the fan of the player's hand, and the taps that make a play
// or an exchange.
#include "table/dornvale/DornvaleCardManager.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleCardItem.h"
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/GameControlButton.h"
#include "ui/core/TweenView.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using Smartfox::Game::Dornvale::DornvalePlayCardAction;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }
std::shared_ptr<DornvaleTableManager> Table() { return ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>(); }

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void PlaySound(Sound::SoundID id) {
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(id);
}

} // namespace

// Gives null for a null card as well as for one of another type, so callers can pass a lookup's
// result straight in and test once.
DornvaleCardItem* DornvaleCardManager::AsDornvale(CardItem* card) { return dynamic_cast<DornvaleCardItem*>(card); }

bool DornvaleCardManager::IsSelfActive() const {
    const auto game = Game();
    return game && game->IsSelfActive();
}

Engine::Transform* DornvaleCardManager::Anchor(const std::vector<Engine::Ref<Engine::Transform>>& anchors,
                                               int index) const {
    // An index of -1, which the seat lookups give for an unknown player, comes out as null here.
    // WinTrick relies on that to leave the trick where it is.
    if (index < 0 || index >= static_cast<int>(anchors.size())) return nullptr;
    return anchors[static_cast<std::size_t>(index)].Get();
}

// ---- Life cycle and subscriptions -------------------------------------------------------------

void DornvaleCardManager::Awake() {
    CardManager::Awake();
    _instance = this;
}

void DornvaleCardManager::OnDestroy() {
    CardManager::OnDestroy();
    // Cleared only if it still points here. When a newer manager has already registered itself in
    // Awake, destroying the old one must not take that registration away.
    if (_instance.Get() == this) _instance = nullptr;
}

void DornvaleCardManager::OnInit() {
    CardManager::OnInit();
    ::Com::Ombrix::View::TweenView::SetMaxCapacity(1500);
    // The size of the deck depends on the table's variant, which may not be known yet, so the
    // cards are set up in a coroutine rather than here.
    StartCoroutine(WaitForVariant());
}

Base::Enumerator DornvaleCardManager::WaitForVariant() {
    while (true) {
        // The module is fetched anew on each pass, since it may itself be absent at first. The
        // wait has no time limit: until the variant is known no cards are set up.
        const auto table = Table();
        if (table && table->DornvaleVariant) break;
        co_yield nullptr;
    }
    InitCard(GetNumCardDeal(Table()->DornvaleVariant));
    // The desk gets its own copy of the list. DealCards draws that copy down, while allCards keeps
    // the full deck for the resets and shuffles.
    _deskCards = allCards;
    ResetCards(false, {});
}

void DornvaleCardManager::OnAddEvent() {
    CardManager::OnAddEvent();
    // Each subscription here needs its counterpart in OnRemoveEvent with the same object and
    // method. A handler added on one side alone would go on calling this object after it has let
    // go of the events.
    if (const auto game = Game()) {
        game->RoundStartHandler.Add(this, &DornvaleCardManager::OnRoundStartHandler);
        game->DealCardHandler.Add(this, &DornvaleCardManager::OnDealCardHandler);
        game->DornvalePlayerActiveHandler.Add(this, &DornvaleCardManager::OnPlayerCardActive);
        game->DornvalePlayerActionHandler.Add(this, &DornvaleCardManager::OnPlayerCardAction);
        game->PlayCardHandler.Add(this, &DornvaleCardManager::OnPlayCard);
        game->TrickEndHandler.Add(this, &DornvaleCardManager::OnTrickEndHandler);
        game->RoundEndHandler.Add(this, &DornvaleCardManager::OnRoundEndHandler);
        game->DornvaleGameEndHandler.Add(this, &DornvaleCardManager::OnGameEnd);
        game->DornvaleGetBackHandler.Add(this, &DornvaleCardManager::OnGetBackHandler);
        game->SwapCardActiveHandler.Add(this, &DornvaleCardManager::OnSwapCardActive);
        game->SwapCardActionHandler.Add(this, &DornvaleCardManager::OnSwapCardAction);
        game->MyPlayerPassHandler.Add(this, &DornvaleCardManager::OnPassHandler);
        game->RevolutionHandler.Add(this, &DornvaleCardManager::OnRevolution);
        game->ChangeCardPhaseAct.Add(this, &DornvaleCardManager::OnChangeCardPhase);
    }
    // The button control belongs to the table screen and may not exist at this point. The flag
    // records whether the subscription was really made, so that OnRemoveEvent undoes only what was
    // done.
    if (auto* table = DornvaleGame::Current(); table && table->ButtonController()) {
        table->ButtonController()->PlayCardHandler.Add(this, &DornvaleCardManager::OnClickPlayCard);
        _controlSubscribed = true;
    }
    if (const auto table = Table()) table->TableJoinHandler.Add(this, &DornvaleCardManager::OnJoinTable);
}

void DornvaleCardManager::OnRemoveEvent() {
    CardManager::OnRemoveEvent();
    if (const auto game = Game()) {
        game->RoundStartHandler.Remove(this, &DornvaleCardManager::OnRoundStartHandler);
        game->DealCardHandler.Remove(this, &DornvaleCardManager::OnDealCardHandler);
        game->DornvalePlayerActiveHandler.Remove(this, &DornvaleCardManager::OnPlayerCardActive);
        game->DornvalePlayerActionHandler.Remove(this, &DornvaleCardManager::OnPlayerCardAction);
        game->PlayCardHandler.Remove(this, &DornvaleCardManager::OnPlayCard);
        game->TrickEndHandler.Remove(this, &DornvaleCardManager::OnTrickEndHandler);
        game->RoundEndHandler.Remove(this, &DornvaleCardManager::OnRoundEndHandler);
        game->DornvaleGameEndHandler.Remove(this, &DornvaleCardManager::OnGameEnd);
        game->DornvaleGetBackHandler.Remove(this, &DornvaleCardManager::OnGetBackHandler);
        game->SwapCardActiveHandler.Remove(this, &DornvaleCardManager::OnSwapCardActive);
        game->SwapCardActionHandler.Remove(this, &DornvaleCardManager::OnSwapCardAction);
        game->MyPlayerPassHandler.Remove(this, &DornvaleCardManager::OnPassHandler);
        game->RevolutionHandler.Remove(this, &DornvaleCardManager::OnRevolution);
        game->ChangeCardPhaseAct.Remove(this, &DornvaleCardManager::OnChangeCardPhase);
    }
    // The control goes with the table screen; only a live one is touched.
    if (auto* table = DornvaleGame::Current(); _controlSubscribed && table && table->ButtonController())
        table->ButtonController()->PlayCardHandler.Remove(this, &DornvaleCardManager::OnClickPlayCard);
    _controlSubscribed = false;
    if (const auto table = Table()) table->TableJoinHandler.Remove(this, &DornvaleCardManager::OnJoinTable);
}

// ---- Callbacks --------------------------------------------------------------------------------

void DornvaleCardManager::OnPlayedCard(int playerId, int num) { PlayedCardhandler.Raise(this, CardCountArgs{playerId, num}); }
void DornvaleCardManager::OnDealDone(int playerId, int num) { DealDoneHandler.Raise(this, CardCountArgs{playerId, num}); }
// Two combinations are used here: true and true when a selection is waiting for more cards or for
// the button, false and false when the selection has been emptied or refused.
void DornvaleCardManager::OnPlayableCard(bool playable, bool hideAll) {
    OnPlayableHandler.Raise(this, PlayableArgs{playable, hideAll});
}
void DornvaleCardManager::OnTrickEnd() { OnTrickEndAct.Raise(this); }
void DornvaleCardManager::OnLastCardPlay() { OnLastCardPlayAct.Raise(this); }

// ---- Lay-out ----------------------------------------------------------------------------------

void DornvaleCardManager::UpdateGroup(PLAYER_POSITION playerPosition, float time, float delay, bool force, bool sort,
                                      const OptionalNames& highlightCards, const OptionalNames& selectableNextCards,
                                      bool isDeal, bool useGreyCard, bool killTween, bool isForceAllGrey) {
    // Two layouts share this method. The player's hand becomes a centred fan with raised and
    // greyed cards, while any other seat's cards go to one point through MoveOntoStack.
    const bool self = IsSouthGroup(playerPosition);
    const bool active = IsSelfActive();
    // A replayed rejoin places every card at once.
    if (const auto game = Game(); game && game->Reconnect) time = delay = 0;
    // Only the player's hand is frozen: another seat's stack must still follow its plays.
    if (!isForceAllGrey && ((selectableNextCards && !active) || (self && lockUpdate))) return;
    Engine::Transform* parent = Anchor(HandPosition, static_cast<int>(playerPosition));
    // A copy, so the indexes of the loop stay valid even if a callback changes the group while the
    // cards are being moved.
    const CardList group = GetGroupByPosition(playerPosition);
    const int groupCount = static_cast<int>(group.size());
    float spacing = 0;
    float x = 0;
    bool grey = false;
    if (self) {
        // A larger hand is packed closer together. The start is half the row's width to the left,
        // so seven cards run from minus three spacings to plus three and the middle one sits on
        // the anchor.
        spacing = groupCount < SMALL_CARD_NUM ? DEFAULT_CARD_DISTANCE : SMALL_CARD_DISTANCE;
        x = spacing * static_cast<float>(groupCount - 1) * -0.5f;
        grey = useGreyCard && active;
    }
    const int playerId = PlayerIdAt(playerPosition);
    for (int i = 0; i < groupCount; ++i) {
        CardItem* card = group[static_cast<std::size_t>(i)].Get();
        if (!card) continue;
        if (killTween) card->KillTween(true);
        const bool last = i == groupCount - 1;
        if (!self) {
            MoveOntoStack(*card, playerPosition, parent, playerId, time, delay, force, isDeal && last);
            continue;
        }
        float y = HAND_Y;
        if (highlightCards && Has(*highlightCards, card->CardName())) y = RAISED_Y;
        // This list overrides the highlight in both directions: a card missing from it goes down
        // to HAND_Y even if the highlight list had raised it.
        if (selectableNextCards) y = Has(*selectableNextCards, card->CardName()) ? RAISED_Y : HAND_Y;
        // Ordinary greying falls on the cards left at HAND_Y, and only in the player's own turn
        // outside a deal. The exact comparison of floats works because y was assigned from that
        // same constant. Forced greying ignores all of these conditions.
        if (auto* dornvale = AsDornvale(card)) {
            if (isForceAllGrey) dornvale->GreyOut(true);
            else if (y == HAND_Y && grey && !isDeal) dornvale->GreyOut(true);
        }
        // A delayed move may start after the card is gone, so the callback keeps a reference and
        // tests it again instead of using the raw pointer.
        const Engine::Ref<CardItem> ref(card);
        const int depth = i + DEPT_CARD_IN_HAND;
        auto begin = [this, ref, depth, isDeal](const std::any&) {
            if (ref) SetDepthCard(ref.Get(), depth);
            if (isDeal) PlaySound(Sound::SoundID::DealCard);
        };
        // The hand is sorted when the last card lands, not before, so dealt cards first arrive in
        // dealing order and then move to their sorted places. The count reported is the hand's
        // size at that moment.
        CardItem::Callback done;
        if (sort && last) {
            // The player's own seat shows the count of its dealt hand, as the other seats do.
            const bool dealt = isDeal;
            done = [this, force, dealt, playerId](const std::any&) {
                SortGroup();
                UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, force);
                if (dealt) OnDealDone(playerId, static_cast<int>(_selfCards().size()));
            };
        }
        card->Move(parent, {x, y}, SCALE_HAND(), 0, time, delay, begin, done, {}, {}, force);
        x += spacing;
    }
}

int DornvaleCardManager::PlayerIdAt(PLAYER_POSITION playerPosition) const {
    const auto game = Game();
    if (!game) return -1;
    // The player's own seat is read from SelfPlayer rather than from the seat table. An empty seat
    // or a missing module gives -1.
    const auto seat =
        IsSouthGroup(playerPosition) ? game->SelfPlayer() : game->GetPlayerInfo(static_cast<int>(playerPosition));
    return seat ? seat->PlayerId : -1;
}

void DornvaleCardManager::MoveOntoStack(CardItem& card, PLAYER_POSITION playerPosition, Engine::Transform* parent,
                                        int playerId, float time, float delay, bool force, bool dealDone) {
    CardItem::Callback done;
    if (dealDone) {
        // The count is read when the card lands, not when the move is ordered. For the card that
        // completes the share, this is the size of the stack as it stands on arrival.
        done = [this, playerPosition, playerId](const std::any&) {
            OnDealDone(playerId, static_cast<int>(GetGroupByPosition(playerPosition).size()));
        };
    }
    card.Move(parent, {0, 0}, SCALE_HAND(), 0, time, delay, {}, done, {}, {}, force);
}

void DornvaleCardManager::SetCardActive(const OptionalNames& names, bool isActive) {
    const CardList hand = _selfCards();
    if (hand.empty()) return;
    // Without a list the whole hand takes isActive. With one, only the cards named take it and
    // every other card is switched off, whatever isActive says. A list naming one card with true
    // therefore leaves just that card open to taps.
    const Names list = names ? *names : GetCardnames(&hand).value_or(Names{});
    for (const auto& card : hand)
        if (card) card->SetActiveCard(Has(list, card->CardName()) ? isActive : false);
}

void DornvaleCardManager::ResetCardGroups() {
    _trickCards.clear();
    // A new round has no play on the table, whether or not the last trick was reported ended, and
    // no selection: names tapped in the last hand must not join a play of the next.
    _tableLastCards.clear();
    _selectedCards.clear();
    // The lists are emptied in place and their keys kept, so each seat still has its entry when
    // the next deal adds cards.
    for (auto& [position, group] : _playersCards) group.clear();
    for (auto& [seat, trick] : _playersTrickCards) trick.clear();
    // TakeLastCard has drawn this list down during the deal. Without the refill the next deal
    // would find only the leftovers and stop early.
    _deskCards = allCards;
    _selfCards().clear();
    _myCardsDic.clear();
    _meldDic.clear();
    _playedCards.clear();
    _swapCards.clear();
    _swapPosition = -1;
    // A hand still locked by the last play or a pass would make UpdateGroup return during the next
    // deal, and the new cards would never be laid out.
    lockUpdate = false;
}

// ---- Module events ----------------------------------------------------------------------------

void DornvaleCardManager::OnRoundStartHandler(const void*, const Base::EventArgs&) { ResetCardGroups(); }

// Draws from the desk list as the last reset left it, so the round start, which refills that list,
// has to come before the deal.
void DornvaleCardManager::OnDealCardHandler(const void*, const Smartfox::Game::DealCardEventArgs&) { DealCards(0, false); }

void DornvaleCardManager::OnPlayCard(const void*, const Smartfox::Game::Dornvale::DornvalePlayCardEventArgs& e) {
    ShowCard(e, false);
}

void DornvaleCardManager::OnChangeCardPhase(const void*, const Base::EventArgs&) {
    // No highlight list is passed, so cards that were raised come back down to HAND_Y. A locked
    // hand stays as it is even here, since force doesn't lift lockUpdate.
    UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, true);
}

void DornvaleCardManager::OnJoinTable(const void*, const Base::EventArgs&) { CardZoomIn(); }

void DornvaleCardManager::OnPlayerCardActive(const void*,
                                             const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e) {
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    const bool mine = self && self->PlayerId == e.Message.PlayerId;
    _selectableCardPhase = false;
    _currentCardPhase = PLAYING_CARD_PHASE::NORMAL;
    // The module reads a missing list as empty: a turn of the player's with no playable card
    // freezes the hand all grey.
    const bool hasList = !e.Message.Cards.empty();
    // A list in the message renews _playableCards whoever's turn it is, but only the player's own
    // turn fills it. On another player's turn it stays empty, so nothing from an earlier turn is
    // still offered.
    if (hasList) {
        _playableCards.clear();
        if (mine) {
            for (const auto& name : e.Message.Cards)
                if (CardItem* card = FindCardItemInGroup(_selfCards(), name)) _playableCards.emplace_back(card);
        }
        SetCardActive(e.Message.Cards, true);
        // Must come before the layout below: the lock was set by the player's last play or pass,
        // and UpdateGroup would otherwise skip the hand.
        lockUpdate = false;
    } else {
        SetCardActive(std::nullopt, true);
        if (mine) lockUpdate = true;
    }
    if (mine) {
        SortGroup();
        // Playable cards are raised and the others greyed. Without a list the last argument forces
        // the grey, which is also what lets the call past the lock set just above.
        UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, true, false,
                    hasList ? OptionalNames(e.Message.Cards) : std::nullopt, std::nullopt, false, true, false, !hasList);
    } else {
        for (const auto& name : _selectedCards)
            if (auto* card = AsDornvale(FindCardItemInGroup(_selfCards(), name))) card->SetSelected(false);
    }
}

void DornvaleCardManager::OnPlayerCardAction(const void*,
                                             const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e) {
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    if (!self || self->PlayerId != e.Message.PlayerId) return;
    // The server has confirmed the action, so the selection that led to it is finished. A play
    // sent by the button relies on this, because OnClickPlayCard leaves the names in place.
    _selectedCards.clear();
    if (e.Message.PlayedAction == DornvalePlayCardAction::Pass) {
        // Lowers any raised cards first and locks the hand only then, since the layout would be
        // skipped in the other order. The hand stays locked until a turn with playable cards, a
        // returned card or a reset.
        UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME);
        lockUpdate = true;
    }
}

// ---- The exchange and returned cards ----------------------------------------------------------

void DornvaleCardManager::OnSwapCardActive(const void*,
                                           const Smartfox::Game::Dornvale::DornvaleSwapCardActiveEventArgs& e) {
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    const auto& givers = e.Message.PlayerIds;
    if (!self || std::find(givers.begin(), givers.end(), self->PlayerId) == givers.end()) {
        // For a player who gives nothing, -1 makes the exchange branch of OnSelectCardHandler
        // ignore taps on cards not yet selected.
        _numCardSwap = -1;
        return;
    }
    _currentCardPhase = PLAYING_CARD_PHASE::SWAP_ACTIVE;
    _numCardSwap = e.Message.NumCardSwap;
    _selectedCards.clear();
    // Dealt cards arrive with their buttons off: the cards the player may give must take taps.
    SetCardActive(e.Message.PlayableCards, true);
    UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, true, false, e.Message.PlayableCards);
    PlaySound(Sound::SoundID::IngameActive);
}

void DornvaleCardManager::OnSwapCardAction(const void*, const Smartfox::Game::Dornvale::DornvaleSwapCardEventArgs& e) {
    const auto& m = e.SwapMessage;
    if (m.Cards.empty()) return;
    // One message can carry both directions, and an id of -1 means that side doesn't concern the
    // player. Receiving is handled before giving.
    if (m.FromPlayerId != -1) HandleReceiveCard(m.FromPlayerId, m.Cards);
    if (m.ToPlayerId != -1) HandleGiveCard(m.ToPlayerId, m.Cards);
}

void DornvaleCardManager::HandleReceiveCard(int fromPlayer, const Names& cards) {
    // By server player id; an id that is not seated gives nothing.
    const int seat = GetActivePositionByPlayerId(fromPlayer);
    if (seat < 0) return;
    CardList& giver = GetGroupByPosition(static_cast<PLAYER_POSITION>(seat));
    for (const auto& name : cards) {
        if (giver.empty()) return;
        // The giver's cards have no faces here, so whichever card is at the front is used and gets
        // the received name. The same card object moves over to the hand, and no new one is made.
        CardRef card = giver.front();
        giver.erase(giver.begin());
        if (!card) continue;
        card->SetCardName(name);
        AddCard(card.Get());
    }
    // Together with the flag below, this leaves the received cards raised until the player taps a
    // card. OnSelectCardHandler then lowers them and clears the flag, so only the first tap has
    // this effect.
    _currentCardPhase = PLAYING_CARD_PHASE::SWAP_ACTION;
    _selectableCardPhase = true;
    for (const auto& card : _selfCards())
        if (card) card->SetActiveCard(true);
    SortGroup();
    UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, true, false, cards);
}

void DornvaleCardManager::HandleGiveCard(int playerToGive, const Names& cards) {
    const int seat = GetActivePositionByPlayerId(playerToGive);
    if (seat < 0 || IsSouthGroup(seat)) return;
    _selectedCards.clear();
    // The seat here and the cards in _swapCards are remembered so that OnGetBackHandler can undo
    // the gift. The cards are kept in the order given, which is the order they are taken back in.
    _swapPosition = seat;
    CardList& receiver = GetGroupByPosition(static_cast<PLAYER_POSITION>(seat));
    for (const auto& name : cards) {
        CardItem* card = FindCardItemInGroup(_selfCards(), name);
        if (!card) continue;
        RemoveCard(card);
        _swapCards.emplace_back(card);
        card->SetActiveCard(false);
        // The card becomes as anonymous as the rest of the receiver's stack. If the old name
        // stayed, ShowCard would keep it when the receiver plays this card, since it names only
        // cards without one.
        card->SetCardName("");
        receiver.emplace_back(card);
    }
    _selectableCardPhase = false;
    UpdateGroup(static_cast<PLAYER_POSITION>(seat), DEFAULT_ANIM_TIME, 0, true);
    UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME);
}

void DornvaleCardManager::OnGetBackHandler(const void*, const Smartfox::Game::Dornvale::DornvaleGetBackEventArgs& e) {
    const auto& names = e.Message.Cards;
    if (names.empty()) return;
    if (e.Message.ActionType == DornvalePlayCardAction::Move) {
        // All or nothing: if fewer cards were given than are now returned, the hand stays as it
        // is. Otherwise names and cards are paired by position, first name to first card given.
        if (_swapCards.size() < names.size()) return;
        for (const auto& name : names) {
            CardRef card = _swapCards.front();
            _swapCards.erase(_swapCards.begin());
            if (!card) continue;
            card->SetCardName(name);
            if (_swapPosition >= 0) Erase(GetGroupByPosition(static_cast<PLAYER_POSITION>(_swapPosition)), card.Get());
            AddCard(card.Get());
            SortGroup();
            // Each returned card reopens the hand before the layout, because a hand locked by an
            // earlier play or pass would not make room for it.
            lockUpdate = false;
            UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0.1f);
        }
        return;
    }
    if (e.Message.ActionType != DornvalePlayCardAction::Play) return;
    for (const auto& name : names) {
        // A played card still carries its name, so it can be found by it. It leaves _playedCards
        // but stays in _trickCards, and WinTrick skips it there because it is in the hand again.
        CardItem* card = FindCardItemInGroup(_playedCards, name);
        if (!card) continue;
        Erase(_playedCards, card);
        AddCard(card);
        SortGroup();
        lockUpdate = false;
        UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0.1f);
    }
}

// ---- Taps -------------------------------------------------------------------------------------

void DornvaleCardManager::OnDownCardHandler(CardItem* card) {
    const auto game = Game();
    // Besides playable cards, any card counts while received cards are still raised, because a tap
    // on any of them is what lowers those.
    if (card && ((game && game->CanPlayCard(card->CardName())) || _selectableCardPhase)) isPointDownCard = true;
}

void DornvaleCardManager::UnselectAll() {
    // The marks are taken off before the list is cleared, since the names in it are the only way
    // back to the cards.
    for (const auto& name : _selectedCards)
        if (auto* card = AsDornvale(FindCardItemInGroup(_selfCards(), name))) card->SetSelected(false);
    _selectedCards.clear();
}

void DornvaleCardManager::LayOutWithPlayable() {
    // The playable names go in as the selectable list, so this layout does nothing outside the
    // player's turn. In it, the cards on the list are raised and all others lowered.
    UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, false, false, std::nullopt, GetCardnames(&_playableCards));
}

void DornvaleCardManager::OnSelectCardHandler(CardItem* card) {
    CardManager::OnSelectCardHandler(card);
    if (!card || !Contains(_selfCards(), card) || !IsSelfActive()) return;
    const std::string name = card->CardName();
    auto* dornvale = AsDornvale(card);
    switch (_currentCardPhase) {
        case PLAYING_CARD_PHASE::NORMAL:
            if (Has(_selectedCards, name)) {
                if (dornvale) dornvale->SetSelected(false);
                // Taking back the only selected card also withdraws the offer to play. With others
                // still selected the offer stands and only the layout changes.
                if (_selectedCards.size() == 1) {
                    _selectedCards.clear();
                    LayOutWithPlayable();
                    OnPlayableCard(false, false);
                } else {
                    std::erase(_selectedCards, name);
                    LayOutWithPlayable();
                }
            } else {
                // The card is marked before its name joins the selection. If its rank doesn't fit,
                // UnselectAll clears only the names already listed, so the mark on the newly
                // tapped card survives.
                if (dornvale) dornvale->SetSelected(true);
                HandlePlayCards(name);
                LayOutWithPlayable();
            }
            break;
        case PLAYING_CARD_PHASE::SWAP_ACTION:
            if (_selectableCardPhase) {
                UpdateGroup(PLAYER_POSITION::SELF, DEFAULT_ANIM_TIME, 0, true);
                _selectableCardPhase = false;
            }
            break;
        case PLAYING_CARD_PHASE::SWAP_ACTIVE:
            if ((!dornvale || !dornvale->Selected()) && !Has(_selectedCards, name)) {
                if (_numCardSwap == -1) return;
                _selectedCards.push_back(name);
                // The tap that reaches the number sends the exchange at once, so that card isn't
                // marked. With two to give, the first tap marks a card and the second sends both.
                // The names stay listed until HandleGiveCard clears them on the server's answer.
                if (static_cast<int>(_selectedCards.size()) == _numCardSwap) {
                    if (const auto game = Game()) game->SwapCard(_selectedCards);
                } else if (dornvale) {
                    dornvale->SetSelected(true);
                }
            } else if (Has(_selectedCards, name)) {
                std::erase(_selectedCards, name);
                if (dornvale && dornvale->Selected()) dornvale->SetSelected(false);
            }
            break;
    }
}

void DornvaleCardManager::HandlePlayCards(const std::string& name) {
    if (name.empty()) return;
    const std::string rank = GetRank(name);
    const auto table = Table();
    if ((table && table->IsBasicVariant()) || !HaveAnyJoker()) {
        Basic_HandlePlayCard(name, rank);
        return;
    }
    const std::string seed = GetSeedRank(_selectedCards);
    const auto game = Game();
    // A tap joins the selection when nothing is selected, when it is a joker, when only jokers are
    // selected so far, or when the ranks agree. With 7s selected, another 7 or a joker joins and
    // an 8 does not.
    if (_selectedCards.empty() || IsJoker(name) || seed.empty() || rank == seed) {
        Special_HandlePlayCards(name, game && game->IsSelfStartTrick());
        return;
    }
    // The rank doesn't fit, so the selection starts again with the tapped card. The second call
    // finds an empty selection and takes the branch above, so it repeats only once.
    UnselectAll();
    HandlePlayCards(name);
}

void DornvaleCardManager::Basic_HandlePlayCard(const std::string& name, const std::string& rank) {
    if (!_selectedCards.empty() && GetRank(_selectedCards.front()) != rank) {
        UnselectAll();
        HandlePlayCards(name);
        return;
    }
    const auto game = Game();
    const std::size_t tableCount = _tableLastCards.size();
    const auto meld = _meldDic.find(rank);
    const CardList group = meld == _meldDic.end() ? CardList{} : meld->second;
    if (game && game->IsSelfStartTrick()) {
        // When leading, a card that is alone in its rank is played on the first tap. From a pair,
        // the first tap waits and shows the offer, and the second completes the group and plays
        // it. A smaller part of a group goes out only through the button.
        if (group.size() == 1) {
            _selectedCards.clear();
            PlayCard(name);
            return;
        }
        _selectedCards.push_back(name);
        if (_selectedCards.size() == group.size()) {
            const Names play = std::exchange(_selectedCards, {});
            PlayCard(play);
        } else {
            OnPlayableCard(true, true);
        }
        return;
    }
    // When following, a group of exactly the size on the table is played whole by one tap. With
    // three of a rank against a pair the player must choose, so the second tap sends the play.
    if (_selectedCards.empty() && group.size() == tableCount) {
        _selectedCards.clear();
        PlayCard(GetCardnames(&group).value_or(Names{}));
        return;
    }
    _selectedCards.push_back(name);
    if (_selectedCards.size() == tableCount) {
        const Names play = std::exchange(_selectedCards, {});
        PlayCard(play);
    }
}

void DornvaleCardManager::Special_HandlePlayCards(const std::string& name, bool startTrick) {
    const std::size_t tableCount = _tableLastCards.size();
    const std::size_t handCount = _selfCards().size();
    const std::size_t selected = _selectedCards.size();
    // Three limits send the play with this tap: the size of the play on the table, the last card
    // of the hand, and the largest meld. With three cards on the table and two selected, the third
    // tap plays. The tests for zero matter because subtracting one from an unsigned zero would
    // wrap.
    if ((tableCount > 0 && selected == tableCount - 1) || (handCount > 0 && selected == handCount - 1) ||
        selected == MAX_NUM_MELD - 1) {
        _selectedCards.push_back(name);
        const Names play = std::exchange(_selectedCards, {});
        PlayCard(play);
        return;
    }
    // These counts are taken before the tapped card is added, which is why the test for a complete
    // group below adds one on the side that card belongs to.
    std::size_t jokers = 0;
    std::size_t others = 0;
    std::string seed;
    for (const auto& selectedName : _selectedCards) {
        if (IsJoker(selectedName)) {
            ++jokers;
        } else {
            ++others;
            seed = GetRank(selectedName);
        }
    }
    const auto jokerGroup = _meldDic.find(JOKER_RANK);
    const std::size_t handJokers = jokerGroup == _meldDic.end() ? 0 : jokerGroup->second.size();
    // Without a seed rank in the hand there is no group to complete: a lone joker waits too.
    const auto seedGroup = seed.empty() ? _meldDic.end() : _meldDic.find(seed);
    const bool hasSeed = seedGroup != _meldDic.end();
    const std::size_t seedCount = hasSeed ? seedGroup->second.size() : 0;
    _selectedCards.push_back(name);
    // When following, the card is only collected; the limits at the top send the play once enough
    // are chosen.
    if (!startTrick) return;
    // Complete means that every card of the seed rank and every joker in the hand is selected.
    // With two 7s and one joker, and both 7s already selected, tapping the joker gives 2 == 2 and
    // 1 == 0 + 1, so there is nothing left to add and the play goes out.
    const bool complete = hasSeed && (IsJoker(name) ? (seedCount == others && handJokers == jokers + 1)
                                                    : (seedCount == others + 1 && handJokers == jokers));
    if (complete) {
        const Names play = std::exchange(_selectedCards, {});
        PlayCard(play);
    } else {
        OnPlayableCard(true, true);
    }
}

bool DornvaleCardManager::IsPlayAllowed(const Names& names) const {
    if (!ValidateMeld(names)) return false;
    // A lead sets the size; a follow must match the play it follows.
    const auto game = Game();
    return (game && game->IsSelfStartTrick()) || _tableLastCards.empty() || names.size() == _tableLastCards.size();
}

void DornvaleCardManager::SendPlay(const Names& names, bool lastCardFirst) {
    if (!IsPlayAllowed(names)) {
        // Refused here rather than by the server: the player starts the selection over.
        Engine::Debug::LogWarning("A play the rules refuse was not sent");
        UnselectAll();
        OnPlayableCard(false, false);
        return;
    }
    // Nothing is offered again until the next turn brings a new list. The cards themselves stay in
    // the hand here: ShowCard removes them when the play comes back as an event.
    _playableCards.clear();
    if (const auto game = Game()) game->PlayCard(names, lastCardFirst);
}

// The second argument tells the module that this play empties the hand. It is worked out from the
// hand as it is now, before any card has left it.
void DornvaleCardManager::PlayCard(const std::string& name) { SendPlay(Names{name}, _selfCards().size() == 1); }

void DornvaleCardManager::PlayCard(const Names& names) { SendPlay(names, names.size() == _selfCards().size()); }

void DornvaleCardManager::OnClickPlayCard(const void*, const Base::EventArgs&) {
    // Passes a copy, because a refused play runs UnselectAll, which would otherwise empty the very
    // list being handled.
    if (!_selectedCards.empty()) PlayCard(Names(_selectedCards));
}

// ---- Offered helpers --------------------------------------------------------------------------

DornvaleCardManager::OptionalNames DornvaleCardManager::GetPlayableCards() const { return GetCardnames(&_playableCards); }

DornvaleCardManager::OptionalNames DornvaleCardManager::GetPlayableCardWithSelectedCard(const CardItem* card) {
    if (_selectedCards.empty()) return std::nullopt;
    const auto table = Table();
    return table && table->IsBasicVariant() ? Basic_PlayableCards(card) : Special_PlayableCards(card);
}

DornvaleCardManager::OptionalNames DornvaleCardManager::Basic_PlayableCards(const CardItem* card) {
    const auto meld = _meldDic.find(GetRank(card));
    // A rank held only once has nothing to add to the selection, so it gives no list rather than a
    // list of one.
    if (meld == _meldDic.end() || meld->second.size() <= 1) return std::nullopt;
    return GetCardnames(&meld->second);
}

DornvaleCardManager::OptionalNames DornvaleCardManager::Special_PlayableCards(const CardItem* card) {
    // Any other card can be joined by its own rank and by every joker in the hand. A joker depends
    // on the selection: with no rank chosen yet every active card fits, otherwise the turn's
    // playable cards are given.
    if (!IsJoker(card)) {
        const auto meld = _meldDic.find(GetRank(card));
        if (meld == _meldDic.end()) return std::nullopt;
        Names names = GetCardnames(&meld->second).value_or(Names{});
        const auto jokers = _meldDic.find(JOKER_RANK);
        if (jokers != _meldDic.end())
            for (const auto& joker : jokers->second) names.push_back(joker ? joker->CardName() : std::string());
        return names;
    }
    if (GetSeedRank(_selectedCards).empty()) {
        Names names;
        for (const auto& item : _selfCards())
            if (item && item->ActiveCard()) names.push_back(item->CardName());
        return names;
    }
    return GetCardnames(&_playableCards);
}

int DornvaleCardManager::GetActivePositionByPlayerId(int playerId) const {
    const auto game = Game();
    return game ? game->GetPositionIndexByPlayerId(playerId) : -1;
}

void DornvaleCardManager::Debugg(const CardList& cards) {
    std::string names;
    // Cards without a name are left out of the text but still counted, so a stack of five with two
    // known names logs two names and a count of 5.
    for (const auto& card : cards)
        if (card && !card->CardName().empty()) names += card->CardName() + "|";
    Engine::Debug::Log("Cards: " + names + "   Count: " + std::to_string(cards.size()));
}

} // namespace Com::Ombrix::Dornvale::View::InGame
