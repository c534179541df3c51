#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using namespace Testing::E2e;
namespace fs = std::filesystem;

constexpr const char* GuestSignIn = "rest POST /v1/auth/device";
constexpr const char* Reconnect = "rest POST /v1/auth/42/reconnect";
constexpr std::array<const char*, 4> Seated{"Guest 42", "Bea", "Cid", "Dee"};

// The lobby's chip count of the scripted guest.
const Shown* Chips(const Screen& screen) { return ChipsShowing(screen, "12500"); }

bool OwnerOnly(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) == 0;
}

using EndToEndTest = ClientTest;

TEST_F(EndToEndTest, AGuestSignsInToTheLobbyAndTheNextStartSignsInFromWhatWasStored) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    {
        Client client(*run, backend);
        ASSERT_NO_FATAL_FAILURE(ReachLobby(client));
        const Shown chips = *Chips(lobby);
        const auto picture = client.Screenshot("lobby");
        ASSERT_TRUE(picture);
        EXPECT_GE(ColoursIn(*picture, chips), 3u) << "the chip count is drawn where the interface says";
        EXPECT_EQ(client.Quit(), 0) << "the client stops cleanly when asked" << client.Log();
    }
    EXPECT_EQ(backend.Count(GuestSignIn), 1u);
    for (const auto& line : backend.Lines()) EXPECT_FALSE(line.starts_with("rest unrouted")) << line;
    EXPECT_FALSE(backend.Saw(Reconnect));
    for (const char* file : {"prefs.sqlite", "protected.sqlite"}) {
        const fs::path stored = run->DataFolder() / file;
        ASSERT_TRUE(fs::exists(stored)) << file;
        EXPECT_GT(fs::file_size(stored), 0u) << file;
    }
    EXPECT_TRUE(OwnerOnly(run->DataFolder() / "protected.sqlite")) << "the stored sign-in is the owner's alone";

    Client again(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(again));
    EXPECT_TRUE(backend.Saw(Reconnect)) << "the stored sign-in is used";
    EXPECT_EQ(backend.Count(GuestSignIn), 1u) << "no second guest account";
    EXPECT_EQ(again.Quit(), 0) << again.Log();
}

TEST_F(EndToEndTest, PlayNowSeatsThePlayerAtATableWithTheThreeOpponents) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client));

    // A table is asked for only once the game server is signed in to; the lobby may still be
    // sliding its cards in, so a tap that did not land is tried again, as a player would.
    ASSERT_TRUE(backend.WaitFor("game login Dornvale")) << client.Log();
    bool asked = false;
    for (const auto end = Testing::ProcessClock::now() + ScreenDeadline; !asked && Testing::ProcessClock::now() < end;) {
        // A new player is shown the rules first: closed, as a player would.
        const auto ready = client.WaitFor([](const Screen& s) {
            const auto* play = s.Named("PlayNowButton");
            const auto* rules = s.Named("TutorialPopup/Content/CloseButton");
            return (play && play->reached) || (rules && rules->reached);
        });
        ASSERT_TRUE(ready.reached) << (ready.screen ? ready.screen->Describe() : "no answer") << client.Log();
        if (Rules(*ready.screen)) {
            ASSERT_NO_FATAL_FAILURE(ReachLobby(client));
            continue;
        }
        const Shown play = *ready.screen->Named("PlayNowButton");
        ASSERT_TRUE(client.Click(play.CenterX(), play.CenterY())) << "xdotool could not click the window";
        asked = backend.WaitFor("game t.10", 1, std::chrono::seconds(20));
    }
    ASSERT_TRUE(asked) << "the play button asks the game server for a table";

    const auto seated = client.WaitFor([](const Screen& s) {
        return s.scene == "HD_InGame" && std::all_of(Seated.begin(), Seated.end(), [&](const char* name) {
                   return s.WithText([&](const std::string& text) { return text == name; });
               });
    });
    ASSERT_TRUE(seated.reached) << (seated.screen ? seated.screen->Describe() : "no answer") << client.Log();

    // The waiting popup stands over the seats until the game starts.
    backend.Signal(SIGUSR2);
    ASSERT_TRUE(backend.WaitFor("game started"));
    const auto started = client.WaitFor([](const Screen& s) {
        return s.scene == "HD_InGame" && std::all_of(Seated.begin(), Seated.end(), [&](const char* name) {
                   return s.WithText([&](const std::string& text) { return text == name; });
               }) && !s.Named("WaitingPopup/Content/Title");
    });
    ASSERT_TRUE(started.reached) << (started.screen ? started.screen->Describe() : "no answer") << client.Log();
    const auto picture = client.Screenshot("table");
    ASSERT_TRUE(picture);
    for (const char* name : Seated) {
        const Shown* seat = started.screen->WithText([&](const std::string& text) { return text == name; });
        EXPECT_GE(ColoursIn(*picture, *seat), 3u) << name << "'s name is drawn at the seat";
    }
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

TEST_F(EndToEndTest, AfterTheGameServerDropsTheClientConnectsAgainAndKeepsItsLobby) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client));
    ASSERT_TRUE(backend.WaitFor("game login Dornvale")) << client.Log();
    for (std::size_t drop = 1; drop <= 3; ++drop) {
        backend.Signal(SIGUSR1);
        ASSERT_TRUE(backend.WaitFor("game dropped", drop));
        ASSERT_TRUE(backend.WaitFor("game login Dornvale", drop + 1)) << "logged in again after drop " << drop << client.Log();
    }
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client));
    (void)client.Screenshot("lobby-after-drops");
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

} // namespace
