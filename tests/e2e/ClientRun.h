#pragma once

// The real client and its back end as separate programs, for tests that drive the client as a
// player does: clicks through its X server, what it shows read through its test control channel,
// screenshots from the frames it writes. Every wait polls up to a deadline of tens of seconds.

#include "tests/e2e/Screen.h"
#include "tests/support/process/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing::E2e {

// What the client shows after a sign-in or a scene load comes within this, even in the sanitizer
// build on a loaded machine.
inline constexpr std::chrono::seconds ScreenDeadline{120};

// How many colours a rectangle of a picture holds: a drawn text shows more than its background.
std::size_t ColoursIn(const Engine::Texture& picture, const Shown& object);

// The local back end: its servers' addresses and the lines it reports of what the client asked.
class Backend {
public:
    explicit Backend(const std::vector<std::string>& args = {});
    bool Ready() const { return !restUrl.empty(); }
    // Every line reported so far.
    const std::vector<std::string>& Lines();
    bool Saw(const std::string& line);
    std::size_t Count(const std::string& line);
    // Waits until the line was reported `times` times in all.
    bool WaitFor(const std::string& line, std::size_t times = 1, ProcessClock::duration limit = ScreenDeadline);
    void Signal(int signal) { _child.Signal(signal); }

    std::string restUrl;
    std::string gameServer;
    std::string caFile;  // the certificate both servers speak TLS with; empty when they speak none

private:
    Child _child;
    std::vector<std::string> _lines;
};

// A folder of the test's own, removed when it ends, and the X server the client shows in.
class Sandbox {
public:
    // An X screen that holds the window at its design size, 1920x1080: a window opens at nine tenths
    // of the screen at most.
    static constexpr const char* DesignScreen = "2200x1300x24";
    // The X server's screen as "WIDTHxHEIGHTxDEPTH".
    explicit Sandbox(const std::string& screen = DesignScreen);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path DataFolder() const { return _folder / "data"; }
    const std::string& Display() const { return _x.Display(); }

private:
    std::filesystem::path _folder;
    XServer _x;
};

// The client program on a data folder, pointed at the back end, speaking TLS to its game server when
// the back end does; it trusts the back end's certificate only when told to (`--ca-file`).
class Client {
public:
    // A headless client opens no window and draws no frame, so that its frame report times its own
    // work; it takes no clicks and no screenshots.
    Client(const Sandbox& run, const Backend& backend, const std::vector<std::string>& extraArgs = {},
           bool headless = false);
    ~Client();

    bool Running() { return _child->Running(); }
    // What the client shows now; nothing when it does not answer.
    std::optional<Screen> Read();
    // What the client shows once nothing on it moves between two reads (a popup sliding in, a toast
    // coming down), or as it stands after `limit`; nothing when it does not answer.
    std::optional<Screen> ReadStill(ProcessClock::duration limit = std::chrono::seconds(10));
    // Reads until `done` holds of what is shown, up to the deadline; the last screen read, with
    // `reached` telling whether it held.
    struct Outcome {
        bool reached = false;
        std::optional<Screen> screen;
    };
    Outcome WaitFor(const std::function<bool(const Screen&)>& done, ProcessClock::duration limit = ScreenDeadline);
    // A click of the left button at a point of the window, through the X server.
    bool Click(int x, int y);
    // Keys typed into the window, through the X server.
    bool Type(const std::string& text);
    // The next frame the client draws after this call, copied under the build's screenshot folder
    // as "e2e-<name>.png"; null when none came.
    std::shared_ptr<Engine::Texture> Screenshot(const std::string& name);
    // Asks the client to stop, as the system does, and gives its exit status.
    std::optional<int> Quit();
    // Ends the client at once with SIGKILL, as a crash or the system's killer does; true once it ended.
    bool Kill();
    // What the client wrote to its output and error, for a failure's message.
    std::string Log() const;
    // Every line of its output and error so far that holds `part`.
    std::vector<std::string> LogLines(const std::string& part) const;

private:
    void PruneFrames();

    std::filesystem::path _frames;
    std::filesystem::path _socket;
    std::filesystem::path _log;
    std::string _display;
    std::unique_ptr<Child> _child;
};

// ---- Steps of a run, shared by the suites ----

// The digits of a text, so a count reads the same with or without its separators.
std::string Digits(const std::string& text);
// What shows exactly this chip count.
const Shown* ChipsShowing(const Screen& screen, const std::string& chips);
// The lobby's chip count of the scripted guest.
const Shown* Chips(const Screen& screen);
// The close button of what a player is shown on signing in (the rules a new player is shown, last
// season's league reward), when a tap reaches it.
const Shown* Rules(const Screen& screen);
// A text that is a translation key shown as it stands: the screen was built before its texts came, or
// the world has no text for it.
const Shown* RawKey(const Screen& screen);
// Whether a popup stands over the screen and takes taps.
bool PopupOver(const Screen& screen);
// Waits for the lobby showing `chips` and no popup over it, closing the rules a new player is shown
// as a player would; fails the test with what the client showed and logged otherwise.
void ReachLobby(Client& client, Screen& lobby, const std::string& chips = "12500");
// Taps play now until the game server is asked for a table; the lobby may still be sliding its
// cards in, so a tap that did not land is tried again, as a player would.
void AskForTable(Client& client, Backend& backend);
// The data folder after a quit holds the stored sign-in and settings, the sign-in the owner's alone.
void ExpectStoredSignIn(const Sandbox& run);
// A second start on the same data folder signs in from what was stored, with no new guest account,
// to the lobby showing `chips`.
void SignInAgainFromStore(const Sandbox& run, Backend& backend, const std::string& chips = "12500");

// `find` of what the client shows, once a tap at it reaches it and it stands still between two
// reads (a popup still sliding in moves its buttons), then clicked. The rules a new player is shown
// may open over it at any time: closed first, as a player would. `ready` runs just before the click,
// with what is shown.
void ClickWhenStill(Client& client, const std::function<const Shown*(const Screen&)>& find, const std::string& what,
                    const std::function<void(const Screen&)>& ready = {});

// Opens the shop from the lobby's chip count and its chip packs' tab: the shop opens on its offers
// while one of them is unseen.
void OpenChipPacks(Client& client);
// Buys the shop's smallest chip pack from the lobby, as a player does: the chip count's button opens
// the shop, the pack's price is tapped, the store stand-in approves, the back end verifies the
// receipt and pushes the new total, and the shop is closed. Ends in the lobby showing `chipsAfter`.
// Screenshots "<shots>-shop" (the shop open) and "<shots>-lobby-after" are taken and checked.
void BuyChips(Client& client, Backend& backend, const std::string& chipsAfter, const std::string& shots = "purchase");
// The first half of it: the shop opened from the lobby and its smallest pack's price tapped.
void StartChipPurchase(Client& client, Backend& backend);

// A case of its own X server and folder, skipped where the X tools are not installed.
class ClientTest : public testing::Test {
protected:
    void SetUp() override;
    // The X server's screen for the case.
    virtual std::string XScreen() const { return Sandbox::DesignScreen; }

    std::unique_ptr<Sandbox> run;
    // The lobby as a case last saw it.
    Screen lobby;
};

} // namespace Testing::E2e
