/*
 * Plays whole offline card games through a table helper that starts the server, records the steps
 * it sends and plays the turns of the human at seat 0. A test picks a seed, starts a variant, lets
 * the game run and then reads the recorded commands, payloads and delays. CheckDeals walks such a
 * record once more to confirm that tricks, deal scores and the final result agree. The seed fixes
 * the whole game, so a failing one can be run again from the numbers in its message. Further tests
 * cover seat names, pictures and actions the server must refuse without changing the game.
 */
#include "tests/offline/OfflineTable.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/Prefab.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Com::Ombrix::ServerOffline::Quintrel {
namespace {

// Stops at the end of the record when fewer than count steps exist, so a batch that is too short
// shows up as a vector mismatch in the caller and not as a read past the end.
std::vector<int> Commands(const std::vector<Step>& steps, std::size_t count) {
    std::vector<int> commands;
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) commands.push_back(steps[i].command);
    return commands;
}

// Every played deal's card points come to 162; the game's totals are the sum of the deals' scores;
// the last trick is played without a decision.
void CheckDeals(const std::vector<Step>& steps) {
    // Indexed by team, like the two entries of "p" in ROUND_END and GAME_END.
    std::array<int, 2> totals{};
    int cardPoints = 0;
    int tricks = 0;
    bool lastTrick = false;
    for (const Step& step : steps) {
        switch (step.command) {
        case QuintrelGameCommand::TRICK_END: {
            const auto p = step.data->GetShortArray("p");
            ASSERT_EQ(p.size(), 2u);
            // Assigned, not added: "p" already holds the points gathered so far in the deal, so
            // the value left after the eighth trick is the one compared with 162.
            cardPoints = p[0] + p[1];
            // A deal has eight tricks. Once the seventh has ended the flag goes up, and a
            // PLAYER_ACTIVE before the next ROUND_END means somebody was asked to choose with one
            // card left.
            lastTrick = ++tricks == 7;
            break;
        }
        case GameCommand::PLAYER_ACTIVE: ASSERT_FALSE(lastTrick) << "a decision in the last trick"; break;
        case QuintrelGameCommand::ROUND_END:
            // A winner byte of 255 marks a round that was not played out: it has no score to add
            // and no eight tricks to count. The counters below are reset for both kinds of round.
            if (step.data->GetByte("w") != 255) {
                ASSERT_EQ(tricks, 8);
                EXPECT_EQ(cardPoints, 162);
                const auto p = step.data->GetShortArray("p");
                totals[0] += p[0];
                totals[1] += p[1];
            }
            tricks = 0;
            lastTrick = false;
            break;
        case GameCommand::GAME_END: {
            // An ASSERT in this helper leaves the helper alone, not the calling test, so callers
            // that must stop have to look at HasFailure themselves.
            const auto game = step.data->GetParamObject("d")->GetIntArray("p");
            EXPECT_EQ(game, (std::vector<std::int32_t>{totals[0], totals[1]}));
            const auto winners = step.data->GetParamObject("m")->GetIntArray("w");
            ASSERT_EQ(winners.size(), 2u);
            // Partners sit opposite each other, so the winning seats are 0 and 2 or 1 and 3. The
            // lower seat is therefore also the team's index into the totals, and 1 minus it is the
            // losing team. The comparison is strict: a finished game may not end level.
            EXPECT_EQ(winners[1], winners[0] + 2);
            EXPECT_GT(game[static_cast<std::size_t>(winners[0])], game[static_cast<std::size_t>(1 - winners[0])]);
            break;
        }
        default: break;
        }
    }
}

class QuintrelServer : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so no pending work carries over. It also outlives
    // the tables, which are locals of the test bodies.
    Engine::SteppedLoop loop;
};

// One StartGame call must deliver everything up to the human's first decision as a single batch.
// The commands are compared with literal numbers, so renumbering an enumerator fails here, and the
// first deal hands out five cards.
TEST_F(QuintrelServer, ClassicFirstBatchRunsToTheHumansFirstTurn) {
    OfflineTable table(11);
    table.server->StartGame(0);
    ASSERT_EQ(table.batches, 1u);
    EXPECT_EQ(Commands(table.steps, 5), (std::vector<int>{6, 7, 124, 108, 11}));
    EXPECT_EQ(table.steps[2].data->GetUtfStringArray("c").size(), 5u);
    EXPECT_EQ(table.steps[2].delay, WaitingTime::DealCard);
    EXPECT_EQ(table.Last().data->GetByte("p"), 0);
    EXPECT_EQ(table.Last().delay, WaitingTime::PlayerAction);
    EXPECT_EQ(table.Last().command, GameCommand::PLAYER_ACTIVE);
}

// This variant deals the full eight cards at once, so the batch ends with a request to seat 0 for
// a bid, and that request carries the bid delay in place of the normal action delay.
TEST_F(QuintrelServer, MorvaskFirstBatchDealsEightAndAsksForABid) {
    OfflineTable table(12);
    table.server->StartGame(1);
    EXPECT_EQ(Commands(table.steps, 4), (std::vector<int>{6, 120, 124, 121}));
    EXPECT_EQ(table.steps[2].data->GetUtfStringArray("c").size(), 8u);
    const ParamObject& ask = *table.Last().data;
    EXPECT_EQ(ask.GetByte("p"), 0);
    EXPECT_EQ(ask.GetInt("m"), 1000);
    EXPECT_EQ(ask.GetInt("b"), 0);
    EXPECT_FALSE(ask.GetBool("c"));
    EXPECT_EQ(table.Last().delay, WaitingTime::PlayerActionBid);
}

TEST_F(QuintrelServer, SameSeedReplaysTheGame) {
    // Builds a fresh table per call, so nothing but the seed links two runs. The dump joins
    // command numbers and payloads; delays are left out and may differ unnoticed.
    auto play = [](int variant) {
        OfflineTable table(99);
        table.server->StartGame(variant);
        table.PlayToEnd();
        std::string dump;
        for (const Step& s : table.steps) dump += std::to_string(s.command) + s.data->Dump();
        return dump;
    };
    for (int variant : {0, 1}) EXPECT_EQ(play(variant), play(variant));
}

TEST_F(QuintrelServer, SeededGamesOfBothVariantsRunToTheEnd) {
    for (int variant : {0, 1, 2}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "variant " << variant << " seed " << seed);
            OfflineTable table(seed);
            table.server->StartGame(variant);
            table.PlayToEnd();
            ASSERT_TRUE(table.Over());
            CheckDeals(table.steps);
            // The last recorded step is the GAME_END message, whose "m" object lists the four
            // seats in order; index 2 is the seat named Bob.
            const auto players = table.Last().data->GetParamObject("m")->GetParamObjectArray("p");
            ASSERT_EQ(players.size(), 4u);
            EXPECT_EQ(players[2]->GetUtfString("n"), "Bob");
            // Once over, every action is refused.
            EXPECT_FALSE(table.Send(OfflineTable::Action(2)));
        }
    }
}

TEST_F(QuintrelServer, UnplayedRoundIsFollowedByTheNextDeal) {
    // Guards against an empty pass: without it the test would succeed if no seed produced an
    // unplayed round. The search ends with the first game that has one, after seed 59 at the
    // latest.
    bool seen = false;
    for (std::uint64_t seed = 1; seed < 60 && !seen; ++seed) {
        OfflineTable table(seed);
        table.server->StartGame(0);
        table.PlayToEnd();
        // Stops one short of the end because the body reads the step after the current one.
        for (std::size_t i = 0; i + 1 < table.steps.size(); ++i) {
            if (table.steps[i].command != QuintrelGameCommand::ROUND_END || table.steps[i].data->GetByte("w") != 255) continue;
            EXPECT_EQ(table.steps[i + 1].command, GameCommand::ROUND_START);
            // An unplayed round's payload has the winner byte and nothing else, so code that reads
            // "p" must check for 255 first, as CheckDeals does.
            EXPECT_EQ(table.steps[i].data->Size(), 1u);
            seen = true;
        }
    }
    EXPECT_TRUE(seen) << "no round with four passes twice in the seeds tried";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t GamesPerVariant = 300;  // the sanitised build runs some 40 times slower
#else
constexpr std::uint64_t GamesPerVariant = 1000;
#endif

// Seeded games of each variant: every batch well formed, every offered card accepted, every deal
// adding up and every game reaching its end.
TEST_F(QuintrelServer, SeededGamesPerVariantStayLegal) {
    for (int variant : {0, 1}) {
        for (std::uint64_t seed = 1; seed <= GamesPerVariant; ++seed) {
            // Multiplying before adding the variant keeps the seeds of the two variants apart:
            // seed 1 gives 7919 for variant 0 and 7920 for variant 1.
            OfflineTable table(seed * 7919 + static_cast<std::uint64_t>(variant));
            table.server->StartGame(variant);
            table.PlayToEnd();
            ASSERT_TRUE(table.Over()) << "variant " << variant << " seed " << seed;
            CheckDeals(table.steps);
            // CheckDeals reports through its own assertions and then returns here, so this stops
            // at the first bad game and names it; otherwise the remaining games would bury the
            // message.
            if (HasFailure()) FAIL() << "variant " << variant << " seed " << seed;
        }
    }
}

// A name passed in replaces the seat's own, as Zed does for seat 1. Seat 7 lies beyond the four
// seats and still yields an object. The last check shows that the server registers itself as the
// shared instance before a game starts.
TEST_F(QuintrelServer, GetNPCData) {
    OfflineTable table(1);
    const auto named = table.server->GetNPCData(2, "");
    EXPECT_EQ(named->GetUtfString("n"), "Bob");
    EXPECT_EQ(named->GetByte("p"), 2);
    EXPECT_EQ(named->GetInt("na"), 2);
    EXPECT_EQ(table.server->GetNPCData(1, "Zed")->GetUtfString("n"), "Zed");
    EXPECT_EQ(table.server->GetNPCData(7, std::nullopt)->GetUtfString("n"), "");
    EXPECT_EQ(BaseServerOffline::Instance.Get(), table.server);
}

TEST_F(QuintrelServer, WakingUpNamesTheHumanSeatWithTheTranslatedGuestName) {
    auto languages = std::make_shared<Language::LanguageManager>("en_US");
    languages->Parse({{"OFFLINE_MODE_GUEST", "Guest player"}});
    // Must be in place before Instantiate, because the component asks for the translated name
    // while waking up.
    Core::GlobalManager::SetLanguageManager(languages);
    // Scene data is wired before the component wakes, as a scene build does it.
    const Engine::Prefab scene("OfflineScene", [](Engine::Transform* parent) {
        auto* object = Engine::GameObject::Create("OfflineServer", parent);
        object->AddComponent<ServerQuintrelOffline>()->SetPlayerNames({"Set in the editor", "Ann", "Bob", "Cid"});
        return object;
    });
    const auto* server = Engine::Object::Instantiate(scene)->GetComponent<ServerQuintrelOffline>();
    // The manager is global, so it is cleared for the tests that follow. Doing so before the
    // checks also shows that the server stored the name when it woke and does not look it up on
    // reading.
    Core::GlobalManager::SetLanguageManager(nullptr);

    EXPECT_EQ(server->GetMyName(), "Guest player");
    EXPECT_EQ(server->GetNPCData(1, std::nullopt)->GetUtfString("n"), "Ann");
}

TEST_F(QuintrelServer, GetAvatarFallsBackOutsideTheSeatPictures) {
    OfflineTable table(1);
    std::vector<std::shared_ptr<Engine::Texture>> seats;
    // Comparison below is by pointer, so the sizes do not matter. Valid seats are 0 to 3; -1 and 4
    // test both edges.
    for (int i = 0; i < 4; ++i) seats.push_back(std::make_shared<Engine::Texture>(i + 1, 1));
    const auto fallback = std::make_shared<Engine::Texture>(8, 8);
    table.server->SetTextures(seats, fallback);
    EXPECT_EQ(table.server->GetAvatar(0), seats[0]);
    EXPECT_EQ(table.server->GetAvatar(3), seats[3]);
    EXPECT_EQ(table.server->GetAvatar(-1), fallback);
    EXPECT_EQ(table.server->GetAvatar(4), fallback);
}

TEST_F(QuintrelServer, IgnoresActionsBeforeAGameAndWithoutAnAction) {
    OfflineTable table(5);
    EXPECT_FALSE(table.Send(OfflineTable::Action(2)));
    table.server->StartGame(1);
    EXPECT_FALSE(table.Send(nullptr));
    EXPECT_FALSE(table.Send(ParamObject::NewInstance()));
    // Still the one batch from StartGame: the refused actions sent nothing.
    EXPECT_EQ(table.batches, 1u);
}

// Bad input at the human's card turn is dropped without a message and leaves the game as it was.
TEST_F(QuintrelServer, RefusesBadCardInput) {
    OfflineTable table(21);
    table.server->StartGame(0);
    // A view of the live game, not a copy, so its phase and cards can be read again after each
    // action.
    const QuintrelGameOffline* game = table.server->Game();
    std::string illegal;
    // Play on until every offered card is of one suit while seat 0 holds another: that one is illegal.
    for (int turn = 0; turn < 400 && illegal.empty() && !table.Over(); ++turn) {
        if (game->getPhase() == GamePhase::TurnPlayerActive) {
            const auto offered = table.Last().data->GetUtfStringArray("c");
            // Card names are two characters with the suit second, so index 1 is compared. The turn
            // limit keeps the loop finite if no such position turns up.
            const bool oneSuit = std::ranges::all_of(offered, [&](const std::string& n) { return n[1] == offered[0][1]; });
            for (const Card* card : game->getPlayerCards(0))
                if (oneSuit && card->name[1] != offered[0][1]) illegal = card->name;
            if (!illegal.empty()) break;
        }
        table.PlayHumanTurn();
    }
    ASSERT_FALSE(illegal.empty());

    // Copied before the bad actions, so that a card wrongly taken from the hand shows up in the
    // comparison.
    const CardList hand = game->getPlayerCards(0);
    std::string notHeld;
    // Nine names against a hand of at most eight cards: at least one is missing from it, and the
    // last such name is kept.
    for (const char* name : {"7S", "8S", "9S", "JS", "QS", "KS", "1S", "AS", "7H"})
        if (std::ranges::none_of(hand, [&](const Card* c) { return c->name == name; })) notHeld = name;
    auto malformed = [](auto put) {
        auto a = ParamObject::NewInstance();
        put(*a);
        return a;
    };
    const ParamObjectPtr bad[] = {
        OfflineTable::Action(3, notHeld),
        OfflineTable::Action(3, hand.front()->name + "x"),
        OfflineTable::Action(3, "10H"),
        OfflineTable::Action(3),
        OfflineTable::Action(4, "H", 80),
        OfflineTable::Action(1, "H"),
        OfflineTable::Action(2),
        OfflineTable::Action(99, hand.front()->name),
        malformed([](ParamObject& a) { a.PutUtfString("a", "3"); }),
        malformed([&](ParamObject& a) { a.PutInt("a", 3); a.PutInt("c", 7); }),
    };
    for (const ParamObjectPtr& action : bad) {
        EXPECT_FALSE(table.Send(action)) << action->Dump();
        EXPECT_EQ(game->getPlayerCards(0), hand);
        EXPECT_EQ(game->getPhase(), GamePhase::TurnPlayerActive);
    }
    // The illegal card is refused even though it is in hand.
    EXPECT_FALSE(table.Send(OfflineTable::Action(3, illegal))) << illegal;

    // The card as a list of names, as the card-game module writes it, is read too.
    auto asList = ParamObject::NewInstance();
    asList->PutByte("a", 3);
    // The refused actions produced no steps, so the last one is still the offer made to the human
    // and its first card can be played.
    asList->PutUtfStringArray("c", {table.Last().data->GetUtfStringArray("c").front()});
    EXPECT_TRUE(table.Send(asList));
    table.PlayToEnd();
    EXPECT_TRUE(table.Over());
    CheckDeals(table.steps);
}

} // namespace
} // namespace Com::Ombrix::ServerOffline::Quintrel
