/*
 * Plays whole games against the offline server from the human's seat. Actions go out through Send,
 * and the server's answer comes back through its response handler into OnBatch, which checks the
 * batch and appends its entries to `steps`. PlayHumanTurn then decides from the last step alone,
 * and PlayToEnd repeats this until the game ends. The answer has to arrive while TakeResponse is
 * still running, because Send looks for it as soon as that call returns.
 */
#pragma once

#include "offline/GameCommand.h"
#include "offline/ServerQuintrelOffline.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace Com::Ombrix::ServerOffline::Quintrel {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;

// One entry of a batch, joined from its three parallel arrays.
struct Step {
    int command;
    int delay;
    ParamObjectPtr data;
};

// A scene with the offline server, every batch it sends checked for shape and kept as steps, and a
// human at seat 0 who picks from what the server offers.
class OfflineTable {
public:
    // The same seed repeats both the deals and the human's choices. The XOR gives the human a
    // different seed from the server's, and only the low 32 bits of the seed reach it.
    explicit OfflineTable(std::uint64_t seed) : _human(static_cast<std::uint32_t>(seed) ^ 0x5eedu) {
        server = Engine::GameObject::Create("OfflineServer")->AddComponent<ServerQuintrelOffline>();
        server->SetPlayerNames({"Guest", "Ann", "Bob", "Cid"});
        server->SetRandomSource(std::make_shared<SeededRandomSource>(seed));
        // The handler keeps `this`, so the table must stay at one address while registered; the
        // destructor removes it before the members go away.
        _token = server->ResponseHandler.Add([this](const void*, const OfflineResponseArgs& args) { OnBatch(args); });
    }
    ~OfflineTable() { server->ResponseHandler.Remove(_token); }

    // Sends one action; returns whether the server answered with a batch.
    bool Send(ParamObjectPtr action) {
        // Counts batches rather than steps, so an answer is noticed even when one of its checks
        // stops OnBatch early.
        const std::size_t before = batches;
        server->TakeResponse(std::move(action));
        return batches > before;
    }
    // An empty text or a zero bid leaves its key out of the object altogether, which is how a take
    // in the first trump round is sent without a suit.
    static ParamObjectPtr Action(int type, const std::string& text = "", int bid = 0) {
        auto a = ParamObject::NewInstance();
        a->PutInt("a", type);
        if (!text.empty()) a->PutUtfString("c", text);
        if (bid != 0) a->PutInt("b", bid);
        return a;
    }

    // Needs at least one batch received, as back() on an empty vector is undefined.
    const Step& Last() const { return steps.back(); }
    bool Over() const { return !steps.empty() && Last().command == GameCommand::GAME_END; }

    // The human's move at the step the last batch ended on: a card from the offered ones, or a
    // trump or bidding decision; a refused decision falls back to a pass.
    void PlayHumanTurn() {
        // This reference points into `steps`, which grows during a Send that succeeds. Each such
        // path returns at once; after a refusal nothing was added and the step can still be read.
        const Step& step = Last();
        // A list of cards under "c" tells a card turn from a trump decision, which carries the
        // same command.
        if (step.command == GameCommand::PLAYER_ACTIVE && step.data->ContainsKey("c")) {
            const auto offered = step.data->GetUtfStringArray("c");
            ASSERT_FALSE(offered.empty());
            ASSERT_TRUE(Send(Action(3, offered[Pick(offered.size())]))) << "offered card refused";
            return;
        }
        if (step.command == GameCommand::PLAYER_ACTIVE) {
            const bool secondRound = _lastTrumpStep == QuintrelGameCommand::TRUMP_SELECTION;
            const char* suits[] = {"C", "D", "H", "S"};
            // Tries to take about one time in three. The second round has to name a suit, the
            // first does not.
            if (Pick(3) == 0 && Send(Action(1, secondRound ? suits[Pick(4)] : ""))) return;
        } else if (step.command == QuintrelGameCommand::BIDDING_ACTIVE) {
            const int current = step.data->GetInt("b");
            const char* bids[] = {"H", "S", "A", "N"};
            // Values 3 to 5 go straight to the pass. A first bid is 80, and later ones add 10 to
            // the current value, so 90 leads to 100.
            switch (Pick(6)) {
            case 0: if (Send(Action(4, bids[Pick(4)], current == 0 ? 80 : current + 10))) return; break;
            case 1: if (step.data->GetBool("c") && Send(Action(5))) return; break;
            case 2: if (step.data->GetBool("r") && Send(Action(6))) return; break;
            default: break;
            }
        }
        ASSERT_TRUE(Send(Action(2))) << "pass refused";
    }

    // Plays the game out; returns the number of human actions.
    int PlayToEnd(int limit = 2000) {
        int actions = 0;
        // A failed ASSERT only leaves the function it stands in, so the loop checks for it here.
        // The limit ends a game that never finishes; callers can tell by Over().
        while (!Over() && actions < limit && !::testing::Test::HasFatalFailure()) {
            PlayHumanTurn();
            ++actions;
        }
        return actions;
    }

    ServerQuintrelOffline* server = nullptr;
    std::vector<Step> steps;
    std::size_t batches = 0;

private:
    // n must be at least 1, since n - 1 would wrap around for zero.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_human); }

    void OnBatch(const OfflineResponseArgs& args) {
        ++batches;
        EXPECT_EQ(args.cmd, "g.5");
        const ParamObject& batch = *args.data;
        EXPECT_EQ(batch.TypeOf("s"), Platform::Realtime::ParamType::Long);
        EXPECT_EQ(batch.GetLong("s"), 100);
        const auto times = batch.GetIntArray("t");
        const auto commands = batch.GetUtfStringArray("c");
        const auto data = batch.GetParamObjectArray("d");
        ASSERT_FALSE(times.empty());
        ASSERT_EQ(commands.size(), times.size());
        ASSERT_EQ(data.size(), times.size());
        // Command numbers arrive as text. Checking them against this set first also ensures that
        // stoi below gets a number.
        static const std::set<std::string> known = {"6", "7", "8", "9", "11", "12", "108", "109", "110",
                                                    "117", "120", "121", "122", "123", "124"};
        for (std::size_t i = 0; i < times.size(); ++i) {
            ASSERT_TRUE(known.contains(commands[i])) << commands[i];
            ASSERT_NE(data[i], nullptr);
            const int command = std::stoi(commands[i]);
            // The later active step does not say which trump round it belongs to, so the last of
            // these two commands is remembered for PlayHumanTurn.
            if (command == QuintrelGameCommand::TRUMP_SHOW || command == QuintrelGameCommand::TRUMP_SELECTION)
                _lastTrumpStep = command;
            steps.push_back({command, times[i], data[i]});
        }
        // A batch ends on the human's turn or the game's end.
        const Step& last = steps.back();
        // The seat is read only for the two active commands; the check stops before it on a game
        // end.
        const bool humanTurn = (last.command == GameCommand::PLAYER_ACTIVE || last.command == QuintrelGameCommand::BIDDING_ACTIVE) &&
                               last.data->GetByte("p") == 0;
        EXPECT_TRUE(humanTurn || last.command == GameCommand::GAME_END) << "batch ends on " << last.command;
    }

    std::mt19937 _human;
    Base::EventToken _token;
    int _lastTrumpStep = 0;
};

} // namespace Com::Ombrix::ServerOffline::Quintrel
