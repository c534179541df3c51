#pragma once

#include "table/cards/CardItem.h"
#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

namespace Com::Ombrix::View::InGame::CardBase {

// The table's card layer: the pool of cards made once, the press-slide-release selection over
// them, and their drawing order kept in step with their depths, re-ordered once per frame.
class CardManager : public BaseView {
public:
    static constexpr float MIN_DRAG_DISTANCE = 15.0f;
    static constexpr std::int8_t VARIANT_ANY_PLAYER = 0;
    static constexpr int DEPT_CARD_IN_TABLE = 0;
    static constexpr int DEPT_CARD_IN_HAND = 100;

    // Scene data: the card template and where new cards go.
    Engine::Prefab BaseCard;
    Engine::Ref<Engine::Transform> Container;

    Engine::Ref<CardItem> oldSelectCard;
    Engine::Ref<CardItem> newSelectCard;
    std::vector<Engine::Ref<CardItem>> allCards;
    bool isPointDownCard = false;
    int count = 0;

    // Fills an empty pool; a pool that holds cards is reused as it is.
    void InitCard(int numberCard);
    CardItem* CreateSimpleCard();
    void SetDepthCard(CardItem* card, int depth);
    static int Compare(const CardItem& a, const CardItem& b);
    Base::Enumerator SortDepthCard();

protected:
    void Start() override;
    void LateUpdate() override;

    virtual void OnDownCardHandler(CardItem* card);
    virtual void OnExitCardHandler(CardItem* card);
    virtual void OnUpCardHandler(CardItem* card);
    virtual void OnEnterCardHandler(CardItem* card);
    virtual void OnSelectCardHandler(CardItem* card) {}
    virtual void OnUpdateGroupCard(CardItem* card) {}

private:
    std::vector<Engine::Ref<CardItem>> _sortCards;
    bool _hasSortDepthCard = false;
};

} // namespace Com::Ombrix::View::InGame::CardBase
