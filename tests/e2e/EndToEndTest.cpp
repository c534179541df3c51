/*
 * Runs whole sessions of the real client against the local back end: a first sign-in and a second
 * start from the stored one, sign-in over TLS, a seat at a table, repeated drops of the game
 * connection, and a scaled window. Each case starts its Backend before the Client that is pointed
 * at it, reaches the lobby, and then checks both sides: the back end's reported lines and the
 * client's shown screen or screenshot. Reported lines pile up for the life of a Backend, so counts
 * are totals and the order of the checks matters.
 */
#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <signal.h>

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
// The names expected at the table, compared as whole texts. The first is the player's own, the
// others are the three opponents.
constexpr std::array<const char*, 4> Seated{"Guest 42", "Bea", "Cid", "Dee"};

using EndToEndTest = ClientTest;

TEST_F(EndToEndTest, AGuestSignsInToTheLobbyAndTheNextStartSignsInFromWhatWasStored) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    {
        // The inner block ends this client before SignInAgainFromStore starts another on the same
        // data folder.
        Client client(*run, backend);
        ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
        const Shown chips = *Chips(lobby);
        const auto picture = client.Screenshot("lobby");
        ASSERT_TRUE(picture);
        // Text that was not drawn would leave only the background in its rectangle; three colours
        // ask for more than a flat fill and one other colour.
        EXPECT_GE(ColoursIn(*picture, chips), 3u) << "the chip count is drawn where the interface says";
        EXPECT_EQ(client.Quit(), 0) << "the client stops cleanly when asked" << client.Log();
    }
    // Counted before the second start, so that exactly one guest sign-in is put down to the first
    // client alone.
    EXPECT_EQ(backend.Count(GuestSignIn), 1u);
    for (const auto& line : backend.Lines()) EXPECT_FALSE(line.starts_with("rest unrouted")) << line;
    // Holds only up to here: the data folder was empty at this start, so there was no stored
    // sign-in to reconnect with.
    EXPECT_FALSE(backend.Saw(Reconnect));
    ASSERT_NO_FATAL_FAILURE(ExpectStoredSignIn(*run));
    ASSERT_NO_FATAL_FAILURE(SignInAgainFromStore(*run, backend));
}

// The untrusted start is a fault case of its own.
TEST_F(EndToEndTest, OverTlsAClientTrustingTheWorldsCertificateSignsInToBothServers) {
    Backend backend({"--tls"});
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    ASSERT_FALSE(backend.caFile.empty()) << "the back end names its certificate";
    EXPECT_TRUE(backend.restUrl.starts_with("https://")) << backend.restUrl;
    Client client(*run, backend, {"--ca-file", backend.caFile});
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    // Waited for rather than looked up once, since the lobby can show before the back end has
    // reported the login.
    EXPECT_TRUE(backend.WaitFor("game login Dornvale")) << "the game server over TLS" << client.Log();
    for (const auto& line : backend.Lines()) EXPECT_FALSE(line.starts_with("rest unrouted")) << line;
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

TEST_F(EndToEndTest, PlayNowSeatsThePlayerAtATableWithTheThreeOpponents) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));

    ASSERT_NO_FATAL_FAILURE(AskForTable(client, backend));

    const auto seated = client.WaitFor([](const Screen& s) {
        return s.scene == "HD_InGame" && std::all_of(Seated.begin(), Seated.end(), [&](const char* name) {
                   return s.WithText([&](const std::string& text) { return text == name; });
               });
    });
    ASSERT_TRUE(seated.reached) << (seated.screen ? seated.screen->Describe() : "no answer") << client.Log();

    // The waiting popup stands over the seats until the game starts.
    backend.Signal(SIGUSR2);
    // The back end's word comes first, then the client's screen: the wait below cannot end on a
    // popup that is gone for some other reason than the start.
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
        // Points into started.screen and cannot be null, because the wait above ended only once
        // each of these names was found there.
        const Shown* seat = started.screen->WithText([&](const std::string& text) { return text == name; });
        EXPECT_GE(ColoursIn(*picture, *seat), 3u) << name << "'s name is drawn at the seat";
    }
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

TEST_F(EndToEndTest, AfterTheGameServerDropsTheClientConnectsAgainAndKeepsItsLobby) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    // The first login must be in before the first drop, or there would be no connection to drop
    // and the totals below would be off by one.
    ASSERT_TRUE(backend.WaitFor("game login Dornvale")) << client.Log();
    for (std::size_t drop = 1; drop <= 3; ++drop) {
        backend.Signal(SIGUSR1);
        ASSERT_TRUE(backend.WaitFor("game dropped", drop));
        // The total includes the login before any drop: after drop 1 two logins are due, after
        // drop 3 four.
        ASSERT_TRUE(backend.WaitFor("game login Dornvale", drop + 1)) << "logged in again after drop " << drop << client.Log();
    }
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    (void)client.Screenshot("lobby-after-drops");
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

} // namespace

namespace {

// On a screen smaller than the design, the window is scaled to fit: what the client says it shows
// must be where it shows, or no tap of a test would land.
TEST_F(EndToEndTest, InAWindowScaledToFitATapAtAShownObjectReachesIt) {
    // Replaces the sandbox made by SetUp, and so has to come before the client, which takes its
    // folder and display from it.
    run = std::make_unique<Sandbox>("1280x800x24");
    ASSERT_FALSE(run->Display().empty());
    Backend backend;
    ASSERT_TRUE(backend.Ready());
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    const Shown* chips = Chips(lobby);
    ASSERT_TRUE(chips);
    // Positions left in the design's 1920 pixels could pass 1280: a right edge at 1300 would fail
    // here.
    EXPECT_LT(chips->x + chips->width, 1280) << "the chip count lies inside the scaled window";
    ASSERT_NO_FATAL_FAILURE(OpenChipPacks(client));
    const auto shop = client.WaitFor([](const Screen& s) { return s.Named("ShopPopup/Content/PackagePage/ListTitle"); });
    EXPECT_TRUE(shop.reached) << (shop.screen ? shop.screen->Describe() : "no answer") << client.Log();
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

} // namespace
