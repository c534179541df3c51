#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace Testing::E2e;
using Testing::ProcessClock;

constexpr const char* Table = "HD_InGame";
constexpr std::array<const char*, 4> Seated{"Guest 42", "Bea", "Cid", "Dee"};
// The scripted game: three rounds of three turns of the player each.
constexpr std::size_t PlayerTurns = 9;
// The guest's 12500 chips and the 120 the scripted game pays its winner.
constexpr const char* AfterTheGame = "12620";
// A whole game with its rounds' pauses, in the sanitizer build on a loaded machine.
constexpr std::chrono::seconds GameDeadline{600};

bool AllSeated(const Screen& s) {
    return s.scene == Table && std::all_of(Seated.begin(), Seated.end(), [&](const char* name) {
               return s.WithText([&](const std::string& text) { return text == name; });
           });
}

// The player's cards: the card faces of the own seat's hand, left to right.
std::vector<Shown> Hand(const Screen& s) {
    std::vector<Shown> cards;
    for (const auto& o : s.objects)
        if (o.Name() == "Face" && o.button && o.path.find("/Cards/Hand0/") != std::string::npos) cards.push_back(o);
    std::sort(cards.begin(), cards.end(), [](const Shown& a, const Shown& b) { return a.x < b.x; });
    return cards;
}

// Where a tap reaches the hand's card `i`: the rightmost shows whole, the others the strip left of
// the card over them.
std::pair<int, int> TapPoint(const std::vector<Shown>& hand, std::size_t i) {
    if (i + 1 == hand.size() || hand[i + 1].x <= hand[i].x) return {hand[i].CenterX(), hand[i].CenterY()};
    return {(hand[i].x + std::min(hand[i + 1].x, hand[i].x + hand[i].width)) / 2, hand[i].CenterY()};
}

// A language key shown as it stands, which the back end's texts lack ("END_GAME_WIN", "4TH_RANKING").
bool UntranslatedKey(const std::string& text) {
    static const std::regex key("(^|[^A-Za-z0-9_])[0-9]*[A-Z][A-Z0-9]*(_[A-Z0-9]+)+($|[^A-Za-z0-9_])");
    return std::regex_search(text, key);
}

void ExpectTranslated(const Screen& s) {
    const Shown* key = s.WithText(&UntranslatedKey);
    EXPECT_EQ(key, nullptr) << (key ? key->path + " shows " + *key->text : "") << "\n" << s.Describe();
}

const Shown* Reached(const Screen& s, const char* name) {
    const Shown* object = s.Named(name);
    return object && object->reached ? object : nullptr;
}

bool SameRect(const Shown& a, const Shown& b) { return a.x == b.x && a.y == b.y && a.width == b.width; }

class WholeRunTest : public ClientTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ClientTest::SetUp());
        if (IsSkipped()) return;
        backend = std::make_unique<Backend>();
        ASSERT_TRUE(backend->Ready()) << "the back end did not name its ports";
    }

    void Idle() { std::this_thread::sleep_for(Testing::ProcessPoll); }
    // Lines of the game world that start with `prefix`.
    std::size_t WorldCount(const std::string& prefix) {
        const auto& lines = backend->Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
    }
    // The back end's game lines, for a failure's message.
    std::string WorldLog() {
        std::string text;
        for (const auto& line : backend->Lines())
            if (line.starts_with("world ") || line.starts_with("game ")) text += line + "\n";
        return text;
    }
    std::string LastTurn() {
        const auto& lines = backend->Lines();
        const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                       [](const std::string& line) { return line.starts_with("world turn "); });
        return last == lines.rend() ? "" : last->substr(11);
    }

    // Play now, the table with its four seats, then the game's start.
    void SitDownAndStart(Client& client) {
        ASSERT_NO_FATAL_FAILURE(AskForTable(client, *backend));
        ASSERT_TRUE(backend->WaitFor("world table seated")) << client.Log();
        const auto seated = client.WaitFor(&AllSeated);
        ASSERT_TRUE(seated.reached) << (seated.screen ? seated.screen->Describe() : "no answer") << client.Log();
        backend->Signal(SIGUSR2);
        ASSERT_TRUE(backend->WaitFor("game started"));
    }

    // The player's part of one turn: the topmost card of the hand, or the pass button when
    // nothing beats the table; tried again until the server took an action of the player.
    void TakeTurn(Client& client, std::size_t actions, bool screenshots) {
        const auto end = ProcessClock::now() + ScreenDeadline;
        // The highest card comes first; a tap the client did not send goes to the next one.
        std::size_t attempt = 0;
        while (WorldCount("world player ") < actions + 1) {
            ASSERT_LT(ProcessClock::now(), end) << "turn " << actions + 1 << " was not taken" << client.Log() << WorldLog();
            const std::string turn = LastTurn();
            const bool pass = turn == "pass";
            // The pass button shows when the client has reached a turn that allows passing.
            const bool passable = turn != "lead";
            const auto ready = client.WaitFor([&](const Screen& s) {
                return s.scene == Table && !PopupOver(s) && (!passable || Reached(s, "PassButton")) &&
                       (pass || !Hand(s).empty());
            });
            if (!ready.reached) continue;
            // Cards still flying in move their faces: tapped once they stand still.
            const auto again = client.Read();
            if (!again) continue;
            std::pair<int, int> point;
            if (pass) {
                const Shown* before = Reached(*ready.screen, "PassButton");
                const Shown* now = Reached(*again, "PassButton");
                if (!before || !now || !SameRect(*before, *now)) continue;
                point = {now->CenterX(), now->CenterY()};
            } else {
                const auto before = Hand(*ready.screen);
                const auto now = Hand(*again);
                if (before.empty() || now.size() != before.size() || !SameRect(before.front(), now.front()) ||
                    !SameRect(before.back(), now.back()))
                    continue;
                point = TapPoint(now, now.size() - 1 - attempt++ % now.size());
                if (screenshots && actions == 0 && attempt == 1) {
                    const auto picture = client.Screenshot("run-hand");
                    ASSERT_TRUE(picture);
                    // Each card shows a face with its rank and suit, the ones it cannot play dimmed.
                    for (const auto& card : now) EXPECT_GE(ColoursIn(*picture, card), 3u) << card.path << " is drawn";
                }
            }
            ASSERT_TRUE(client.Click(point.first, point.second)) << "xdotool could not click the window";
            const auto until = ProcessClock::now() + std::chrono::seconds(6);
            while (WorldCount("world player ") < actions + 1 && ProcessClock::now() < until) Idle();
        }
    }

    // Waits for each of the player's turns and takes it, running `beforeTurn` first; up to the
    // end-of-game panel.
    void PlayGame(Client& client, bool screenshots, const std::function<void(std::size_t)>& beforeTurn = {}) {
        const auto end = ProcessClock::now() + GameDeadline;
        for (std::size_t actions = 0; actions < PlayerTurns; ++actions) {
            while (WorldCount("world turn ") <= actions) {
                ASSERT_LT(ProcessClock::now(), end) << "the player's turn " << actions + 1 << " did not come" << client.Log();
                Idle();
            }
            if (beforeTurn) {
                ASSERT_NO_FATAL_FAILURE(beforeTurn(actions));
            }
            ASSERT_NO_FATAL_FAILURE(TakeTurn(client, actions, screenshots));
        }
        ASSERT_TRUE(backend->WaitFor("world game over", 1, GameDeadline)) << client.Log();
        EXPECT_EQ(WorldCount("world player "), PlayerTurns) << "each turn of the player taken once";
        EXPECT_EQ(WorldCount("world action refused"), 0u);
        EXPECT_EQ(WorldCount("world round "), 2 * 3u) << "three rounds dealt and ended";
    }

    // Bea went out first in the first round's last trick on a card that may not end a hand: her seat
    // carries the round's last title until the next round. The mark that announces it lasts a second
    // and a half, too short to be sure of catching: the seat's own title plate stays.
    void SeeTheFirstOut(Client& client) {
        ASSERT_TRUE(backend->WaitFor("world first out 2")) << WorldLog();
        const auto marked = client.WaitFor([](const Screen& s) {
            const Shown* bea = s.WithText([](const std::string& text) { return text == "Bea"; });
            if (!bea) return false;
            for (const Shown& shown : s.objects)
                if (shown.path.ends_with("/Title/Text") && shown.text == "Last" &&
                    std::abs(shown.CenterX() - bea->CenterX()) < 200)
                    return true;
            return false;
        });
        ASSERT_TRUE(marked.reached) << "Bea's seat is not marked\n" << (marked.screen ? marked.screen->Describe() : "no answer");
        // Shot once the announcement has gone from over her card count.
        const auto settled = client.WaitFor([](const Screen& s) { return !s.Named("FirstEndAssholeFx"); });
        ASSERT_TRUE(settled.reached) << "the first finisher's mark stays over the seat";
        ASSERT_TRUE(client.Screenshot("run-first-out"));
    }

    // The end-of-game panel, then back to the lobby by its leave button.
    void LeaveAtTheEnd(Client& client) {
        const auto shown = client.WaitFor([](const Screen& s) { return s.scene == Table && Reached(s, "LeaveTableButton"); },
                                          GameDeadline);
        ASSERT_TRUE(shown.reached) << (shown.screen ? shown.screen->Describe() : "no answer") << client.Log();
        const auto end = ProcessClock::now() + ScreenDeadline;
        while (!backend->Saw("world table left")) {
            ASSERT_LT(ProcessClock::now(), end) << "the leave button was not taken" << client.Log();
            const auto panel = client.WaitFor([](const Screen& s) { return Reached(s, "LeaveTableButton") != nullptr; });
            const auto again = client.Read();
            if (!panel.reached || !again) continue;
            const Shown* before = Reached(*panel.screen, "LeaveTableButton");
            const Shown* leave = Reached(*again, "LeaveTableButton");
            if (!leave || !SameRect(*before, *leave)) continue;
            if (!backend->Saw("world table left")) {
                const auto picture = client.Screenshot("run-end-of-game");
                ASSERT_TRUE(picture);
                EXPECT_GE(ColoursIn(*picture, *leave), 2u) << "the leave button is drawn";
                const Shown* replay = again->Named("ReplayButton");
                ASSERT_NE(replay, nullptr) << again->Describe();
                EXPECT_GE(ColoursIn(*picture, *replay), 2u) << "the replay button is drawn";
                ExpectTranslated(*again);
            }
            ASSERT_TRUE(client.Click(leave->CenterX(), leave->CenterY())) << "xdotool could not click the window";
            (void)backend->WaitFor("world table left", 1, std::chrono::seconds(15));
        }
        // The chips won are credited.
        ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby, AfterTheGame));
        const auto picture = client.Screenshot("run-lobby-again");
        ASSERT_TRUE(picture);
        EXPECT_GE(ColoursIn(*picture, *ChipsShowing(lobby, AfterTheGame)), 3u) << "the chip count is drawn again";
    }

    // The end-of-game panel's replay or new match (`button`): the player is seated at a new table at
    // once, and stays at it; the world reports `seated`.
    void AgainAtTheEnd(Client& client, const std::string& button, const std::string& seated) {
        ASSERT_NO_FATAL_FAILURE(ClickWhenStill(
            client, [&](const Screen& s) { return s.scene == Table ? Reached(s, button.c_str()) : nullptr; }, button));
        ASSERT_TRUE(backend->WaitFor(seated)) << client.Log();
        const auto again = client.WaitFor([](const Screen& s) { return s.scene == Table && AllSeated(s); });
        ASSERT_TRUE(again.reached) << (again.screen ? again.screen->Describe() : "no answer") << client.Log();
    }

    // Restarts the game server and waits until the client is signed in to it again and, when it
    // sat at the table, seated again.
    void RestartGameServer(Client& client, bool seated) {
        const std::size_t logins = backend->Count("game login Dornvale");
        const std::size_t rejoins = WorldCount("world table rejoined");
        backend->Signal(SIGUSR1);
        ++restarts;
        ASSERT_TRUE(backend->WaitFor("game dropped", restarts));
        ASSERT_TRUE(backend->WaitFor("game login Dornvale", logins + 1)) << "signed in after restart " << restarts << client.Log();
        if (!seated) return;
        const auto end = ProcessClock::now() + ScreenDeadline;
        while (WorldCount("world table rejoined") <= rejoins) {
            ASSERT_LT(ProcessClock::now(), end) << "not seated again after restart " << restarts << client.Log();
            Idle();
        }
        const auto back = client.WaitFor(&AllSeated);
        ASSERT_TRUE(back.reached) << (back.screen ? back.screen->Describe() : "no answer") << client.Log()
                                  << WorldLog();
    }

    std::unique_ptr<Backend> backend;
    std::size_t restarts = 0;
};

TEST_F(WholeRunTest, AGuestPlaysAWholeGameBuysChipsAndTheNextStartSignsInFromTheStore) {
    {
        Client client(*run, *backend);
        ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
        const auto home = client.Screenshot("run-lobby");
        ASSERT_TRUE(home);
        EXPECT_GE(ColoursIn(*home, *Chips(lobby)), 3u) << "the chip count is drawn";

        ASSERT_NO_FATAL_FAILURE(SitDownAndStart(client));
        const auto seats = client.WaitFor(&AllSeated);
        ASSERT_TRUE(seats.reached) << client.Log();
        const auto table = client.Screenshot("run-table");
        ASSERT_TRUE(table);
        for (const char* name : Seated) {
            const Shown* seat = seats.screen->WithText([&](const std::string& text) { return text == name; });
            EXPECT_GE(ColoursIn(*table, *seat), 3u) << name << "'s name is drawn at the seat";
        }
        ExpectTranslated(*seats.screen);

        ASSERT_NO_FATAL_FAILURE(PlayGame(client, true, [&](std::size_t actions) {
            if (actions == 2) {
                ASSERT_NO_FATAL_FAILURE(SeeTheFirstOut(client));
            }
        }));
        ASSERT_NO_FATAL_FAILURE(LeaveAtTheEnd(client));
        ASSERT_NO_FATAL_FAILURE(BuyChips(client, *backend, "13620", "run-purchase"));
        EXPECT_EQ(client.Quit(), 0) << "the client stops cleanly when asked" << client.Log();
    }
    // A path the world leaves unanswered ends in the service-error popup, over whatever it covers.
    for (const auto& line : backend->Lines()) EXPECT_FALSE(line.starts_with("rest unrouted")) << line;
    ASSERT_NO_FATAL_FAILURE(ExpectStoredSignIn(*run));
    ASSERT_NO_FATAL_FAILURE(SignInAgainFromStore(*run, *backend, "13620"));
}

// After a game, the end panel's new match seats the player at a new table of the same bet.
TEST_F(WholeRunTest, AfterAGameTheNewMatchSeatsThePlayerAtANewTable) {
    Client client(*run, *backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    ASSERT_NO_FATAL_FAILURE(SitDownAndStart(client));
    ASSERT_NO_FATAL_FAILURE(PlayGame(client, false));
    ASSERT_NO_FATAL_FAILURE(AgainAtTheEnd(client, "NewMatchButton", "world table new match"));
    const auto picture = client.Screenshot("run-new-match");
    ASSERT_TRUE(picture);
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

// The game server goes down and comes back twenty times: in the lobby, at the table before the
// game and before the player's turns. Each time the client signs in again and is seated back into
// the running game, and the game ends as scripted; the player then plays again.
TEST_F(WholeRunTest, TheGameFinishesThroughTwentyRestartsOfTheGameServer) {
    constexpr std::size_t Restarts = 20;
    Client client(*run, *backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    ASSERT_TRUE(backend->WaitFor("game login Dornvale")) << client.Log();
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(RestartGameServer(client, false));
    }
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));

    ASSERT_NO_FATAL_FAILURE(AskForTable(client, *backend));
    ASSERT_TRUE(backend->WaitFor("world table seated")) << client.Log();
    ASSERT_TRUE(client.WaitFor(&AllSeated).reached) << client.Log();
    ASSERT_NO_FATAL_FAILURE(RestartGameServer(client, true));
    backend->Signal(SIGUSR2);
    ASSERT_TRUE(backend->WaitFor("game started"));

    ASSERT_NO_FATAL_FAILURE(PlayGame(client, false, [&](std::size_t) {
        // Twice a turn: the second rejoin replays a game the first one already replayed.
        for (int i = 0; i < 2 && restarts < Restarts; ++i) {
            ASSERT_NO_FATAL_FAILURE(RestartGameServer(client, true));
        }
    }));
    EXPECT_EQ(restarts, Restarts);
    ASSERT_NO_FATAL_FAILURE(AgainAtTheEnd(client, "ReplayButton", "world table replayed"));
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

} // namespace
