// How the table's cards move: the deal, the plays in the middle, the sweep of a trick, the reset
// to the desk, the game end and table join, the revolution's re-sort and the deck's shuffles.
#include "table/dornvale/DornvaleCardManager.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleCardItem.h"
#include "ui/core/TweenItem.h"
#include "ui/core/TweenView.h"

#include "core/port/SessionPort.h"

#include "core/sound/SoundManager.h"
#include "platform/base/Random.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }
std::shared_ptr<DornvaleTableManager> Table() { return ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>(); }

// A missing game module counts as not replaying, so callers fall back to animated moves. While it
// returns true, the callers in this namespace use zero durations, which puts a rejoining player
// straight into the current state of the table.
bool Replaying() {
    const auto game = Game();
    return game && game->Reconnect;
}

void PlaySound(Sound::SoundID id) {
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(id);
}

// The turn about z of a card lying on the desk. Moves to a hand or to the middle pass 0 instead,
// so a card straightens as it leaves the pile and turns back when ResetCards returns it.
constexpr float DESK_ROTATION = 90;
constexpr int SHUFFLE_DECK = 52;
// ShuffleCards also adds this to the delay of its second leg, so that leg starts just as the first
// one ends. Changing the two apart would leave a gap or an overlap.
constexpr float SHUFFLE_STEP = 0.2f;

// Without a controller the cards are laid out for the larger screen, as the controller's default.
bool IsTablet() {
    const auto* controller = Core::SessionPort::Instance();
    return !controller || controller->DeviceIsTablet();
}

} // namespace

// The card is already off the list when it is returned, so it can't be drawn twice. Empty
// references met on the way are dropped for good, and null means that no live card was left.
DornvaleCardManager::CardItem* DornvaleCardManager::TakeLastCard(CardList& list) {
    while (!list.empty()) {
        CardRef card = list.back();
        list.pop_back();
        if (card) return card.Get();
    }
    return nullptr;
}

int DornvaleCardManager::FindNextGroup(int position) const {
    const auto game = Game();
    if (!game) return -1;
    // Walks at most one full circle, starting after the given seat and trying that seat itself
    // last. With four seats and position 3 the order is 0, 1, 2, 3. The result is -1 only when no
    // seat qualifies, and DealCards ends its loop on that.
    const int n = static_cast<int>(game->Players.size());
    for (int step = 1; step <= n; ++step) {
        const int next = ((position + step) % n + n) % n;
        const auto seat = game->GetPlayerInfo(next);
        // The player's own seat is announced by its id alone and always takes part.
        if (seat && (seat->HasData || IsSouthGroup(next))) return next;
    }
    return -1;
}

Engine::Vector2 DornvaleCardManager::GetPlayedCardPosition(int numCardPlay) const {
    auto& random = Base::Random::Default();
    // The lower limit moves with the number of cards, because the point returned is only where the
    // first card lands: ShowCard sets each further card SHOWCARD_DISTANCE_OFFSET along from it.
    // The vertical spread doesn't depend on the count.
    const float x = random.Range(-SHOWCARD_RANDOM_RANGE_X - SHOWCARD_AMOUNT_PER_CARD * static_cast<float>(numCardPlay), 30.0f);
    const float y = random.Range(-SHOWCARD_RANDOM_RANGE_Y, SHOWCARD_RANDOM_RANGE_Y);
    return {x, y};
}

void DornvaleCardManager::DealCards(float delay, bool /*sortSouthGroup*/) {
    const auto game = Game();
    if (!game) return;
    const int n = game->CurrentNumberPlayer();
    const int deckCount = GetNumCardDeal(Table() ? Table()->DornvaleVariant : std::nullopt);
    const int first = std::max(0, game->GetFirstGroupIndex());
    const std::vector<int> shares = GetNumCardDealPlayer(deckCount, first);
    const bool replaying = game->Reconnect;
    // Spreads the deal over the server's waiting time, less a second and a half, with one pause
    // per full round. For 52 cards, four players and a waiting time of 10000 this is (10 - 1.5) /
    // (52 / 4 + 1), about 0.61 seconds. The floor at zero keeps a short waiting time from giving a
    // negative pause.
    const float roundStep =
        std::max(0.0f, (static_cast<float>(game->WaitingTime / 1000) - 1.5f) / static_cast<float>(deckCount / n + 1));
    const auto selfSeat = game->SelfPlayer();
    const Names selfNames = selfSeat ? selfSeat->Cards : Names{};
    // The server may hold fewer names than the computed share: the player takes only those.
    const int selfShare = std::min(shares.empty() ? 0 : shares[0], static_cast<int>(selfNames.size()));
    std::vector<int> given(static_cast<std::size_t>(n), 0);
    const float time = replaying ? 0 : DEFAULT_ANIM_TIME;
    std::size_t nextName = 0;
    int seat = first;
    for (int dealt = 0; dealt < deckCount && seat >= 0; ++dealt) {
        const bool self = IsSouthGroup(seat);
        // When the player's own names run out, the turn still passes and the round still counts,
        // but no card leaves the desk. The other seats therefore keep their places in the dealing
        // order.
        if (!self || static_cast<int>(nextName) < selfShare) {
            CardItem* card = TakeLastCard(_deskCards);
            if (!card) break;
            if (!replaying) delay += 0.01f;
            int& got = given[static_cast<std::size_t>(seat)];
            ++got;
            if (!self) {
                const auto position = static_cast<PLAYER_POSITION>(seat);
                // The faces of other seats are unknown here. The empty name matters later:
                // ShowCard writes the played name only onto a card that has none.
                card->SetCardName("");
                GetGroupByPosition(position).emplace_back(card);
                // The cards dealt before are already on their way to the one point of the seat's
                // stack: only the new one moves, not the whole stack again for each card. The seat's
                // callback rides on the card that completes its share.
                const bool last = got == shares[static_cast<std::size_t>(seat)];
                MoveOntoStack(*card, position, Anchor(HandPosition, seat), PlayerIdAt(position), time,
                              replaying ? 0 : delay, false, last);
            } else {
                card->SetCardName(selfNames[nextName++]);
                card->SetActive(false);
                AddCard(card);
                // The whole hand is laid out again for each new card, because the fan is centred
                // and its start shifts as the count grows. Only the card that completes the share
                // asks for the sort, which also reports the deal as done. On a replay UpdateGroup
                // itself sets time and delay to zero.
                UpdateGroup(PLAYER_POSITION::SELF, time, delay, false, got == selfShare, std::nullopt, std::nullopt,
                            true);
            }
        }
        // Every n turns make a round, so with four players the pause falls after cards 4, 8, 12
        // and so on. Within a round cards are only 0.01 seconds apart.
        if ((dealt + 1) % n == 0 && !replaying) delay += roundStep;
        seat = FindNextGroup(seat);
    }
}

void DornvaleCardManager::ShowCard(const Smartfox::Game::Dornvale::DornvalePlayCardEventArgs& args, bool /*force*/) {
    const int seat = GetActivePositionByPlayerId(args.PlayerId);
    // A player id that is not seated has no cards to show.
    if (seat < 0) return;
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    const bool mine = IsSouthGroup(seat);
    CardList shown;
    bool complete = true;
    // The player's cards are picked by name and all must be found, otherwise the method leaves
    // before anything has changed. Other seats' cards have no names, so as many as were played
    // come off the front of the stack, up to what it holds.
    if (mine) {
        for (const auto& card : _selfCards())
            if (card && std::find(args.Cards.begin(), args.Cards.end(), card->CardName()) != args.Cards.end())
                shown.push_back(card);
        if (shown.size() != args.Cards.size()) return;
        RemoveCard(shown);
    } else {
        CardList& group = GetGroupByPosition(static_cast<PLAYER_POSITION>(seat));
        const std::size_t take = std::min(group.size(), args.Cards.size());
        // When the stack held too few cards, those found are still shown, but the method stops
        // after the moves and leaves _tableLastCards, _playedCards and the seat's layout as they
        // were.
        complete = take == args.Cards.size();
        shown.assign(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(take));
        group.erase(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(take));
    }
    const Engine::Vector2 centre = GetPlayedCardPosition(static_cast<int>(args.Cards.size()));
    const bool replaying = Replaying();
    const bool first = args.FirstPlayerEnd;
    if (first) PlaySound(Sound::SoundID::FirstWin);
    const auto position = static_cast<PLAYER_POSITION>(seat);
    // The play it beat goes under it, dimmed: the trick reads as the one play to beat on top.
    for (const auto& beaten : _tableLastCards)
        if (beaten) beaten->SetOpaque(false);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        CardItem* card = shown[i].Get();
        if (!card) continue;
        card->KillTween(true);
        if (card->CardName().empty() && i < args.Cards.size()) card->SetCardName(args.Cards[i]);
        ++_showIndex;
        _trickCards.push_back(shown[i]);
        card->SetActiveCard(false);
        card->SetOpaque(true);
        // In flight a card is drawn above the trick, and on landing it drops to its place in it.
        // The first two cards after a reset fly at depths 1100 and 1101 and land at 1 and 2. Both
        // values are fixed here, so plays that overlap in time still stack in the order they
        // arrived.
        const int upperDepth = 1099 + _showIndex;
        const int landedDepth = static_cast<int>(_trickCards.size());
        const CardRef ref(card);
        auto begin = [this, ref, upperDepth](const std::any&) {
            PlaySound(Sound::SoundID::PlayCard);
            if (ref) SetDepthCard(ref.Get(), upperDepth);
        };
        const int playerId = args.PlayerId;
        // Runs once for each card, so a play of three raises the count three times. The cards left
        // the group before the moves began, and the size is read at landing, so each call already
        // excludes the full play.
        auto done = [this, ref, landedDepth, playerId, position, first](const std::any&) {
            if (!ref) return;
            SetDepthCard(ref.Get(), landedDepth);
            if (Engine::Transform* under = CenterUnderPosition.Get()) ref->GetTransform()->SetParent(under, true);
            OnPlayedCard(playerId, static_cast<int>(GetGroupByPosition(position).size()));
            if (first) OnLastCardPlay();
        };
        const Engine::Vector2 at{centre.x + SHOWCARD_DISTANCE_OFFSET * static_cast<float>(i), centre.y};
        if (first)
            card->MoveLastCard(CenterUponPosition.Get(), at, SCALE_TABLE(), 0, replaying ? 0 : 0.8f, 0, begin, done);
        else
            card->Move(CenterUponPosition.Get(), at, SCALE_TABLE(), 0, replaying ? 0 : DEFAULT_ANIM_TIME, 0, begin, done);
    }
    if (!complete) return;
    if (mine) {
        // The layout has to come before the lock: once lockUpdate is set, UpdateGroup returns at
        // once for the player's hand and the gap left by the play would stay open.
        UpdateGroup(position, DEFAULT_ANIM_TIME, 0.3f);
        lockUpdate = true;
    } else {
        UpdateGroup(position, DEFAULT_ANIM_TIME, 0, true);
    }
    // The size of this list is what IsPlayAllowed measures the next play against. It is replaced
    // only after the loop above has dimmed the play it held before.
    _tableLastCards = shown;
    _playedCards.insert(_playedCards.end(), shown.begin(), shown.end());
    (void)self;
}

void DornvaleCardManager::OnTrickEndHandler(const void*, const Smartfox::Game::Dornvale::DornvaleTrickEndEventArgs& e) {
    // The sweep works from _trickCards, so clearing _tableLastCards afterwards doesn't affect it.
    // With that list empty, the next play is a lead and may have any size that ValidateMeld
    // accepts.
    WinTrick(false, e.Message.PlayerId);
    for (const auto& card : _selfCards())
        if (card) card->SetActiveCard(true);
    _tableLastCards.clear();
}

void DornvaleCardManager::WinTrick(bool /*force*/, int winnerId) {
    const auto game = Game();
    const int seat = game ? game->FindIndexByPlayerId(winnerId) : -1;
    Engine::Transform* anchor = Anchor(WinTrickPositions, seat);
    // An unknown winner leaves the trick on the table for the next sweep or the round's reset.
    if (!anchor) return;
    // Cards that are back in the player's hand are left out. OnGetBackHandler returns a played
    // card to the hand without taking it off _trickCards, and without this test the sweep would
    // carry it away to the winner.
    CardList sweep;
    for (const auto& card : _trickCards)
        if (card && !Contains(_selfCards(), card.Get())) sweep.push_back(card);
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        CardItem* card = sweep[i].Get();
        _playersTrickCards[seat].push_back(sweep[i]);
        const bool firstCard = i == 0;
        const bool lastCard = i + 1 == sweep.size();
        // Both effects belong to the start of a move, not its end: the sound comes with the first
        // card, and the trick end is raised when the last card sets off, before it reaches the
        // winner.
        auto begin = [this, firstCard, lastCard](const std::any&) {
            if (firstCard) PlaySound(Sound::SoundID::TrickGained);
            if (lastCard) OnTrickEnd();
        };
        const bool replaying = Replaying();
        card->Move(anchor, {0, 0}, SCALE_TABLE(), 0, replaying ? 0 : DEFAULT_ANIM_TIME,
                   replaying ? 0 : DEFAULT_ANIM_TIME_OFFSET, begin);
    }
    _trickCards.clear();
}

void DornvaleCardManager::OnRoundEndHandler(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs&) {
    // ResetCardGroups empties the groups and refills the desk list, and ResetCards then brings the
    // card objects themselves back to the pile. The next deal needs both.
    ResetCardGroups();
    ResetCards(!Replaying(), {});
}

void DornvaleCardManager::ResetCards(bool hasAnimation, CardItem::Callback onComplete) {
    Engine::Transform* desk = DeskCardPosition.Get();
    for (std::size_t i = 0; i < allCards.size(); ++i) {
        CardItem* card = allCards[i].Get();
        if (!card) continue;
        _showIndex = 0;
        card->KillTween(true);
        SetDepthCard(card, static_cast<int>(i));
        card->SetCardName("");
        card->SetActiveCard(true);
        const Engine::Vector2 at{0, 0.5f * static_cast<float>(i)};
        if (hasAnimation) {
            const bool last = i + 1 == allCards.size();
            card->Move(desk, at, SCALE_TABLE(), DESK_ROTATION, DEFAULT_ANIM_TIME, 0.01f * static_cast<float>(i), {},
                       last ? onComplete : CardItem::Callback{});
        } else {
            Engine::Transform* transform = card->GetTransform();
            if (desk) transform->SetParent(desk, false);
            transform->SetLocalPosition({at.x, at.y, 0});
            transform->SetLocalScale(SCALE_TABLE());
            transform->SetLocalEulerAngles({0, 0, DESK_ROTATION});
        }
    }
    _playersCards.clear();
}

void DornvaleCardManager::OnGameEnd(const void*, const Smartfox::Game::Dornvale::DornvaleGameEndArgs&) {
    ResetCardGroups();
    CardZoomOut();
}

void DornvaleCardManager::CardZoomOut() {
    // Cards are hidden by scale alone and stay active objects, so they keep their place in the
    // pile. CardZoomIn, run when a table is joined, brings them back.
    for (const auto& card : allCards)
        if (card) card->GetTransform()->SetLocalScale({0, 0, 1});
}

void DornvaleCardManager::CardZoomIn() {
    for (const auto& card : allCards) {
        if (!card) continue;
        Engine::GameObject* object = card->GetGameObject();
        if (!object->ActiveSelf()) object->SetActive(true);
        Engine::Transform* transform = card->GetTransform();
        // A card already at full scale is left alone, so joining with cards in view doesn't make
        // them shrink and grow again. The rest start from a twentieth of full size rather than
        // from whatever scale they had.
        if (transform->LocalScale() == Engine::Vector3{1, 1, 1}) continue;
        transform->SetLocalScale({0.05f, 0.05f, 1});
        auto tween = ::Com::Ombrix::View::TweenView::ScaleTo(transform, SCALE_TABLE(), DEFAULT_ANIM_TIME);
        tween->SetEaseType(Engine::Tween::Ease::OutQuint).SetMulti(true);
        tween->Start();
    }
}

void DornvaleCardManager::OnRevolution(const void*, const Smartfox::Game::Dornvale::DornvaleRevolutionEventArgs&) {
    StartCoroutine(RevolutionRoutine(!Replaying()));
}

Base::Enumerator DornvaleCardManager::RevolutionRoutine(bool wait) {
    if (wait) co_yield Engine::WaitForSeconds{DEFAULT_ANIM_TIME};
    // The sort must come first, because RevoJump copies the hand and gives out positions by index.
    // The wait before it is as long as the ordinary move of a played card in ShowCard.
    SortGroup();
    RevoJump();
}

void DornvaleCardManager::RevoJump() {
    const CardList hand = _selfCards();
    if (hand.empty()) return;
    Engine::Transform* anchor = Anchor(HandPosition, static_cast<int>(PLAYER_POSITION::SELF));
    const int handCount = static_cast<int>(hand.size());
    // Centres the row on the anchor: five cards start at minus two card distances and end at plus
    // two. The cards are moved directly rather than through UpdateGroup, so the new order shows
    // even while lockUpdate holds the hand.
    float x = static_cast<float>(handCount - 1) * REVOLUTION_CARD_DISTANCE * -0.5f;
    float delay = 0.01f;
    const bool replaying = Replaying();
    // Position and delay advance in the loop header, so an empty reference still uses up its slot
    // and the cards after it keep their places.
    for (int i = 0; i < handCount; ++i, x += REVOLUTION_CARD_DISTANCE, delay += 0.03f) {
        CardItem* card = hand[static_cast<std::size_t>(i)].Get();
        if (!card) continue;
        const CardRef ref(card);
        const int depth = i + DEPT_CARD_IN_HAND;
        auto begin = [this, ref, depth](const std::any&) {
            if (ref) SetDepthCard(ref.Get(), depth);
        };
        // Three ways to the same slot: a replay places the card at once, the left half jumps, and
        // the rest slide. With five cards 5 / 2 is 2, so cards 0 and 1 jump and 2, 3 and 4 slide.
        // The jump doesn't go through Move, so it sets the depth in its own start callback.
        if (replaying) {
            card->Move(anchor, {x, HAND_Y}, SCALE_HAND(), 0, 0, 0, begin);
        } else if (i < handCount / 2) {
            Engine::Transform* transform = card->GetTransform();
            if (anchor) transform->SetParent(anchor, true);
            auto jump = Engine::Tween::LocalJump(transform, {x, HAND_Y, 0}, 800, 1, DEFAULT_ANIM_TIME);
            jump->SetDelay(delay);
            jump->SetOnStart([this, ref, depth] {
                if (ref) SetDepthCard(ref.Get(), depth);
            });
        } else {
            card->Move(anchor, {x, HAND_Y}, SCALE_HAND(), 0, DEFAULT_ANIM_TIME, delay, begin);
        }
    }
}

void DornvaleCardManager::NewShuffleCards(float /*delay*/) {
    Engine::Transform* desk = DeskCardPosition.Get();
    const float aside = IsTablet() ? -300.0f : -130.0f;
    const int shuffled = std::min(SHUFFLE_DECK, static_cast<int>(allCards.size()));
    for (int index = shuffled - 1; index >= 0; --index) {
        CardItem* card = allCards[static_cast<std::size_t>(index)].Get();
        if (!card) continue;
        const bool odd = index % 2 == 1;
        const float y = 0.5f * static_cast<float>(index);
        // Odd cards step aside while even ones keep to the pile's axis, which splits the deck in
        // two. The move home is queued now with a two second delay rather than chained to the end
        // of the first.
        card->Move(desk, {odd ? aside : 0.0f, y}, SCALE_TABLE(), DESK_ROTATION, SHUFFLE_STEP, 0);
        card->Move(desk, {0, y}, SCALE_TABLE(), DESK_ROTATION, SHUFFLE_STEP, 2.0f);
        const CardRef ref(card);
        StartCoroutine(DelayShuffle(ref, 0.3f, odd, true));
        StartCoroutine(DelayShuffle(ref, 0.2f + 0.04f * static_cast<float>(index), odd, false));
    }
}

void DornvaleCardManager::ShuffleCards(float delay) {
    Engine::Transform* desk = DeskCardPosition.Get();
    constexpr int half = SHUFFLE_DECK / 2;
    if (static_cast<int>(allCards.size()) < SHUFFLE_DECK) return;
    auto slot = [](int k) { return Engine::Vector2{0, 0.5f * static_cast<float>(k)}; };
    // Pairs each card of the lower half with the one 26 places above it, 0 with 26 up to 25 with
    // 51, and trades their slots. A deck shorter than 52 has no such pairs and was turned away
    // above.
    for (int index = 0; index < half; ++index) {
        const auto a = static_cast<std::size_t>(index);
        const auto b = static_cast<std::size_t>(index + half);
        const CardRef first = allCards[a];
        const CardRef second = allCards[b];
        if (!first || !second) continue;
        // Each landing reads the other card's depth as it stands then.
        auto firstAside = [this, first, second](const std::any&) {
            if (first && second) SetDepthCard(first.Get(), second->Depth() + half);
        };
        auto secondHome = [this, first, second](const std::any&) {
            if (first && second) SetDepthCard(second.Get(), first->Depth());
        };
        first->Move(desk, {first->WidthCard(), 0.5f * static_cast<float>(index)}, SCALE_TABLE(), DESK_ROTATION,
                    SHUFFLE_STEP, delay, {}, firstAside);
        first->Move(desk, slot(index + half), SCALE_TABLE(), DESK_ROTATION, SHUFFLE_STEP, delay + SHUFFLE_STEP, {}, {},
                    {}, {}, false);
        second->Move(desk, slot(index), SCALE_TABLE(), DESK_ROTATION, DEFAULT_ANIM_TIME, delay, {}, secondHome);
        // Keeps allCards in step with the pile: the card sent to slot(index) now sits at that
        // index, as ResetCards expects when it derives height and depth from the order. The
        // callbacks hold their own references, so the swap doesn't change which cards they touch.
        std::swap(allCards[a], allCards[b]);
    }
}

// The reference is taken by value so that the coroutine keeps its own copy across the wait. It is
// looked up again afterwards, because the card may be gone by then or may not be a
// DornvaleCardItem.
Base::Enumerator DornvaleCardManager::DelayShuffle(CardRef card, float seconds, bool isLeft, bool ready) {
    co_yield Engine::WaitForSeconds{seconds};
    auto* item = AsDornvale(card.Get());
    if (!item) co_return;
    if (ready) item->StartReadyShuffle(isLeft);
    else item->StartShuffle(isLeft);
}

} // namespace Com::Ombrix::Dornvale::View::InGame
