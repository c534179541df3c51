/*
 * Checks how the card manager builds its pool of cards, turns a finger's path into a selection and
 * orders the cards by depth. A recording subclass stores what the two hooks are told, as card
 * names. Deal() must run before Slide(), because the path is given as indexes into the dealt pool.
 * Whether a press counts depends on the scene's game, whose `playable` set each test fills before
 * touching a card.
 */
#include "table/cards/CardManager.h"
#include "table/cards/CardPrefab.h"

#include "tests/table/TableScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::InGame::CardBase;
using testing::ElementsAre;
using testing::IsEmpty;

// Records what the base reports to the product's card manager.
class RecordingCardManager : public CardManager {
public:
    std::vector<std::string> selected;
    std::vector<std::string> slides;

protected:
    void OnSelectCardHandler(CardItem* card) override { selected.push_back(card->CardName()); }
    // A null card means the finger is over no card and is stored as "none", which keeps it visible
    // in the order of reports.
    void OnUpdateGroupCard(CardItem* card) override { slides.push_back(card ? card->CardName() : "none"); }
};

class CardManagerTest : public Testing::TableScene {
protected:
    CardManagerTest() {
        Engine::GameObject* object = Box("Cards", CanvasRect(), {100, 200}, {600, 140});
        manager = object->AddComponent<RecordingCardManager>();
        // The prefab builds a new card under the parent it is given, so each card of the pool is
        // an object of its own.
        manager->BaseCard = Engine::Prefab("Card", [](Engine::Transform* parent) { return BuildCard(parent)->GetGameObject(); });
        manager->Container = object->GetTransform();
        loop.RunFrames(1);
    }

    // Four cards side by side, face up and active, 3H, 7D, QS and 2C from the left.
    void Deal() {
        // InitCard fills the pool only once, so Deal() needs a manager whose pool has not been
        // made yet.
        manager->InitCard(4);
        const char* names[] = {"3H", "7D", "QS", "2C"};
        for (int i = 0; i < 4; ++i) {
            CardItem* card = manager->allCards[i].Get();
            // With anchors and pivot at the lower left, the cards' left edges stand at 0, 100, 200
            // and 300 in the container.
            auto* rect = static_cast<Engine::Gui::RectTransform*>(card->GetTransform());
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 0});
            rect->SetPivot({0, 0});
            rect->SetAnchoredPosition({static_cast<float>(i) * 100, 0});
            card->SetCardName(names[i]);
            card->SetActiveCard(true);
        }
        loop.RunFrames(1);
    }
    Engine::Vector2 Centre(int card) const {
        return Testing::UiDriver::ScreenCenterOf(*manager->allCards[card]->GetGameObject());
    }
    // A finger pressed on the first card, slid over the others in turn, lifted on the last.
    void Slide(const std::vector<int>& cards) {
        std::vector<Engine::Vector2> points;
        // All points are taken before the drag starts, so cards that move during it do not shift
        // the path.
        for (int card : cards) points.push_back(Centre(card));
        ui.DragAlong(points);
    }

    RecordingCardManager* manager = nullptr;
};

TEST_F(CardManagerTest, ThePoolIsMadeOnceFaceDownAndNamedInOrder) {
    manager->InitCard(52);
    ASSERT_EQ(manager->allCards.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        CardItem* card = manager->allCards[i].Get();
        EXPECT_EQ(card->GetGameObject()->Name(), std::to_string(i));
        EXPECT_EQ(card->GetTransform()->Parent(), manager->Container.Get());
        EXPECT_EQ(card->CardName(), "");
    }
    // Asking for 54 after 52 adds nothing: the first call fixes the size of the pool.
    manager->InitCard(54);
    EXPECT_EQ(manager->allCards.size(), 52u);
    EXPECT_EQ(manager->count, 52);
}

TEST_F(CardManagerTest, PressSlideAndReleaseSelectTheCardUnderTheFinger) {
    // Only the card under the press has to be playable. Path {1, 2} presses 7D, which is allowed,
    // and lifts on QS, which is then selected although the game would refuse it. Path {0, 1}
    // presses the refused 3H, so the lift on 7D selects nothing.
    const struct {
        const char* name;
        std::vector<std::string> playable;
        std::vector<int> path;
        std::vector<std::string> selected;
    } cases[] = {
        {"press and release on a playable card", {"7D"}, {1}, {"7D"}},
        {"slide to a neighbour", {"7D"}, {1, 2}, {"QS"}},
        {"slide across the hand", {"3H"}, {0, 1, 2, 3}, {"2C"}},
        {"a press the game refuses arms nothing", {"7D"}, {0, 1}, {}},
    };
    Deal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->selected.clear();
        // Clears the armed press by hand, so that no case can depend on the one before it.
        manager->isPointDownCard = false;
        game->playable = {c.playable.begin(), c.playable.end()};
        Slide(c.path);
        EXPECT_EQ(manager->selected, c.selected);
    }
}

TEST_F(CardManagerTest, AReleaseAwayFromTheCardsKeepsThePressArmed) {
    Deal();
    game->playable = {"7D"};
    // Pressed on 7D and lifted 300 above it, over no card: nothing is selected and the press stays
    // armed.
    ui.DragAlong({Centre(1), Centre(1) + Engine::Vector2{0, 300}});
    EXPECT_THAT(manager->selected, IsEmpty());
    EXPECT_TRUE(manager->isPointDownCard);
    // Now no card is playable, so the selection of 3H can come only from the press that is still
    // armed.
    game->playable.clear();
    Slide({0});
    EXPECT_THAT(manager->selected, ElementsAre("3H")) << "still armed: the refused card is chosen";
    EXPECT_THAT(manager->slides, ElementsAre("7D", "none", "3H"));
}

TEST_F(CardManagerTest, TheSlideIsReportedOncePerChangeAndNotDuringAReplay) {
    Deal();
    game->playable = {"3H"};
    // Three cards give three reports, though the finger may spend several frames on each.
    Slide({0, 1, 2});
    EXPECT_THAT(manager->slides, ElementsAre("3H", "7D", "QS"));

    manager->slides.clear();
    game->playable = {"3H"};
    Touch(Centre(0), Engine::TouchPhase::Began);
    // While Reconnect is set, the moves to 7D and QS go unreported. Once it is cleared, one frame
    // reports the card now under the finger, so QS appears and 7D is lost.
    game->Reconnect = true;
    Touch(Centre(1), Engine::TouchPhase::Moved);
    Touch(Centre(2), Engine::TouchPhase::Moved);
    EXPECT_THAT(manager->slides, ElementsAre("3H")) << "the press came before the replay";
    game->Reconnect = false;
    loop.RunFrames(1);
    EXPECT_THAT(manager->slides, ElementsAre("3H", "QS")) << "the change after the replay";
    // Lifts the finger so that the touch does not stay down beyond this test.
    Touch(Centre(2), Engine::TouchPhase::Ended);
}

TEST_F(CardManagerTest, DepthsSetInOneFrameReorderTheCardsAtItsEnd) {
    manager->InitCard(3);
    CardItem* a = manager->allCards[0].Get();
    CardItem* b = manager->allCards[1].Get();
    CardItem* c = manager->allCards[2].Get();
    // Depths 102, 100 and 101 sort to b, c, a, so the sibling indexes become 0, 1 and 2 in that
    // order. The values themselves are not used as indexes.
    manager->SetDepthCard(a, 102);
    manager->SetDepthCard(b, 100);
    manager->SetDepthCard(c, 101);
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 0u) << "not before the end of the frame";
    loop.RunFrames(1);
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 0u);
    EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 1u);
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 2u);
}

} // namespace
