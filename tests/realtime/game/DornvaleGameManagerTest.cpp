/*
 * Feeds server messages to a Dornvale game manager and checks what comes out: its public state,
 * the events it raises, the requests it sends and the analytics it records. Online tests seat the
 * player first, then send game start, round start and deal, because a turn or an exchange acts on
 * the hand these steps leave. `events` and `sent` build up over a test, so `events` is cleared
 * just before the step under test, and the exact-order matchers then see that step alone. The
 * offline tests reuse the fixture but put an offline server component in place of the network.
 */
#include "tests/realtime/game/DornvaleGameTestSupport.h"
#include "tests/realtime/game/GameFixture.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/storage/StorageManager.h"
#include "offline/BaseServerOffline.h"
#include "offline/ServerQuintrelOffline.h"
#include "platform/services/Analytics.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Helper::AnalyticsHelper;
using Com::Ombrix::Smartfox::Game::Dornvale::CARD_PHASE;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerRewardTitle;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvaleSwapCardActiveEventArgs;
using Com::Ombrix::Smartfox::Table::TableStatus;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Platform::Realtime::ParamType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// In turn messages and sent requests these two are the numbers 0 and 1: a turn built with {0, 1}
// yields PlayableActions of Pass and Play, and a sent play carries 1 in "a".
constexpr auto Pass = DornvalePlayCardAction::Pass;
constexpr auto Play = DornvalePlayCardAction::Play;
constexpr auto MoveAction = DornvalePlayCardAction::Move;

// The Dornvale module at a public table of bet 7 (REVOLUTION, 200 chips) in the catalogue: the
// player sits at id 2, bots at 3, 0 and 1 (seats 1, 2, 3). Analytics are recorded, and every event
// of the module is written to `events`.
class DornvaleGameTest : public Testing::GameFixtureOf<DornvaleGameManager> {
protected:
    DornvaleGameTest() {
        // The bet supplies the parts of the analytics name checked below: variantId 1 gives
        // REVOLUTION and cost gives 200.
        catalogue->AddBet({{"id", 7}, {"variantId", 1}, {"cost", 200}, {"type", 1}, {"lockType", 0},
                           {"fromTime", 0}, {"toTime", 0}, {"canPlay", true}, {"maxRound", 3}});
        // The analytics instance and the ready flag are process-wide, so they outlast one test
        // unless the destructor puts them back.
        Platform::Analytics::SetInstance(analytics);
        AnalyticsHelper::Instance().isAnalyticsReady = true;
        RecordEvents(*game, events);
    }
    // Undoes the constructor's global changes in reverse: the ready flag drops first, then the
    // instance is taken away, so the helper is not marked ready while no instance is set.
    ~DornvaleGameTest() override {
        AnalyticsHelper::Instance().isAnalyticsReady = false;
        Platform::Analytics::SetInstance(nullptr);
    }

    // Seated, the game and its first round started and the hand dealt; bot 3 starts.
    void StartRound(Cards hand = {"3H", "4H", "5S", "KD"}) {
        // The order matters: a round start empties the hand, so the deal has to follow it. It also
        // returns titles to UNSET, which lets a test call StartRound again for a fresh case, but a
        // title a test needs must be set after this call.
        SitDown();
        Receive("g.6", GameStart(0));
        Receive("g.7", RoundStart(1));
        Receive("g.100", Deal(std::move(hand), 3));
        // Drops the events of the set-up, so a test's expected list begins with the first thing it
        // does after the deal.
        events.clear();
    }

    // One command in a batch of its own, so that it is handled with its waiting time.
    void Deliver(int command, ParamObjectPtr data, int waitingMs = 0) {
        // A waiting time of 0 does not mean an expired turn: a turn delivered that way stays open
        // until an action arrives.
        Receive("g.5", Batch({{command, std::move(data), waitingMs}}));
    }

    Cards Hand() const { return game->SelfPlayer()->Cards; }
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->Events()) names.push_back(e.Name);
        return names;
    }
    // The last request sent, which must be a take-action.
    const Testing::SentRequest& LastAction() const {
        // The returned reference points into `sent`, so read it before the next request goes out,
        // or call LastAction again as the later tests do.
        EXPECT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().cmd, "g.1");
        return sent.back();
    }

    // Initialised before the constructor body runs, so SetInstance receives a live object. The
    // fixture keeps its own share in order to read the recorded events.
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::vector<std::string> events;
};

// ---- Game flow --------------------------------------------------------------------------------

TEST_F(DornvaleGameTest, GameStartZeroesTheScoresThenStartsTheGameAtItsVariant) {
    SitDown();
    // Every field starts away from its expected value, here and in the next three lines, so a
    // reset that was left out would show: round 3 has to come back to 1 and the scores to zeros.
    game->RoundPoint = {1, 2, 3, 4};
    game->TotalPoint = {5, 6, 7, 8};
    game->IsGameEnded = true;
    game->CurrentRound = 3;
    events.clear();

    Receive("g.6", GameStart(25));
    EXPECT_EQ(game->CurrentRound, 1);
    EXPECT_EQ(game->RankPenalty, 25);
    EXPECT_FALSE(game->IsGameEnded);
    EXPECT_TRUE(game->IsPlayedGame);
    EXPECT_THAT(game->RoundPoint, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(game->TotalPoint, ElementsAre(0, 0, 0, 0));
    // The scores are reported before the start itself, so a screen that reacts to "game start"
    // already finds zeros.
    EXPECT_THAT(events, ElementsAre("points", "game start"));
    EXPECT_EQ(table->Status(), TableStatus::Playing);
    EXPECT_THAT(AnalyticsNames(), Contains("table_start_REVOLUTION_200_public"));
}

TEST_F(DornvaleGameTest, AGameStartWithoutItsRankPenaltyIsDroppedBeforeAnythingCounts) {
    SitDown();
    // Presets the stored counter, so that counting this dropped start would show as 4.
    StorageManager::Save(StorageKey::GamePlayed, 3);
    events.clear();
    // An empty message lacks the rank penalty, and the start is refused as a whole: no count, no
    // table status change and no event.
    Receive("g.6", ParamObject::NewInstance());
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::GamePlayed, 0), 3);
    EXPECT_EQ(table->Status(), TableStatus::NotPlaying);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(logged, Contains(HasSubstr("g.6 dropped")));
}

TEST_F(DornvaleGameTest, TheVariantNameIsTheTablesVariant) {
    const struct {
        DORNVALE_GAME_VARIANT variant;
        const char* name;
    } cases[] = {{DORNVALE_GAME_VARIANT::BASIC, "BASIC"},
                 {DORNVALE_GAME_VARIANT::REVOLUTION, "REVOLUTION"},
                 {DORNVALE_GAME_VARIANT::EQUALZING, "EQUALZING"},
                 {static_cast<DORNVALE_GAME_VARIANT>(7), "7"}};
    // The last case lies outside the named variants and falls back to its number as text, so an
    // unknown variant still gives a usable name.
    for (const auto& c : cases) {
        table->SetGameVariant(c.variant);
        EXPECT_EQ(game->VariantName(), c.name);
    }
}

TEST_F(DornvaleGameTest, RoundStartClearsTheRoundButKeepsThePhase) {
    StartRound();
    // These five messages and the title dirty what a round start has to clear. The exchange enters
    // the swap phase and the turn at g.103 leaves it again, which is why the phase is NORMAL when
    // round 2 begins.
    Receive("g.101", Exchange({2}, {"KD"}, 3));
    Receive("g.102", Move({"QS"}, std::nullopt, 3));
    Receive("g.103", Turn(3, {0, 1}));
    Receive("g.106", Revolution(3, true));
    Receive("g.105", TrickEnd(0));
    game->SelfPlayer()->SetTitle(DornvalePlayerRewardTitle::SECRETARY);
    ASSERT_TRUE(game->IsRevolution);
    ASSERT_NE(game->TrickWinner, nullptr);
    events.clear();

    Receive("g.7", RoundStart(2));
    EXPECT_EQ(game->CurrentRound, 2);
    EXPECT_FALSE(game->IsRevolution);
    EXPECT_EQ(game->TrickWinner, nullptr);
    EXPECT_THAT(Hand(), IsEmpty());
    EXPECT_EQ(game->SelfPlayer()->Title, DornvalePlayerRewardTitle::UNSET);
    EXPECT_EQ(game->CardPhase(), CARD_PHASE::NORMAL) << "the phase stays until the next exchange";
    EXPECT_THAT(events, ElementsAre("round start"));

    std::optional<DornvaleSwapCardActiveEventArgs> opened;
    (void)game->SwapCardActiveHandler.Add([&opened](const void*, const DornvaleSwapCardActiveEventArgs& e) { opened = e; });
    Receive("g.101", Exchange({0}, {}, 2));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->LastSwapActionMessage) << "the last round's exchange is forgotten";
    events.clear();
    // The exchange just above put the phase back to swap, so this turn raises "phase normal" as
    // well as "first turn".
    Receive("g.103", Turn(3, {0, 1}));
    EXPECT_THAT(events, ElementsAre("phase normal", "first turn", "turn 3")) << "a new round has a first turn again";
}

TEST_F(DornvaleGameTest, TheDealFillsTheHandAndNamesWhoStarts) {
    SitDown();
    Receive("g.7", RoundStart(1));
    events.clear();
    // The second argument of Deal names the starter by player id. Seats run in the id order 2, 3,
    // 0, 1, so id 3 is Players[1] and group index 1.
    Receive("g.100", Deal({"3H", "4H", "5S"}, 3));
    EXPECT_THAT(Hand(), ElementsAre("3H", "4H", "5S"));
    EXPECT_EQ(game->StartRoundPosition, 3);
    EXPECT_EQ(game->ActivePlayerId, 3);
    EXPECT_EQ(game->PlayerStartsRound(), game->Players[1]);
    EXPECT_EQ(game->GetFirstGroupIndex(), 1);

    // One repeated card, 5S, rejects the whole hand, so 6D is not added either. The starter is
    // still taken from the message, and id 9 has no seat, which gives null and -1.
    Receive("g.100", Deal({"5S", "6D"}, 9));
    EXPECT_THAT(Hand(), ElementsAre("3H", "4H", "5S")) << "a deal repeating a held card adds none";
    EXPECT_EQ(game->PlayerStartsRound(), nullptr);
    EXPECT_EQ(game->GetFirstGroupIndex(), -1);
    EXPECT_THAT(events, ElementsAre("deal 3H,4H,5S", "deal 5S,6D")) << "no event is withheld";
}

TEST_F(DornvaleGameTest, TrickEndsAndRevolutionsAreKeptForTheScreens) {
    StartRound();
    // Id 0 sits third in the seat order 2, 3, 0, 1, hence Players[2]. The winner of a trick also
    // becomes the active player.
    Receive("g.105", TrickEnd(0));
    EXPECT_EQ(game->ActivePlayerId, 0);
    EXPECT_EQ(game->TrickWinner, game->Players[2]);
    // An id without a seat clears the previous winner instead of leaving it in place, and the
    // event is raised all the same.
    Receive("g.105", TrickEnd(9));
    EXPECT_EQ(game->TrickWinner, nullptr);
    Receive("g.106", Revolution(1, true));
    EXPECT_TRUE(game->IsRevolution);
    // The flag follows the boolean of the latest message; the differing first arguments, 1 and 3,
    // play no part.
    Receive("g.106", Revolution(3, false));
    EXPECT_FALSE(game->IsRevolution);
    EXPECT_THAT(events, ElementsAre("trick 0", "trick 9", "revolution", "revolution over"));
}

TEST_F(DornvaleGameTest, CardsGivenBackJoinTheHand) {
    StartRound({"3H"});
    auto back = ParamObject::NewInstance();
    back->PutInt("a", 1);
    back->PutUtfStringArray("l", {"4D", "5C"});
    Receive("g.25", back);
    // Returned cards go behind those already held, in the order of the message.
    EXPECT_THAT(Hand(), ElementsAre("3H", "4D", "5C"));
    EXPECT_THAT(events, ElementsAre("get back 4D,5C"));
}

TEST_F(DornvaleGameTest, RoundEndsKeepThePointListsInShapeUntilTheGameEnds) {
    StartRound();
    // The two lists start in different shapes: an empty one is rebuilt as four zeros, while one
    // that already has four entries keeps its values. Neither takes the 30, 10, 20, 0 of the
    // message.
    game->RoundPoint.clear();
    game->TotalPoint = {1, 2, 3, 4};
    Receive("g.8", RoundEnd({30, 10, 20, 0}, {30, 10, 20, 0}, {0, 3, 1, 4}));
    EXPECT_THAT(game->RoundPoint, ElementsAre(0, 0, 0, 0)) << "replaced, not filled from the message";
    EXPECT_THAT(game->TotalPoint, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(events, ElementsAre("round end"));

    Receive("g.10", GameEnd({2}));
    events.clear();
    // Calls the handler directly to see its result: after the game end a command still counts as
    // handled, though it has no effect.
    EXPECT_TRUE(game->OnHandleServerResponse(8, *RoundEnd({0}, {0}), true));
    EXPECT_TRUE(game->OnHandleServerResponse(104, *Act(3, Play, {"9C"}), true));
    EXPECT_THAT(events, IsEmpty()) << "ignored after the game end";
}

TEST_F(DornvaleGameTest, GameEndSettlesTheResultsAndReportsThemTwice) {
    StartRound();
    // Keeps only the addresses, because the check is whether both events carry the same object,
    // not what it contains.
    std::vector<const void*> messages;
    (void)game->GameEndHandler.Add([&messages](const void*, const Com::Ombrix::Smartfox::Game::GameEndEventArgs& e) {
        messages.push_back(e.Message.get());
    });
    (void)game->DornvaleGameEndHandler.Add(
        [&messages](const void*, const Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameEndArgs& e) {
            messages.push_back(e.Message.get());
        });

    // The rating change is derived from the game data: 1012 - 1000 = 12. The player wins because
    // the list of winners holds its id, 2.
    Receive("g.10", GameEnd({2}, GameData{300, 1000, 1012}, 3));
    EXPECT_TRUE(game->IsGameEnded);
    EXPECT_TRUE(game->GameEnded);
    EXPECT_TRUE(game->IsWinner);
    EXPECT_EQ(game->NewElo, 1012);
    EXPECT_EQ(game->EloChanged, 12);
    EXPECT_EQ(game->ChipReward, 300);
    EXPECT_EQ(game->ArenaStreak, 3);
    EXPECT_THAT(events, ElementsAre("game end", "dornvale game end"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], messages[1]) << "one record for both events";

    // The next game ends without game data: the results of this one stay and are reported.
    Receive("g.6", GameStart(0));
    // The winner and the arena streak are worked out again from each game end, while chips and
    // rating are replaced only when the message brings game data.
    Receive("g.10", GameEnd({0}));
    EXPECT_FALSE(game->IsWinner);
    EXPECT_EQ(game->ChipReward, 300);
    EXPECT_EQ(game->NewElo, 1012);
    EXPECT_EQ(game->ArenaStreak, 0) << "no arena data";
    std::vector<Platform::AnalyticsEvent> gameEnds;
    // Other analytics, such as the table start, share the recorder, so only the game_end entries
    // are picked out. Both have the value 300: the first from its message, the second from the
    // chips kept since.
    for (const auto& e : analytics->Events())
        if (e.Name == "game_end") gameEnds.push_back(e);
    const Platform::AnalyticsEvent withChips{"game_end", {{Platform::AnalyticsParameters::Value, 300.0}}};
    EXPECT_THAT(gameEnds, ElementsAre(withChips, withChips));
}

TEST_F(DornvaleGameTest, AnUnreadableGameEndChangesNothing) {
    StartRound();
    // A turn of bot 3 waits, with bot 0's action queued behind it.
    Receive("g.5", Batch({{103, Turn(3, {0, 1}), 2000}, {104, Act(3, Pass), 2000}}));
    // Makes sure a command really is waiting. Without that, the later check that the queue was not
    // flushed would prove nothing.
    ASSERT_FALSE(game->IsLastBatchCommands());
    events.clear();

    auto bad = GameEnd({2}, GameData{300, 1000, 1012});
    // Game data may be absent altogether, as in the test above, but data that is present and
    // incomplete makes the message unreadable.
    bad->GetParamObject("d")->RemoveElement("nr");
    Receive("g.10", bad);
    EXPECT_FALSE(game->IsGameEnded);
    EXPECT_FALSE(game->GameEnded);
    // The message names the player as winner, so false here shows that nothing is stored until the
    // whole message has been read.
    EXPECT_FALSE(game->IsWinner);
    EXPECT_EQ(table->Status(), TableStatus::Playing);
    EXPECT_FALSE(game->IsLastBatchCommands()) << "the queue is not flushed";
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(logged, Contains(HasSubstr("g.10 dropped")));
}

TEST_F(DornvaleGameTest, ARejoinRestoresThePointsBeforeItsBatchesReplay) {
    SitDown();
    events.clear();
    auto rejoin = ParamObject::NewInstance();
    // "gp" fills the total points. The round points have no entry in this message and so become
    // zeros.
    rejoin->PutIntArray("gp", {10, 20, 30, 40});
    // The round start carries an 800 ms wait, yet the deal is seen without advancing the time: the
    // batches of a rejoin are replayed at once. The recorder marks such a deal with "again".
    rejoin->PutParamObjectArray("b", {Batch({{7, RoundStart(2), 800}, {100, Deal({"3H", "4H"}, 2), 900}})});
    Receive("g.0", rejoin);
    EXPECT_THAT(game->TotalPoint, ElementsAre(10, 20, 30, 40));
    EXPECT_THAT(game->RoundPoint, ElementsAre(0, 0, 0, 0));
    // Scores come first, then the reconnect, then the replayed commands, so a listener to any
    // replayed command already sees the restored totals.
    EXPECT_THAT(events, ElementsAre("points", "points", "reconnect", "round start", "deal 3H,4H again"));
    EXPECT_EQ(game->CurrentRound, 2);

    auto longer = ParamObject::NewInstance();
    // Five values for four players: the fifth is cut off. "gp" is missing this time, so the totals
    // of 10 to 40 restored above fall back to zeros.
    longer->PutIntArray("rp", {1, 2, 3, 4, 5});
    longer->PutParamObjectArray("b", {});
    Receive("g.0", longer);
    EXPECT_THAT(game->RoundPoint, ElementsAre(1, 2, 3, 4)) << "indexed by player id, four at most";
    EXPECT_THAT(game->TotalPoint, ElementsAre(0, 0, 0, 0));
}

TEST_F(DornvaleGameTest, ARejoinWithUnreadablePointsIsDroppedWhole) {
    StartRound();
    game->RankPenalty = 12;
    auto rejoin = ParamObject::NewInstance();
    // Text where a list of integers is expected makes the points unreadable. The readable 40
    // beside it must not be taken over alone, which the unchanged penalty of 12 shows.
    rejoin->PutUtfString("gp", "10,20");
    rejoin->PutInt("r", 40);
    rejoin->PutParamObjectArray("b", {});
    Receive("g.0", rejoin);
    EXPECT_EQ(game->RankPenalty, 12);
    EXPECT_THAT(Hand(), ElementsAre("3H", "4H", "5S", "KD"));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(DornvaleGameTest, RoundTitlesFollowThePlacesOfTheRoundPoints) {
    SitDown();
    // Ids 0 and 2 tie at 30 and share the top title. Id 1 with 10 has two players ahead of it, so
    // it gets the third place's title rather than the second's, and id 3 with 0 comes last.
    game->RoundPoint = {30, 10, 30, 0};
    const DornvalePlayerRewardTitle expected[] = {DornvalePlayerRewardTitle::DORNVALE,
                                                  DornvalePlayerRewardTitle::VICE_ASSHOLE,
                                                  DornvalePlayerRewardTitle::DORNVALE, DornvalePlayerRewardTitle::ASSHOLE};
    for (int id = 0; id < 4; ++id) EXPECT_EQ(game->GetRoundTitle(id), expected[id]) << id;
    // Ids just outside the range 0 to 3 give UNSET instead of reading past the list.
    EXPECT_EQ(game->GetRoundTitle(4), DornvalePlayerRewardTitle::UNSET);
    EXPECT_EQ(game->GetRoundTitle(-1), DornvalePlayerRewardTitle::UNSET);

    game->SetRoundTitles();
    EXPECT_THAT(game->CurrentRoundTitles.Keys(), ElementsAre(2, 3, 0, 1)) << "in seat order";
    EXPECT_EQ(game->CurrentRoundTitles.At(1), DornvalePlayerRewardTitle::VICE_ASSHOLE);
    // Id 3 had ASSHOLE before SetRoundTitles ran. Once its title is recorded, asking again gives
    // UNSET, so GetRoundTitle cannot serve to read back titles already handed out.
    EXPECT_EQ(game->GetRoundTitle(3), DornvalePlayerRewardTitle::UNSET) << "already given";

    // A table whose bet the catalogue lacks has no known size.
    auto join = ParamObject::NewInstance();
    join->PutBool("pb", true);
    join->PutBool("aj", false);
    join->PutBool("at", false);
    join->PutInt("si", 0);
    join->PutInt("bi", 99);
    Receive("t.5", join);
    game->RoundPoint = {30, 10, 30, 0};
    // Both lines are needed: with the points in place and the recorded titles gone, the UNSET
    // below can only come from the unknown table size.
    game->CurrentRoundTitles.Clear();
    EXPECT_EQ(game->GetRoundTitle(0), DornvalePlayerRewardTitle::UNSET);
}

// ---- Turns and actions ------------------------------------------------------------------------

TEST_F(DornvaleGameTest, AnOwnTurnOpensTheWindowForItsWaitingTimeInWholeSeconds) {
    // The wait is rounded up: 14001 ms is 14.001 s and becomes 15 s, so the window is still open
    // at 14.5 s and closed at 15.5 s. Rounding down would already have closed it at the first
    // check.
    const struct {
        int waitingMs;
        double openUntil;  // seconds; 0: open until an action
    } cases[] = {{15000, 15}, {14001, 15}, {2000, 2}, {0, 0}};
    StartRound();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitingMs);
        Deliver(103, Turn(2, {0, 1}), c.waitingMs);
        EXPECT_TRUE(game->CanPlay());
        if (c.openUntil > 0) {
            Advance(c.openUntil - 0.5);
            EXPECT_TRUE(game->CanPlay());
            Advance(1);
            EXPECT_FALSE(game->CanPlay()) << "its seconds have run out";
            // A held card is refused as well, since the window is checked along with the hand.
            EXPECT_FALSE(game->CanPlayCard(std::vector<std::string>{"3H"}));
        } else {
            Advance(60);
            EXPECT_TRUE(game->CanPlay());
            Receive("g.104", Act(3, Pass));
            EXPECT_FALSE(game->CanPlay()) << "closed by the next action";
        }
    }
}

TEST_F(DornvaleGameTest, APlayIsSentAndLeavesTheHandAtOnce) {
    StartRound();
    Deliver(103, Turn(2, {0, 1}, Cards{"4H", "5S"}), 15000);
    // A turn that also allows a pass answers an earlier play, so it does not count as the start of
    // a trick.
    EXPECT_FALSE(game->IsSelfStartTrick());
    EXPECT_TRUE(game->IsSelfActive());
    EXPECT_THAT(game->PlayableActions(), ElementsAre(Pass, Play));
    events.clear();

    game->PlayCard("4H", false);
    const auto& action = LastAction();
    EXPECT_EQ(action.params->TypeOf("a"), ParamType::Byte);
    EXPECT_EQ(action.params->GetByte("a"), 1);
    EXPECT_THAT(action.params->GetUtfStringArray("c"), ElementsAre("4H"));
    // Online, the card leaves the hand and the play is raised as soon as the request is sent,
    // without waiting for the server's report.
    EXPECT_THAT(Hand(), ElementsAre("3H", "5S", "KD"));
    EXPECT_THAT(events, ElementsAre("play 2 4H"));
    EXPECT_FALSE(game->CanPlay()) << "one action per window";

    // 5S is held and offered, so the window closed by the first play is the only reason this one
    // is refused.
    game->PlayCard("5S", false);
    EXPECT_EQ(sent.size(), 1u) << "nothing more is sent";
}

TEST_F(DornvaleGameTest, PlaysAreCheckedAgainstTheHandTheOfferAndTheAllowedActions) {
    // An open window is needed in every case, even with no cards. After that, a list of actions
    // must include a play unless it is empty, each card must be in the hand, and an offer, when
    // there is one, must contain it. A missing offer sets no limit.
    const struct {
        const char* name;
        int player;
        std::vector<std::int32_t> actions;
        std::optional<Cards> offered;
        Cards cards;
        bool allowed;
    } cases[] = {
        {"offered card", 2, {0, 1}, Cards{"4H", "5S"}, {"4H"}, true},
        {"two offered cards", 2, {0, 1}, Cards{"4H", "5S"}, {"4H", "5S"}, true},
        {"held but not offered", 2, {0, 1}, Cards{"4H", "5S"}, {"3H"}, false},
        {"offered but not held", 2, {0, 1}, Cards{"4H", "9C"}, {"9C"}, false},
        {"no offer: any held card", 2, {1}, std::nullopt, {"3H"}, true},
        {"no offer, not held", 2, {1}, std::nullopt, {"9C"}, false},
        {"pass only", 2, {0}, std::nullopt, {"3H"}, false},
        {"no actions named", 2, {}, std::nullopt, {"3H"}, true},
        {"no cards: the window alone", 2, {0}, std::nullopt, {}, true},
        {"another player's turn", 3, {0, 1}, std::nullopt, {"3H"}, false},
        {"another player's turn, no cards", 3, {0, 1}, std::nullopt, {}, false},
    };
    StartRound();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn takes effect at once although the previous one still has most of its 15
        // seconds left, so the cases need no time step between them.
        Deliver(103, Turn(c.player, c.actions, c.offered), 15000);
        EXPECT_EQ(game->CanPlayCard(c.cards), c.allowed);
    }
    // The one-card check dims only what the hand lacks: the offer is not consulted.
    Deliver(103, Turn(2, {0, 1}, Cards{"4H"}), 15000);
    // The explicit std::string selects the one-card overload. It accepts 3H although only 4H is
    // offered, so a card that passes here can still be refused when it is played.
    EXPECT_TRUE(game->CanPlayCard(std::string("3H")));
    EXPECT_FALSE(game->CanPlayCard(std::string("9C")));
    EXPECT_TRUE(game->CanPlayCard(std::string()));
}

TEST_F(DornvaleGameTest, ALeadMustPlayAndAPassOnlyTurnMustPass) {
    StartRound();
    // A turn that allows only a play, {1}, is what marks the player as leading the trick.
    Deliver(103, Turn(2, {1}), 15000);
    EXPECT_TRUE(game->IsSelfStartTrick());
    game->Pass();
    EXPECT_EQ(LastAction().params->GetByte("a"), 0);
    EXPECT_FALSE(LastAction().params->ContainsKey("c")) << "a pass carries no cards";
    EXPECT_THAT(events, ElementsAre("phase normal", "first turn", "turn 2", "my pass"))
        << "sent while the window is open, whatever the turn allows";

    events.clear();
    // With only a pass allowed, "must pass" follows the turn event. "first turn" does not come
    // again, because the round has already had one.
    Deliver(103, Turn(2, {0}), 15000);
    EXPECT_FALSE(game->IsSelfStartTrick());
    EXPECT_THAT(events, ElementsAre("turn 2", "must pass"));
    game->PlayCard("3H", false);
    EXPECT_EQ(sent.size(), 1u) << "a play is refused";
    game->Pass();
    EXPECT_EQ(sent.size(), 2u);

    events.clear();
    Deliver(103, Turn(3, {0}), 15000);
    EXPECT_THAT(events, ElementsAre("turn 3")) << "another player's pass-only turn";
}

TEST_F(DornvaleGameTest, AnotherPlayersTurnGivesThePlayerNothingToSend) {
    StartRound();
    Deliver(103, Turn(3, {0, 1}), 15000);
    EXPECT_FALSE(game->CanPlay());
    EXPECT_FALSE(game->IsSelfActive());
    EXPECT_EQ(game->ActivePlayerId, 3);
    // Tries all three ways of sending, so each one has to check the window for itself. The card is
    // held, which leaves the turn as the reason for the refusal.
    game->PlayCard("3H", false);
    game->Pass();
    game->SwapCard({"3H"});
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(events, ElementsAre("phase normal", "first turn", "turn 3")) << "the first turn leaves phase 0";
}

TEST_F(DornvaleGameTest, AnActionThatCannotBeSentChangesNothing) {
    StartRound();
    Deliver(103, Turn(2, {0, 1}), 15000);
    // The hand changes and the play is raised only after a successful send. Otherwise a lost
    // connection would take a card from the hand that the server still counts there.
    connected = false;
    events.clear();
    game->PlayCard("3H", false);
    EXPECT_THAT(Hand(), ElementsAre("3H", "4H", "5S", "KD"));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(logged, Contains(HasSubstr("not sent")));
}

TEST_F(DornvaleGameTest, ReportedActionsReachTheSeatsAndTheScreens) {
    // Title 4 raises "asshole" unless a seat already holds a title ranked below the second:
    // SECRETARY suppresses it, VICE_DORNVALE does not. The player's own action also ends with
    // "deactive", and an id without a seat still gives "action" but no "play".
    const struct {
        const char* name;
        ParamObjectPtr action;
        std::optional<DornvalePlayerRewardTitle> heldTitle;  // on seat 2 (id 0)
        std::vector<std::string> events;
    } cases[] = {
        {"a play", Act(3, Play, {"7C", "7D"}), std::nullopt, {"play 3 7C,7D", "action 3"}},
        {"the first to finish", Act(3, Play, {"7C"}, -1, true), std::nullopt, {"play 3 7C first", "action 3"}},
        {"the lowest title, none below the second held", Act(3, Play, {"7C"}, 4), std::nullopt,
         {"play 3 7C", "asshole 3", "action 3"}},
        {"the lowest title, the second held", Act(3, Play, {"7C"}, 4), DornvalePlayerRewardTitle::VICE_DORNVALE,
         {"play 3 7C", "asshole 3", "action 3"}},
        {"the lowest title, a lower one held", Act(3, Play, {"7C"}, 4), DornvalePlayerRewardTitle::SECRETARY,
         {"play 3 7C", "action 3"}},
        {"another player's pass", Act(0, Pass), std::nullopt, {"action 0"}},
        {"the player's own pass", Act(2, Pass), std::nullopt, {"action 2", "deactive"}},
        {"a play of an id without a seat", Act(9, Play, {"7C"}), std::nullopt, {"action 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new round for each case takes back the title and the window left by the case before.
        StartRound();
        if (c.heldTitle) game->GetPlayerInfo(2)->SetTitle(*c.heldTitle);
        // The player's window is opened even when the report concerns somebody else, so that its
        // closing can be observed.
        Deliver(103, Turn(2, {0, 1}), 15000);
        events.clear();
        Receive("g.104", c.action);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(game->CanPlay()) << "any action closes the window";
        for (const auto& seat : game->Players) EXPECT_EQ(game->GetPlayerInfo(seat->LocalId)->CurrentCard(), nullptr);
    }
}

TEST_F(DornvaleGameTest, TheServersReportOfTheOwnPlayIsRaisedAgainWithTheHandUnchanged) {
    StartRound();
    Deliver(103, Turn(2, {0, 1}), 15000);
    game->PlayCard(std::vector<std::string>{"KD"}, false);
    Receive("g.104", Act(2, Play, {"KD"}));
    // "play 2 KD" comes twice, once from the local play and once from the report, so listeners
    // must cope with the repetition. Taking out a card that is already gone leaves the other three
    // alone.
    EXPECT_THAT(events,
                ElementsAre("phase normal", "first turn", "turn 2", "play 2 KD", "play 2 KD", "action 2", "deactive"));
    EXPECT_THAT(Hand(), ElementsAre("3H", "4H", "5S"));
}

TEST_F(DornvaleGameTest, TheLastCardIsTheFirstFinishOnlyWhileNoTitleIsHeld) {
    StartRound({"3H"});
    Deliver(103, Turn(2, {1}), 15000);
    game->PlayCard("3H", true);
    EXPECT_THAT(events, Contains("play 2 3H first"));

    StartRound({"3H"});
    // GetPlayerInfo counts seats, not player ids: seat 3 is the bot with id 1. The title must be
    // set after StartRound, which clears titles.
    game->GetPlayerInfo(3)->SetTitle(DornvalePlayerRewardTitle::DORNVALE);
    Deliver(103, Turn(2, {1}), 15000);
    game->PlayCard("3H", true);
    // Contains compares whole strings, so this entry cannot be matched by "play 2 3H first", and
    // StartRound has already removed the first half's events.
    EXPECT_THAT(events, Contains("play 2 3H"));
}

// ---- The exchange -----------------------------------------------------------------------------

TEST_F(DornvaleGameTest, TheExchangeLetsAGiverSendOnlyTheOfferedCards) {
    StartRound({"2H", "AS", "3C", "KD"});
    // The arguments are the givers, the cards offered and the receiver. As one of the givers, the
    // player becomes active and gets a window, just as on a turn.
    Deliver(101, Exchange({2, 3}, {"2H", "AS"}, 0), 10000);
    EXPECT_EQ(game->CardPhase(), CARD_PHASE::SWAP);
    EXPECT_EQ(game->ReceiveCardPlayerId(), 0);
    EXPECT_EQ(game->ActivePlayerId, 2);
    EXPECT_TRUE(game->CanPlay());
    EXPECT_THAT(events, ElementsAre("exchange 2H,AS"));

    // KD is in the hand, so the offer alone stops it. The refusal also leaves the window open, and
    // the next call can still succeed.
    game->SwapCard({"KD"});
    EXPECT_THAT(sent, IsEmpty()) << "not offered";
    events.clear();
    game->SwapCard({"2H"});
    EXPECT_EQ(LastAction().params->GetByte("a"), 2);
    EXPECT_THAT(LastAction().params->GetUtfStringArray("c"), ElementsAre("2H"));
    EXPECT_THAT(Hand(), ElementsAre("AS", "3C", "KD"));
    EXPECT_THAT(events, ElementsAre("move 2H to 0 self", "self move"));

    events.clear();
    Receive("g.103", Turn(3, {0, 1}));
    EXPECT_EQ(game->CardPhase(), CARD_PHASE::NORMAL);
    EXPECT_THAT(events, ElementsAre("phase normal", "first turn", "turn 3"));
}

TEST_F(DornvaleGameTest, OnlyTheNamedGiversMayGive) {
    StartRound({"2H", "AS"});
    // The player holds the offered 2H but is not among the givers 0 and 1, so no window opens.
    Deliver(101, Exchange({0, 1}, {"2H"}, 0), 10000);
    EXPECT_FALSE(game->CanPlay());
    game->SwapCard({"2H"});
    EXPECT_THAT(sent, IsEmpty());
}

TEST_F(DornvaleGameTest, AnExchangeWithoutAReceiverIsSentButNotShown) {
    StartRound({"2H", "AS"});
    // With -1 there is nobody to show the card moving to, so the request goes out but the local
    // move and its events are left out.
    Deliver(101, Exchange({2}, {"2H"}, -1), 10000);
    events.clear();
    game->SwapCard({"2H"});
    EXPECT_EQ(LastAction().params->GetByte("a"), 2);
    EXPECT_THAT(Hand(), ElementsAre("2H", "AS")) << "the server's report moves it";
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(DornvaleGameTest, ALastTurnThatOnlyAllowedAPassDoesNotBlockTheExchange) {
    StartRound({"2H", "AS"});
    // Leaves a list of allowed actions that holds only a pass. If it were still in force during
    // the exchange, giving a card would be refused.
    Deliver(103, Turn(2, {0}), 15000);
    game->Pass();
    Receive("g.104", Act(2, Pass));
    Receive("g.8", RoundEnd({0, 0, 0, 0}, {0, 0, 0, 0}));
    Receive("g.7", RoundStart(2));
    // This deal repeats 2H and AS, which would reject it if they were still held; the round start
    // before it has emptied the hand.
    Receive("g.100", Deal({"2H", "AS", "3C"}, 0));
    Deliver(101, Exchange({2}, {"2H", "AS"}, 0), 10000);
    // Empty means no restriction here, not that nothing is allowed: the window is open and the
    // swap below goes through.
    EXPECT_THAT(game->PlayableActions(), IsEmpty());
    game->SwapCard({"AS"});
    EXPECT_EQ(LastAction().params->GetByte("a"), 2);
    EXPECT_THAT(Hand(), ElementsAre("2H", "3C"));
}

TEST_F(DornvaleGameTest, ExchangeActionsMoveCardsIntoAndOutOfTheHand) {
    StartRound({"3H"});
    // The second argument is the receiver. Left out, it is reported as -1 and the cards join the
    // player's hand; naming another player, as in the next move, takes them out.
    Receive("g.102", Move({"3C"}, std::nullopt, 1));
    EXPECT_THAT(Hand(), ElementsAre("3H", "3C"));
    Receive("g.102", Move({"3C"}, 1, std::nullopt));
    EXPECT_THAT(Hand(), ElementsAre("3H"));
    EXPECT_THAT(events, ElementsAre("move 3C to -1", "move 3C to 1"));

    std::optional<DornvaleSwapCardActiveEventArgs> opened;
    (void)game->SwapCardActiveHandler.Add([&opened](const void*, const DornvaleSwapCardActiveEventArgs& e) { opened = e; });
    Receive("g.101", Exchange({0}, {}, 2));
    // Checks both the optional and the message inside it, because the next line goes through both.
    ASSERT_TRUE(opened && opened->LastSwapActionMessage);
    // Of the two moves above, only the later one is kept: its receiver is 1, whereas the first
    // would have given -1.
    EXPECT_EQ(opened->LastSwapActionMessage->ToPlayerId, 1) << "the last exchange action comes with the opening";
}

// ---- Offline ----------------------------------------------------------------------------------

class DornvaleOfflineTest : public DornvaleGameTest {
protected:
    DornvaleOfflineTest() {
        server = Engine::GameObject::Create("ServerOffline")
                     ->AddComponent<Com::Ombrix::ServerOffline::Quintrel::ServerQuintrelOffline>();
        server->SetPlayerNames({"Me", "Ann", "Ben", "Cid"});
    }
    // Refers to the component created on the game object; the test does not delete it.
    Com::Ombrix::ServerOffline::Quintrel::ServerQuintrelOffline* server = nullptr;
};

TEST_F(DornvaleOfflineTest, OfflinePlayMakesFourSeatsAndStartsTheOfflineGameAtTheTablesVariant) {
    table->JoinOfflineMode(DORNVALE_GAME_VARIANT::REVOLUTION);
    ASSERT_EQ(game->Players.size(), 4u);
    EXPECT_NE(game->GetPlayerInfo(3), nullptr) << "the game's seats";
    // Attaching the server does not start a game: Game() stays null until StarServerOffline is
    // called.
    game->InitOfflineMode(server);
    EXPECT_EQ(server->Game(), nullptr);

    game->StarServerOffline();
    ASSERT_NE(server->Game(), nullptr);
    EXPECT_EQ(server->Game()->getVariant(), 1);

    // Non-zero totals make it visible that a replay clears the scores as well as raising its
    // event.
    game->TotalPoint = {5, 5, 5, 5};
    std::vector<std::string> replays;
    (void)game->ReplayOfflineHandler.Add([&replays](const void*, const Base::EventArgs&) { replays.push_back("replay"); });
    game->ReplayOffline();
    EXPECT_THAT(replays, ElementsAre("replay"));
    EXPECT_THAT(game->TotalPoint, ElementsAre(0, 0, 0, 0));
    ASSERT_NE(server->Game(), nullptr);
}

TEST_F(DornvaleOfflineTest, OfflineActionsGoToTheOfflineServerAndTheHandWaitsForItsReport) {
    // Stands in for the offline server and only stores what the manager hands over. Nothing
    // answers a play, so the state before any report can be examined.
    struct Recorder final : Com::Ombrix::ServerOffline::BaseServerOffline {
        std::vector<ParamObjectPtr> taken;
        void TakeResponse(ParamObjectPtr data) override { taken.push_back(std::move(data)); }
    };
    auto* recorder = Engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    table->JoinOfflineMode(DORNVALE_GAME_VARIANT::BASIC);
    game->InitOfflineMode(recorder);
    // Messages enter through the server component here, not through the network fixture. The
    // player has id 0 in this mode, which is why the turn for 0 opens its window.
    recorder->OnResponse("g.100", Deal({"3H", "4H"}, 0));
    recorder->OnResponse("g.103", Turn(0, {0, 1}));
    game->PlayCard("3H", false);
    ASSERT_EQ(recorder->taken.size(), 1u);
    EXPECT_THAT(recorder->taken[0]->GetUtfStringArray("c"), ElementsAre("3H"));
    EXPECT_THAT(sent, IsEmpty()) << "nothing goes to the network";
    // Unlike online play, 3H stays in the hand after it has been handed over, because the local
    // removal is left to the server's report.
    EXPECT_THAT(Hand(), ElementsAre("3H", "4H"));

    // Starting needs the Quintrel server type; with any other component attached, the call logs a
    // message.
    game->StarServerOffline();
    EXPECT_THAT(logged, Contains(HasSubstr("not the Quintrel server")));
}

} // namespace
