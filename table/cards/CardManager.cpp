/*
 * Makes the table's cards from a template and turns their pointer callbacks into one selection: a
 * press on a playable card arms it, entering a card makes that card the candidate, and a release
 * hands the candidate to OnSelectCardHandler. LateUpdate compares the last reported candidate with
 * the current one and tells the subclass when they differ. Depth changes raise a flag, which
 * LateUpdate turns into one sort of the cards' sibling order at the end of the frame.
 */
#include "table/cards/CardManager.h"

#include "table/TableModules.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "realtime/game/common/BaseGameManager.h"

#include <algorithm>
#include <string>

namespace Com::Ombrix::View::InGame::CardBase {

using Smartfox::Game::Common::BaseGameManager;

void CardManager::Start() {
    Init();
    AddEvent();
}

void CardManager::InitCard(int numberCard) {
    if (!allCards.empty()) return;
    for (int i = 0; i < numberCard; ++i)
        if (CardItem* card = CreateSimpleCard()) allCards.emplace_back(card);
}

CardItem* CardManager::CreateSimpleCard() {
    Engine::GameObject* object = Engine::Object::Instantiate(BaseCard, Container.Get());
    if (!object) return nullptr;
    auto* card = object->GetComponent<CardItem>();
    if (!card) return nullptr;
    // Names are running numbers, taken after the null checks, so a failed copy uses none up.
    object->SetName(std::to_string(count++));
    Engine::Transform* transform = object->GetTransform();
    transform->SetParent(Container.Get(), true);
    // The local pose is reset after the parenting, which would otherwise leave the card with an
    // offset or scale of its own in the container.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalScale({1, 1, 1});
    card->OnEnterCard = [this](CardItem* c) { OnEnterCardHandler(c); };
    card->OnExitCard = [this](CardItem* c) { OnExitCardHandler(c); };
    card->OnUpCard = [this](CardItem* c) { OnUpCardHandler(c); };
    card->OnDownCard = [this](CardItem* c) { OnDownCardHandler(c); };
    object->SetActive(true);
    card->SetCardName("");
    return card;
}

void CardManager::SetDepthCard(CardItem* card, int depth) {
    if (!card) return;
    card->SetDepth(depth);
    _hasSortDepthCard = true;
}

int CardManager::Compare(const CardItem& a, const CardItem& b) {
    if (a.Depth() > b.Depth()) return 1;
    if (a.Depth() < b.Depth()) return -1;
    return 0;
}

void CardManager::OnDownCardHandler(CardItem* card) {
    const auto game = Module<BaseGameManager>();
    if (game && card && game->CanPlayCard(card->CardName())) isPointDownCard = true;
}

void CardManager::OnEnterCardHandler(CardItem* card) {
    if (isPointDownCard) newSelectCard = card;
}

void CardManager::OnExitCardHandler(CardItem*) { newSelectCard = nullptr; }

void CardManager::OnUpCardHandler(CardItem*) {
    CardItem* selected = newSelectCard.Get();
    if (!selected) return;
    isPointDownCard = false;
    OnSelectCardHandler(selected);
}

void CardManager::LateUpdate() {
    const auto game = Module<BaseGameManager>();
    const bool replaying = game && game->Reconnect;
    // While Reconnect is set, the difference is left pending and is reported later if the press
    // still holds.
    if (isPointDownCard && oldSelectCard.Get() != newSelectCard.Get() && !replaying) {
        oldSelectCard = newSelectCard;
        OnUpdateGroupCard(newSelectCard.Get());
    }
    if (_hasSortDepthCard) {
        // Cleared before the coroutine starts, so a depth set while it waits asks for another
        // sort.
        _hasSortDepthCard = false;
        StartCoroutine(SortDepthCard());
    }
}

Base::Enumerator CardManager::SortDepthCard() {
    _sortCards = allCards;
    co_yield Engine::WaitForEndOfFrame{};
    // A card can be destroyed during the wait; its entry goes first, because the comparison and
    // the loop below dereference what is left.
    std::erase_if(_sortCards, [](const Engine::Ref<CardItem>& card) { return !card; });
    std::sort(_sortCards.begin(), _sortCards.end(), [](const Engine::Ref<CardItem>& a, const Engine::Ref<CardItem>& b) {
        return Compare(*a, *b) < 0;
    });
    // Depths 100, 0 and 50 end up as 0, 50, 100 at sibling indices 0, 1, 2. Cards of equal depth
    // have no guaranteed order, as std::sort is not stable.
    for (std::size_t i = 0; i < _sortCards.size(); ++i) _sortCards[i]->GetTransform()->SetSiblingIndex(i);
}

} // namespace Com::Ombrix::View::InGame::CardBase
