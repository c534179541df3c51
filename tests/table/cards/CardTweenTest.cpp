/*
 * Checks the card's animation queue: when a queued tween is cut short, which callbacks run and
 * where the card ends up. The fixture puts a card into a hand and moves it to a pile, while tagged
 * callbacks write begin and complete into `log`. Most rules are rows of one table; each row drives
 * the card itself, then the shared test compares the log and the number of tweens still queued.
 * Time passes only through Run() or the frame loop, so the seconds in a case decide what has
 * happened by each check.
 */
#include "table/cards/CardItem.h"
#include "table/cards/CardPrefab.h"

#include "tests/table/TableScene.h"

#include "platform/engine/Time.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::InGame::CardBase;
using Engine::Vector3;

// Its members are public because the case functions are free lambdas that reach the card and the
// log from outside.
class CardTweenTest : public Testing::TableScene {
public:
    CardTweenTest() {
        hand = Box("Hand", CanvasRect(), {100, 100}, {400, 200})->GetTransform();
        pile = Box("Pile", CanvasRect(), {500, 300}, {200, 200})->GetTransform();
        card = BuildCard(hand);
        card->SetCardName("3H");
        loop.RunFrames(1);
    }

    // A begin and a complete callback that write "<tag> begin" and "<tag> complete".
    CardItem::Callback Begin(const std::string& tag) {
        // The tag is copied into the callback, since it may run long after the caller's string is
        // gone.
        return [this, tag](const std::any&) { log.push_back(tag + " begin"); };
    }
    CardItem::Callback Done(const std::string& tag) {
        return [this, tag](const std::any&) { log.push_back(tag + " complete"); };
    }
    // `force` decides whether the move enters the queue; `zoom` adds a swell in scale on the way.
    // Scale 1 and angle 0 are fixed, so cases built on this differ in place and timing.
    void MoveTo(const std::string& tag, Engine::Vector2 position, float time, float delay, bool force = true,
                bool zoom = false) {
        card->Move(pile, position, {1, 1, 1}, 0, time, delay, Begin(tag), Done(tag), {}, {}, force, false, zoom);
    }
    // The position is relative to the current parent, so its meaning changes when the card passes
    // from hand to pile. Comparisons across that change use the world position instead.
    Vector3 At() const { return card->GetTransform()->LocalPosition(); }
    void Run(double seconds) { TableScene::Run(seconds); }

    Engine::Transform* hand = nullptr;
    Engine::Transform* pile = nullptr;
    CardItem* card = nullptr;
    std::vector<std::string> log;
};

// `run` does the moves and its own checks; `log` and `queuedAfter` are compared after it returns,
// so a case has to run long enough for the callbacks it expects.
struct QueueCase {
    const char* name;
    std::function<void(CardTweenTest&)> run;
    std::vector<std::string> log;
    int queuedAfter;
};

// The rules of the animation queue, each case run on a fresh card in a hand, moving to the pile.
const QueueCase queueCases[] = {
    {"TimeZeroEndsAtOnceUnderTheNewParent",
     [](CardTweenTest& t) {
         // With no time and no delay everything is done inside the call: no frame is run before
         // the checks.
         t.card->Move(t.pile, {10, 20}, {1.2f, 1.2f, 1}, 30, 0, 0, t.Begin("a"), t.Done("a"));
         EXPECT_EQ(t.card->GetTransform()->Parent(), t.pile);
         EXPECT_EQ(t.At(), (Vector3{10, 20, 0}));
         EXPECT_EQ(t.card->GetTransform()->LocalScale(), (Vector3{1.2f, 1.2f, 1}));
         EXPECT_NEAR(t.card->GetTransform()->LocalEulerAngles().z, 30, 1e-3);
         EXPECT_FALSE(t.card->HasTween());
     },
     {"a begin", "a complete"}, 0},
    {"ADelayUnderTheQueuedFullTimeSnapsTheQueuedTweenFirst",
     [](CardTweenTest& t) {
         t.MoveTo("a", {50, 0}, 0.5f, 0);
         t.Run(0.1);
         // The first move needs 0.5 in all and the second has a delay of 0, which is less. So the
         // first jumps to {50, 0} and completes before the second begins.
         t.MoveTo("b", {0, 50}, 0.5f, 0);
         EXPECT_EQ(t.At(), (Vector3{50, 0, 0})) << "at a's end before b moves";
         t.Run(1);
         EXPECT_EQ(t.At(), (Vector3{0, 50, 0}));
     },
     {"a begin", "a complete", "b begin", "b complete"}, 0},
    {"ADelayOfTheFullTimeLeavesTheQueuedTweenRunning",
     [](CardTweenTest& t) {
         t.MoveTo("a", {50, 0}, 0.5f, 0);
         // A delay of 0.6 is beyond the first move's 0.5, so both stay queued. At 0.3 the first is
         // halfway through its time; the second runs from 0.6 to 1.1 and is over by 1.3.
         t.MoveTo("b", {0, 50}, 0.5f, 0.6f);
         EXPECT_EQ(t.card->TweenCount(), 2);
         t.Run(0.3);
         EXPECT_GT(t.At().x, 0) << "a still moves";
         EXPECT_LT(t.At().x, 50);
         t.Run(1);
         EXPECT_EQ(t.At(), (Vector3{0, 50, 0}));
     },
     {"a begin", "a complete", "b begin", "b complete"}, 0},
    {"AnUnforcedTweenIsNotQueuedButIsStoppedWhereItStands",
     [](CardTweenTest& t) {
         // The count stays 0 because an unforced move skips the queue, yet HasTween still sees it.
         // Stopping it at 0.3 leaves the card there, and "a complete" is not logged.
         t.MoveTo("a", {50, 0}, 1, 0, false);
         EXPECT_EQ(t.card->TweenCount(), 0);
         EXPECT_TRUE(t.card->HasTween());
         t.Run(0.3);
         const Vector3 stood = t.At();
         t.card->KillTween(false);
         t.Run(1);
         EXPECT_EQ(t.At(), stood);
         EXPECT_FALSE(t.card->HasTween());
     },
     {"a begin"}, 0},
    {"KillWithoutForceRunsPendingCallbacksAndLeavesTheCard",
     [](CardTweenTest& t) {
         // The kill comes during the delay of 1, before the card has moved. Both callbacks still
         // run, so code waiting for the completion is not left hanging.
         t.MoveTo("a", {50, 0}, 0.5f, 1);
         const Vector3 before = t.card->GetTransform()->Position();
         t.card->KillTween(false);
         EXPECT_EQ(t.card->GetTransform()->Position(), before);
         t.Run(2);
         EXPECT_EQ(t.card->GetTransform()->Position(), before);
     },
     {"a begin", "a complete"}, 0},
    {"ForcedKillRunsNoCallback",
     [](CardTweenTest& t) {
         // The same pending move, killed by force: neither callback runs, even after the time it
         // would have needed.
         t.MoveTo("a", {50, 0}, 0.5f, 1);
         t.card->KillTween(true);
         t.Run(2);
     },
     {}, 0},
    {"TheZoomCompletesAtHalfTimeWhileTheCardStillMoves",
     [](CardTweenTest& t) {
         // The completion is due at 0.5, half of the full time. The queue still holds the move at
         // 0.4 and is empty at 0.6, while place and scale go on changing until 1.
         t.MoveTo("a", {60, 0}, 1, 0, true, true);
         t.Run(0.4);
         EXPECT_EQ(t.card->TweenCount(), 1);
         t.Run(0.2);
         EXPECT_EQ(t.card->TweenCount(), 0) << "removed with its completion";
         EXPECT_LT(t.At().x, 60) << "still on its way";
         EXPECT_GT(t.card->GetTransform()->LocalScale().x, 1.01f) << "still zoomed";
         t.Run(1);
         EXPECT_EQ(t.At(), (Vector3{60, 0, 0}));
         EXPECT_EQ(t.card->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
     },
     {"a begin", "a complete"}, 0},
    {"TheLastCardsZoomCompletesAtTheFullTimeBackAtItsScale",
     [](CardTweenTest& t) {
         // Here the completion waits for the whole 1.2: at 1.1 only the begin is logged, and by
         // 1.3 the move is complete.
         t.card->MoveLastCard(t.pile, {60, 0}, {1, 1, 1}, 0, 1.2f, 0, t.Begin("a"), t.Done("a"), {}, {}, true, false,
                              true);
         t.Run(1.1);
         EXPECT_EQ(t.log, (std::vector<std::string>{"a begin"})) << "not before the zoom is back";
         t.Run(0.2);
         EXPECT_EQ(t.card->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
     },
     {"a begin", "a complete"}, 0},
    {"AFlipDoneAtOnceLeavesTheCardTurnedAboutItsAxis",
     [](CardTweenTest& t) {
         t.card->Flip(180, {0, 1, 0}, {0, 0}, {1, 1, 1}, 0, 0, t.Begin("f"), t.Done("f"));
         const Vector3 euler = t.card->GetTransform()->LocalEulerAngles();
         EXPECT_NEAR(euler.x, 0, 1e-3);
         EXPECT_NEAR(euler.y, 180, 1e-3);
         EXPECT_NEAR(euler.z, 0, 1e-3);
     },
     {"f begin", "f complete"}, 0},
    {"AForcedTintCompletesQueuedMovesAndKillsOnlyTheImagesTweens",
     [](CardTweenTest& t) {
         t.MoveTo("a", {50, 0}, 1, 0);
         t.Run(0.2);
         // The tint completes the queued move at 0.2, so "a complete" comes before "c begin". The
         // card still travels, because only the image's own tweens are killed.
         t.card->ColorTo({1, 0, 0, 1}, 0.5f, 0, t.Begin("c"), t.Done("c"));
         EXPECT_TRUE(t.card->HasTween()) << "the move's tweens of the transform run on";
         t.Run(1.2);
         EXPECT_EQ(t.card->CardImage->Color(), (Engine::Color{1, 0, 0, 1}));
     },
     {"a begin", "a complete", "c begin", "c complete"}, 0},
};

// Adds the parameter to the fixture, so each case gets a new card, an empty queue and an empty
// log.
class CardQueueTest : public CardTweenTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(CardQueueTest, FollowsTheQueueRules) {
    const QueueCase& c = GetParam();
    c.run(*this);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(card->TweenCount(), c.queuedAfter);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CardQueueTest, testing::ValuesIn(queueCases),
                         [](const testing::TestParamInfo<QueueCase>& queued) { return queued.param.name; });

TEST_F(CardTweenTest, AMoveStartsFromWhereTheCardStandsInItsNewParent) {
    const Vector3 before = card->GetTransform()->Position();
    // The world distance from card to pile is the yardstick for the jump check below, where a
    // twentieth of it is allowed.
    const float way = Engine::Vector3::Distance(before, pile->Position());
    MoveTo("a", {0, 0}, 1, 0.5f);
    Run(0.45);
    // At 0.45 the delay of 0.5 is not over, so the parent must still be the hand. The loop then
    // steps frame by frame to catch the change of parent, and gives up at 2 seconds.
    EXPECT_EQ(card->GetTransform()->Parent(), hand) << "not moved before the delay";
    while (card->GetTransform()->Parent() == hand && Engine::Time::Seconds() < 2) loop.RunFrames(1);
    EXPECT_EQ(card->GetTransform()->Parent(), pile);
    EXPECT_LT(Engine::Vector3::Distance(card->GetTransform()->Position(), before), way * 0.05f) << "no jump";
    Run(1);
    EXPECT_EQ(At(), (Vector3{0, 0, 0}));
}

TEST_F(CardTweenTest, ACompletedTweenOfADestroyedCardRunsNoCallback) {
    MoveTo("a", {50, 0}, 1, 0);
    // This copy of the pointer keeps the tween alive after its card is destroyed, so that
    // Complete() can still be called on it.
    CardTweenPtr queued = card->cardTweens.front();
    Engine::Object::DestroyImmediate(card->GetGameObject());
    queued->Complete();
    EXPECT_TRUE(log.empty());
}

} // namespace
