// The network faults a player meets: a service that refuses or fails for a while, a world that is
// down at start or dies mid-session. Each case counts what the client asks of the world while it
// fails, waits for the whole lobby once the world answers, and reads the client's frame report. The
// clients run headless, so that the report times their own work rather than the drawing.

#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Testing::E2e;
using namespace std::chrono_literals;

// While the world fails, the client is watched this long: its back-off lets through tries at 0, 1,
// 3 and 7 s, four in all, where a client that does not wait sends every try at once, or hundreds
// when each try fails at once.
constexpr auto Watch = 10s;

// The longest frame the player may see.
constexpr double FrameBudgetMs = 16;

// Lines the world reported that begin with `prefix`.
std::size_t Reported(Backend& backend, const std::string& prefix) {
    const auto& lines = backend.Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

// The lobby with everything a signed-in player has: the top bar with the guest's name and chips,
// the bets, the menus.
bool LobbyWhole(const Screen& screen) {
    const bool bets = std::any_of(screen.objects.begin(), screen.objects.end(), [](const Shown& object) {
        return object.path.find("/BetPanel/Root/BetItem_") != std::string::npos;
    });
    return screen.scene == "HD_Home" && Chips(screen) && screen.Named("TopBar/Root/NamePlayer") &&
           screen.Named("MainMenu/SubMenu") && bets;
}

// The lobby's own objects: a message shown while the world was away may still stand over it, with
// the texts it was given then.
Screen LobbyOnly(const Screen& screen) {
    Screen lobby{screen.scene, screen.frame, {}};
    std::copy_if(screen.objects.begin(), screen.objects.end(), std::back_inserter(lobby.objects),
                 [](const Shown& object) { return !object.path.starts_with("PopupCanvas/"); });
    return lobby;
}

// Once whole, the lobby shows its texts, fetched again if the first fetch failed.
void ExpectLobbyWhole(Client& client) {
    const auto outcome = client.WaitFor(LobbyWhole);
    ASSERT_TRUE(outcome.reached) << (outcome.screen ? outcome.screen->Describe() : "no answer") << client.Log();
    const auto texted = client.WaitFor([](const Screen& s) { return LobbyWhole(s) && !RawKey(LobbyOnly(s)); }, 30s);
    if (!texted.reached && texted.screen)
        if (const Shown* raw = RawKey(LobbyOnly(*texted.screen))) ADD_FAILURE() << raw->path << " shows the key " << *raw->text;
}

// The worst frame of the client's report, in milliseconds.
std::optional<double> WorstFrame(const std::filesystem::path& report) {
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("worst ")) return std::stod(line.substr(6));
    return std::nullopt;
}

// The port of "host:port" or of a URL's "scheme://host:port/path".
std::string PortOf(const std::string& address) {
    const auto scheme = address.find("//");
    const auto start = scheme == std::string::npos ? 0 : scheme + 2;
    const std::string host = address.substr(start, address.find('/', start) - start);
    return host.substr(host.rfind(':') + 1);
}

// A world started again where the last one listened, so that the client finds it.
std::unique_ptr<Backend> StartAgain(const Backend& last) {
    return std::make_unique<Backend>(
        std::vector<std::string>{"--rest-port", PortOf(last.restUrl), "--game-port", PortOf(last.gameServer)});
}

class NetworkFaultTest : public ClientTest {
protected:
    std::unique_ptr<Client> StartClient(const Backend& backend) {
        return std::make_unique<Client>(*run, backend, std::vector<std::string>{"--frame-report", Report().string()}, true);
    }

    // Stops the client and reads the frame report it writes as it goes.
    void ExpectNoFrameOverBudget(Client& client) {
        ASSERT_EQ(client.Quit(), 0) << "no crash, and a clean stop" << client.Log();
        const auto worst = WorstFrame(Report());
        ASSERT_TRUE(worst) << "no frame report";
        GTEST_LOG_(INFO) << "worst frame " << *worst << " ms";
#ifndef DORNVALE_E2E_SANITIZED
        // The sanitizer build's frames run several times slower: they are not held to the budget.
        EXPECT_LE(*worst, FrameBudgetMs) << std::ifstream(Report()).rdbuf();
#endif
    }

    std::filesystem::path Report() const { return run->Folder() / "frames.txt"; }
};

// A fault the world shows for its first calls of one path, then answers as usual.
struct PassingFault {
    const char* name;
    const char* fault;
    const char* times;
    // The world's report of a call of the path that fails.
    const char* call;
    // The calls of the path the world may see while it is watched.
    std::size_t most;
};

void PrintTo(const PassingFault& c, std::ostream* out) { *out << c.name; }

class PassingFaultTest : public NetworkFaultTest, public testing::WithParamInterface<PassingFault> {};

TEST_P(PassingFaultTest, TheClientBacksOffThenComesBackToTheWholeLobby) {
    const PassingFault& c = GetParam();
    Backend backend({"--fault", c.fault, "--fault-times", c.times});
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    const auto client = StartClient(backend);
    const auto firstTry = Testing::ProcessClock::now() + ScreenDeadline;
    while (Reported(backend, c.call) == 0 && Testing::ProcessClock::now() < firstTry) std::this_thread::sleep_for(50ms);
    ASSERT_GT(Reported(backend, c.call), 0u) << client->Log();
    std::this_thread::sleep_for(Watch);
    const std::size_t tries = Reported(backend, c.call);
    EXPECT_LE(tries, c.most) << "tries in the first " << Watch.count() << " s of the fault, "
                                       << tries * 60 / Watch.count() << " a minute at that pace";

    ASSERT_NO_FATAL_FAILURE(ExpectLobbyWhole(*client));
    GTEST_LOG_(INFO) << Reported(backend, "rest ") << " requests in all";
    ExpectNoFrameOverBudget(*client);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PassingFaultTest,
    testing::Values(PassingFault{"ForbiddenSignIn", "sign-in-forbidden", "4", "rest POST /v1/auth/", 4},
                    PassingFault{"SessionExpiredOnTheProfile", "profile-expired", "4", "rest GET /v1/app/account", 4},
                    PassingFault{"TransientSignInFailure", "sign-in-down", "4", "rest POST /v1/auth/", 4},
                    // Three failures, so that the GET's own retries reach the answer at 7 s; the
                    // lobby then loads the profile once more.
                    PassingFault{"TransientProfileFailure", "profile-down", "3", "rest GET /v1/app/account", 5}),
    [](const testing::TestParamInfo<PassingFault>& param) { return std::string(param.param.name); });

// The failed calls the client logs while the world is away: the sign-in and the texts, each
// spaced by its back-off, and the calls of the lobby, each tried four times at most.
constexpr std::size_t MostFailuresWatched = 16;

TEST_F(NetworkFaultTest, AWorldDownAtStartIsSignedInToOnceItIsUp) {
    Backend gone;
    ASSERT_TRUE(gone.Ready()) << "the back end did not name its ports";
    gone.Signal(SIGKILL);
    const auto client = StartClient(gone);
    std::this_thread::sleep_for(Watch);
    EXPECT_LE(client->LogLines("Request failed").size(), MostFailuresWatched) << client->Log();

    const auto back = StartAgain(gone);
    ASSERT_TRUE(back->Ready()) << "the world could not listen where it did";
    ASSERT_NO_FATAL_FAILURE(ExpectLobbyWhole(*client));
    ExpectNoFrameOverBudget(*client);
}

TEST_F(NetworkFaultTest, AWorldKilledMidSessionIsFoundAgainOnceItIsBack) {
    auto backend = std::make_unique<Backend>();
    ASSERT_TRUE(backend->Ready()) << "the back end did not name its ports";
    const auto client = StartClient(*backend);
    ASSERT_NO_FATAL_FAILURE(ExpectLobbyWhole(*client));
    ASSERT_TRUE(backend->WaitFor("game login Dornvale")) << client->Log();

    backend->Signal(SIGKILL);
    const std::size_t failedBefore = client->LogLines("Request failed").size();
    std::this_thread::sleep_for(Watch);
    EXPECT_LE(client->LogLines("Request failed").size() - failedBefore, MostFailuresWatched) << client->Log();

    backend = StartAgain(*backend);
    ASSERT_TRUE(backend->Ready()) << "the world could not listen where it did";
    ASSERT_TRUE(backend->WaitFor("game login Dornvale")) << "the game server is signed in to again" << client->Log();
    ASSERT_NO_FATAL_FAILURE(ExpectLobbyWhole(*client));
    ExpectNoFrameOverBudget(*client);
}

} // namespace
