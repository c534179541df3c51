/*
 * Drives a real game client against a test backend and checks what it shows, draws and sends. A
 * sandbox supplies the folder and display, the backend reports its addresses and requests as
 * output lines, and the client is started with both. Tests poll the client's control socket for a
 * description of the screen, click through xdotool, then wait for a new screen or backend line.
 * The shared steps build on each other: reaching the lobby comes first, then asking for a table or
 * buying chips. They fail through fatal assertions, so callers must wrap them to stop as well.
 */
#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <tuple>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

namespace Testing::E2e {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string Env(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// How often a frame is written: often enough that a screenshot follows a change within a second or
// two, seldom enough that drawing and encoding do not slow the sanitizer build's frames much.
constexpr const char* FrameEvery = "60";

} // namespace

// ---- Pictures ----

std::size_t ColoursIn(const Engine::Texture& picture, const Shown& object) {
    // The rectangle is clipped to the picture, so an object wholly outside gives 0. Components are
    // rounded to 8 bits, so tiny differences do not count as colours of their own. A flat area
    // gives 1, which is why callers ask for at least 3 as proof that something is drawn.
    std::set<std::tuple<int, int, int>> colours;
    for (int y = std::max(object.y, 0); y < std::min(object.y + object.height, picture.Height()); ++y)
        for (int x = std::max(object.x, 0); x < std::min(object.x + object.width, picture.Width()); ++x) {
            const Engine::Color c = picture.GetPixel(x, y);
            colours.emplace(std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255));
        }
    return colours.size();
}

// ---- Backend ----

Backend::Backend(const std::vector<std::string>& args)
    : _child(
          [&] {
              // The cases start each game themselves, when they are ready for it.
              std::vector<std::string> all{Env("DORNVALE_WORLD", DORNVALE_WORLD_PATH), "--manual-start"};
              all.insert(all.end(), args.begin(), args.end());
              return all;
          }(),
          {}, Child::Output{-1, true, ""}) {
    // The first output line carries the addresses as words such as "rest=...", "game=..." and
    // "ca=...". If no line comes, the fields stay as they were, and the constructor does not
    // report it.
    const auto first = _child.ReadLine();
    if (!first) return;
    std::istringstream words(*first);
    for (std::string word; words >> word;) {
        if (word.starts_with("rest=")) restUrl = word.substr(5);
        if (word.starts_with("game=")) gameServer = word.substr(5);
        if (word.starts_with("ca=")) caFile = word.substr(3);
    }
}

// Takes in what the backend has already written, without waiting, and adds it to the lines kept
// since the start. The reference is to that growing list, so a later call can change what it
// shows.
const std::vector<std::string>& Backend::Lines() {
    while (auto line = _child.ReadLine(std::chrono::milliseconds(0))) _lines.push_back(std::move(*line));
    return _lines;
}

bool Backend::Saw(const std::string& line) { return Count(line) > 0; }

// Whole lines are compared, so a part of a line does not count.
std::size_t Backend::Count(const std::string& line) {
    const auto& lines = Lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// The number of times is counted from the backend's start, not from this call. To wait for a new
// line, take the count first: if it is 2, wait for 3. Waiting for 1 would succeed at once on an
// old line.
bool Backend::WaitFor(const std::string& line, std::size_t times, ProcessClock::duration limit) {
    const auto end = ProcessClock::now() + limit;
    while (Count(line) < times) {
        if (ProcessClock::now() >= end) return false;
        // Waits for one poll at most, which paces the loop and still lets the time limit be
        // checked.
        if (auto next = _child.ReadLine(ProcessPoll)) _lines.push_back(std::move(*next));
    }
    return true;
}

// ---- Sandbox ----

Sandbox::Sandbox(const std::string& screen) : _x(screen) {
    // Short, as the control socket's path must be; the test's name goes into a file beside it.
    static int made = 0;
    // The process id keeps parallel runs apart, the counter the sandboxes within one process.
    _folder = fs::temp_directory_path() / ("dornvale-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // A folder left by an earlier process with the same id would bring its stored sign-in along.
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test info exists only while a test runs, so a sandbox cannot be made outside one.
    std::ofstream(_folder / "test.txt") << test->test_suite_name() << "." << test->name() << "\n";
}

Sandbox::~Sandbox() {
    std::error_code error;
    // The form with an error code does not throw for a failed removal, which in a destructor would
    // end the process.
    fs::remove_all(_folder, error);
}

// ---- Client ----

Client::Client(const Sandbox& run, const Backend& backend, const std::vector<std::string>& extraArgs, bool headless)
    : _frames(run.Folder() / "frames"),
      _socket(run.Folder() / "control.sock"),
      _log(run.Folder() / "client.log"),
      _display(run.Display()) {
    // Made before the client starts, as it is told to write its frames here.
    fs::create_directories(_frames);
    std::string host = backend.restUrl;
    if (host.ends_with("/v1")) host.resize(host.size() - 3);
    // TLS to the game server is switched on only if the backend named a certificate file.
    std::vector<std::string> args{Env("DORNVALE_CLIENT", DORNVALE_CLIENT_PATH),
                                  "--data-dir",
                                  run.DataFolder().string(),
                                  "--rest-url",
                                  backend.restUrl,
                                  "--game-server",
                                  backend.gameServer,
                                  "--game-tls",
                                  backend.caFile.empty() ? "off" : "on",
                                  "--image-host",
                                  host,
                                  "--asset-host",
                                  host,
                                  "--test-control",
                                  _socket.string()};
    // A headless client gets no frame folder, so a screenshot of it would wait out the deadline
    // and give null.
    if (headless) args.push_back("--headless");
    else args.insert(args.end(), {"--screenshot-every", FrameEvery, _frames.string()});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The windowing and session-bus libraries keep allocations until exit that a leak report cannot
    // name; the client's own objects are leak checked by the in-process suites.
    _child = std::make_unique<Child>(args, std::vector<std::string>{"DISPLAY=" + _display, "WAYLAND_DISPLAY=",
                                                                   "ASAN_OPTIONS=detect_leaks=0"},
                                     Child::Output{-1, false, _log.string()});
}

Client::~Client() { _child->Stop(); }

// Asks for the screen over a new connection: sends one word, then reads until the client closes
// its end. Any failure gives an empty result, as happens while the client is still starting, so
// callers simply ask again.
std::optional<Screen> Client::Read() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // Closes the socket on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = _socket.string();
    // The address has a fixed room for the path and its closing zero, so a path that just fills it
    // is refused too.
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
    // The client answers between frames; a frame of the sanitizer build on a loaded machine is slow.
    timeval limit{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    // The flag turns a connection closed by the client into an error here. Without it the signal
    // would end the test process.
    if (::send(fd, "ui\n", 3, MSG_NOSIGNAL) != 3) return std::nullopt;
    std::string reply;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // This covers the receive timeout as well. A partial reply is dropped.
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    // Parsing is told not to throw; a broken reply comes back as discarded.
    const auto document = nlohmann::json::parse(reply, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return Screen::FromJson(document);
}

// Reads until two screens in a row have the same objects in the same places. Text is not compared,
// so a running countdown does not keep it waiting. At the time limit, or if the client stops
// answering, the latest screen is returned although it may still be moving; the result is empty
// only if the first read fails.
std::optional<Screen> Client::ReadStill(ProcessClock::duration limit) {
    const auto places = [](const Screen& screen) {
        std::vector<std::tuple<std::string, int, int, int, int>> all;
        for (const auto& o : screen.objects) all.emplace_back(o.path, o.x, o.y, o.width, o.height);
        return all;
    };
    std::optional<Screen> last = Read();
    for (const auto end = ProcessClock::now() + limit; last && ProcessClock::now() < end;) {
        std::this_thread::sleep_for(ProcessPoll * 2);
        auto next = Read();
        if (!next) break;
        // Compared before the move below, which empties the newer screen.
        const bool still = places(*next) == places(*last);
        last = std::move(next);
        if (still) break;
    }
    return last;
}

// Polls until the condition holds. The last screen read is kept even on failure, so that the
// caller can describe it in its message. It also gives up early once the client has ended, rather
// than waiting out the limit.
Client::Outcome Client::WaitFor(const std::function<bool(const Screen&)>& done, ProcessClock::duration limit) {
    Outcome outcome;
    const auto end = ProcessClock::now() + limit;
    while (true) {
        if (auto screen = Read()) {
            outcome.screen = std::move(screen);
            if (done(*outcome.screen)) {
                outcome.reached = true;
                return outcome;
            }
        }
        // Waiting is where most time passes, so old frames are cleared here.
        PruneFrames();
        if (ProcessClock::now() >= end || !Running()) return outcome;
        std::this_thread::sleep_for(ProcessPoll * 2);
    }
}

// Coordinates are relative to the window found by its title. The pauses keep the move, the press
// and the release apart, so that they can fall into different frames. The result is true only if
// xdotool ended with 0, which says nothing of what the click did.
bool Client::Click(int x, int y) {
    Child click({"xdotool", "search", "--sync", "--name", "^Dornvale$", "mousemove", "--window", "%1", std::to_string(x),
                 std::to_string(y), "sleep", "0.3", "mousedown", "1", "sleep", "0.3", "mouseup", "1"},
                {"DISPLAY=" + _display});
    return click.Wait(ProcessDeadline) == 0;
}

// The window is focused first, because the keys go to whichever window has the focus.
bool Client::Type(const std::string& text) {
    Child type({"xdotool", "search", "--sync", "--name", "^Dornvale$", "windowfocus", "--sync", "%1", "type", "--delay",
                "100", text},
               {"DISPLAY=" + _display});
    return type.Wait(ProcessDeadline) == 0;
}

// Waits for a frame newer than the newest one at the time of the call, so the picture does not
// show an older state. Gives null if none comes in time or the client ends.
std::shared_ptr<Engine::Texture> Client::Screenshot(const std::string& name) {
    const auto before = NewestFrame(_frames);
    const auto end = ProcessClock::now() + ProcessDeadline;
    while (ProcessClock::now() < end && Running()) {
        const auto frame = NewestFrame(_frames);
        // Frames are compared by file name, so names must sort in the order they were written. If
        // there was no frame before, the first one will do.
        if (frame && (!before || frame->file > before->file)) {
            const fs::path folder = Env("DORNVALE_SCREENSHOT_DIR").empty() ? fs::path(DORNVALE_SCREENSHOT_DIR)
                                                                           : fs::path(Env("DORNVALE_SCREENSHOT_DIR"));
            std::error_code error;
            // Errors in making the folder or copying are passed over: the copy is for people to
            // look at, and the test goes on with the picture in memory.
            fs::create_directories(folder, error);
            fs::copy_file(_frames / frame->file, folder / ("e2e-" + name + ".png"), fs::copy_options::overwrite_existing,
                          error);
            return frame->picture;
        }
        std::this_thread::sleep_for(ProcessPoll);
    }
    return nullptr;
}

// Asks the client to end by itself and gives its exit code, or nothing if it is still running at
// the deadline.
std::optional<int> Client::Quit() {
    _child->Signal(SIGTERM);
    return _child->Wait(ProcessDeadline);
}

bool Client::Kill() {
    _child->Signal(SIGKILL);
    const bool ended = _child->Wait(ProcessDeadline).has_value();
    // Its control socket stays behind and would keep the next client on the folder from listening.
    std::error_code ignored;
    std::filesystem::remove(_socket, ignored);
    return ended;
}

std::string Client::Log() const {
    std::ifstream in(_log);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Failure messages carry only the end of the log, its last 6000 bytes.
    constexpr std::size_t Tail = 6000;
    return text.size() > Tail ? text.substr(text.size() - Tail) : text;
}

// Searches the whole log, not just the tail that goes into messages.
std::vector<std::string> Client::LogLines(const std::string& part) const {
    std::ifstream in(_log);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// Frames pile up at a few a second: all but the newest few go.
void Client::PruneFrames() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(_frames, error))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    // Sorted by name, which puts the oldest frames first.
    std::sort(files.begin(), files.end());
    constexpr std::size_t Keep = 4;
    // Adding on the left avoids an unsigned subtraction that would wrap with few files. With 6
    // files the first two go; with 3 nothing does.
    for (std::size_t i = 0; i + Keep < files.size(); ++i) fs::remove(files[i], error);
}

// ---- Steps of a run, shared by the suites ----

std::string Digits(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

// All digits of a text are joined before comparing, so "12,500 / 3" reads as 125003 and does not
// match.
const Shown* ChipsShowing(const Screen& screen, const std::string& chips) {
    return screen.WithText([&](const std::string& text) { return Digits(text) == chips; });
}

const Shown* Chips(const Screen& screen) { return ChipsShowing(screen, "12500"); }

// Finds the button that closes one of the two popups that can cover the lobby by themselves. It
// counts only when it is reached, so a button lying under something else is not clicked.
const Shown* Rules(const Screen& screen) {
    for (const char* name : {"TutorialPopup/Content/CloseButton", "LeagueRewardPopup/Content/Buttons/OkButton"}) {
        const Shown* close = screen.Named(name);
        if (close && close->reached) return close;
    }
    return nullptr;
}

// The whole text must be capitals and digits joined by underscores: "GUEST_NAME" matches, a plain
// "OK" does not.
const Shown* RawKey(const Screen& screen) {
    static const std::regex key("[A-Z0-9]+(_[A-Z0-9]+)+");
    return screen.WithText([](const std::string& text) { return std::regex_match(text, key); });
}

bool PopupOver(const Screen& screen) {
    return std::any_of(screen.objects.begin(), screen.objects.end(),
                       [](const Shown& o) { return o.path.starts_with("PopupCanvas/") && o.reached; });
}

// Waits for the lobby with the expected chips and closes popups in its way, one per round, until
// none is left. On success the lobby screen is handed back through the reference.
void ReachLobby(Client& client, Screen& lobby, const std::string& chips) {
    const auto end = ProcessClock::now() + ScreenDeadline;
    while (true) {
        // Ready means either a popup that can be closed or no popup at all. Any other popup over
        // the lobby keeps it waiting.
        const auto outcome = client.WaitFor([&](const Screen& s) {
            return s.scene == "HD_Home" && ChipsShowing(s, chips) && (Rules(s) || !PopupOver(s));
        });
        ASSERT_TRUE(outcome.reached) << (outcome.screen ? outcome.screen->Describe() : "no answer") << client.Log();
        lobby = *outcome.screen;
        const Shown* rules = Rules(lobby);
        if (!rules) return;
        ASSERT_LT(ProcessClock::now(), end) << "the rules could not be closed" << lobby.Describe();
        // A popup still opening moves its button: clicked once it stands still.
        const auto again = client.Read();
        const Shown* still = again ? Rules(*again) : nullptr;
        // A missing or moved button starts the round again instead of risking a click beside it.
        if (!still || still->x != rules->x || still->y != rules->y || still->width != rules->width) continue;
        // The wait after the click is not checked: if the popup is still there, the next round
        // finds it and tries again.
        ASSERT_TRUE(client.Click(still->CenterX(), still->CenterY())) << "xdotool could not click the window";
        (void)client.WaitFor([](const Screen& s) { return !Rules(s); }, std::chrono::seconds(10));
    }
}

// Clicks the play button until the game server receives a request for a table. A popup may open at
// any point, so each round first looks whether one has to be closed.
void AskForTable(Client& client, Backend& backend) {
    // A table is asked for only once the game server is signed in to.
    ASSERT_TRUE(backend.WaitFor("game login Dornvale")) << client.Log();
    // Counted before the first click, so requests from earlier in the run are not taken for this
    // one.
    const std::size_t before = backend.Count("game t.10");
    bool asked = false;
    for (const auto end = ProcessClock::now() + ScreenDeadline; !asked && ProcessClock::now() < end;) {
        const auto ready = client.WaitFor([](const Screen& s) {
            const auto* play = s.Named("PlayNowButton");
            return (play && play->reached) || Rules(s);
        });
        ASSERT_TRUE(ready.reached) << (ready.screen ? ready.screen->Describe() : "no answer") << client.Log();
        if (Rules(*ready.screen)) {
            Screen lobby;
            ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
            continue;
        }
        // A copy, so the button's place no longer depends on the screen it was found in.
        const Shown play = *ready.screen->Named("PlayNowButton");
        ASSERT_TRUE(client.Click(play.CenterX(), play.CenterY())) << "xdotool could not click the window";
        // A click can be lost, for instance to a popup opening over the button. After 20 seconds
        // without a request it is tried again.
        asked = backend.WaitFor("game t.10", before + 1, std::chrono::seconds(20));
    }
    ASSERT_TRUE(asked) << "the play button asks the game server for a table";
}

void ExpectStoredSignIn(const Sandbox& run) {
    // Both stores must exist and hold something; a missing one ends the check at once.
    for (const char* file : {"prefs.sqlite", "protected.sqlite"}) {
        const fs::path stored = run.DataFolder() / file;
        ASSERT_TRUE(fs::exists(stored)) << file;
        EXPECT_GT(fs::file_size(stored), 0u) << file;
    }
    struct stat info {};
    const fs::path secret = run.DataFolder() / "protected.sqlite";
    // The mask 077 covers the rights of the group and of others: mode 0600 passes, 0644 fails.
    EXPECT_TRUE(::stat(secret.c_str(), &info) == 0 && (info.st_mode & 077) == 0)
        << "the stored sign-in is the owner's alone";
}

// Starts a second client on the same data folder and expects it to reconnect instead of making a
// new account. The first client must have ended, because both would use the same control socket.
void SignInAgainFromStore(const Sandbox& run, Backend& backend, const std::string& chips) {
    // Taken before the client starts, so a new guest sign-in would show as a higher count.
    const std::size_t guests = backend.Count("rest POST /v1/auth/device");
    Client again(run, backend);
    Screen lobby;
    ASSERT_NO_FATAL_FAILURE(ReachLobby(again, lobby, chips));
    EXPECT_TRUE(backend.Saw("rest POST /v1/auth/42/reconnect")) << "the stored sign-in is used";
    EXPECT_EQ(backend.Count("rest POST /v1/auth/device"), guests) << "no second guest account";
    EXPECT_EQ(again.Quit(), 0) << again.Log();
}

// ---- ClientTest ----

void ClientTest::SetUp() {
    // Skipping leaves the set-up here and the test body is not run, so the sandbox may stay unset.
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/install-deps";
    run = std::make_unique<Sandbox>(XScreen());
    ASSERT_FALSE(run->Display().empty()) << "the X server did not report its display";
}

// ---- Taps ----

void ClickWhenStill(Client& client, const std::function<const Shown*(const Screen&)>& find, const std::string& what,
                    const std::function<void(const Screen&)>& ready) {
    // Clicks a target once two reads in a row show it at the same place. A popup that covers it is
    // closed first, and the search starts over. The finder must return a pointer into the screen
    // it is given, because the result is compared with others from that screen.
    std::optional<Screen> last;
    for (const auto end = ProcessClock::now() + ScreenDeadline; ProcessClock::now() < end;) {
        const auto target = [&](const Screen& s) -> const Shown* {
            const Shown* found = find(s);
            // A menu still to slide in stands still off the window before it moves.
            if (found && found->reached && found->CenterX() >= 0 && found->CenterY() >= 0) return found;
            // With the target absent, covered or off the window, the popup's close button becomes
            // the thing to click.
            return Rules(s);
        };
        const auto first = client.WaitFor([&](const Screen& s) { return target(s) != nullptr; });
        ASSERT_TRUE(first.reached) << what << " is not shown\n"
                                   << (first.screen ? first.screen->Describe() : "no answer") << client.Log();
        const Shown before = *target(*first.screen);
        last = client.Read();
        const Shown* after = last ? target(*last) : nullptr;
        // The path is compared too: the target may have given way to a popup's button in between.
        if (!after || after->path != before.path || after->x != before.x || after->y != before.y ||
            after->width != before.width)
            continue;
        // Both pointers lead into the same screen, so a difference means that the popup's button
        // was chosen.
        const bool rules = after != find(*last);
        if (!rules && ready) {
            ready(*last);
            // A fatal failure inside the callback only leaves the callback, so it is checked here
            // to prevent the click.
            if (testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(client.Click(after->CenterX(), after->CenterY())) << "xdotool could not click the window";
        // That click closed the popup, not the target, so another round is needed.
        if (rules) {
            (void)client.WaitFor([](const Screen& s) { return !Rules(s); }, std::chrono::seconds(10));
            continue;
        }
        return;
    }
    FAIL() << what << " did not stand still\n" << (last ? last->Describe() : "no answer");
}

// ---- The chip purchase ----

namespace {

// The lobby's chip count: the number beside the button that opens the shop.
const Shown* ChipCount(const Screen& screen) {
    // Uses the button's neighbours: for "A/Bar/BuyChipButton" it looks at texts under "A/Bar/" but
    // not under the button itself. The first one with a digit is taken, so the amount need not be
    // known beforehand.
    const Shown* button = screen.Named("BuyChipButton");
    if (!button) return nullptr;
    const std::string bar = button->path.substr(0, button->path.rfind('/') + 1);
    for (const auto& object : screen.objects)
        if (object.text && object.path.starts_with(bar) && !object.path.starts_with(button->path) &&
            !Digits(*object.text).empty())
            return &object;
    return nullptr;
}

// The shop's smallest pack: the price button of the row with the fewest chips.
const Shown* CheapestPack(const Screen& screen) {
    const Shown* cheapest = nullptr;
    for (const auto& object : screen.objects) {
        if (!object.path.starts_with("PopupCanvas/") || object.Name() != "PurchaseButton") continue;
        // The row nearest the top wins, which relies on the shop listing its smallest pack first.
        if (!cheapest || object.y < cheapest->y) cheapest = &object;
    }
    return cheapest;
}

// The path must contain "Shop", as other popups have a button of the same name.
const Shown* ShopClose(const Screen& screen) {
    for (const auto& object : screen.objects)
        if (object.path.starts_with("PopupCanvas/") && object.path.find("Shop") != std::string::npos &&
            object.Name() == "CloseButton")
            return &object;
    return nullptr;
}

// How many pixels of the rectangle differ between two pictures of one size.
std::size_t Changed(const Engine::Texture& before, const Engine::Texture& after, const Shown& object) {
    std::size_t changed = 0;
    // Clipped to both pictures, so a smaller one is not read beyond its edge. Alpha is not
    // compared.
    for (int y = std::max(object.y, 0); y < std::min({object.y + object.height, before.Height(), after.Height()}); ++y)
        for (int x = std::max(object.x, 0); x < std::min({object.x + object.width, before.Width(), after.Width()}); ++x) {
            const Engine::Color a = before.GetPixel(x, y), b = after.GetPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++changed;
        }
    return changed;
}

} // namespace

// Goes from the lobby to the packs in two clicks; the tab exists only once the shop is open, and
// the second step waits for it.
void OpenChipPacks(Client& client) {
    ASSERT_NO_FATAL_FAILURE(
        ClickWhenStill(client, [](const Screen& s) { return s.Named("BuyChipButton"); }, "the chip count's button"));
    ASSERT_NO_FATAL_FAILURE(
        ClickWhenStill(client, [](const Screen& s) { return s.Named("ShopPopup/Content/Tabs/PackageTab"); }, "the shop's packs tab"));
}

// Ends with the tap on the price, leaving what follows to the caller.
void StartChipPurchase(Client& client, Backend& backend) {
    ASSERT_TRUE(backend.WaitFor("game login Dornvale")) << client.Log();
    ASSERT_NO_FATAL_FAILURE(OpenChipPacks(client));
    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, &CheapestPack, "the cheapest pack's price"));
}

// Makes one whole purchase and checks it from three sides: the backend gets the request once, the
// interface shows the new total, and the pixels of the chip count change.
void BuyChips(Client& client, Backend& backend, const std::string& chipsAfter, const std::string& shots) {
    const std::string buy = "rest POST /v1/shop/item/1/buy";
    const std::size_t buysBefore = backend.Count(buy);
    // The new total comes through the game server: the purchase starts once it is signed in to.
    ASSERT_TRUE(backend.WaitFor("game login Dornvale")) << client.Log();
    const auto shown = client.Read();
    ASSERT_TRUE(shown) << "the client does not answer" << client.Log();
    const Shown* chips = ChipCount(*shown);
    ASSERT_TRUE(chips) << "no chip count in the lobby\n" << shown->Describe();
    // Copied, because its rectangle is needed at the end to compare the two lobby pictures.
    const Shown before = *chips;
    const auto lobbyPicture = client.Screenshot(shots + "-lobby");
    ASSERT_TRUE(lobbyPicture);

    ASSERT_NO_FATAL_FAILURE(OpenChipPacks(client));
    // The shop is pictured once its packs stand still, just before the tap.
    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, &CheapestPack, "the cheapest pack's price", [&](const Screen& s) {
        const auto shopPicture = client.Screenshot(shots + "-shop");
        ASSERT_TRUE(shopPicture);
        // The interface's description alone does not prove that anything was drawn, so the price
        // is also looked for in the picture.
        EXPECT_GE(ColoursIn(*shopPicture, *CheapestPack(s)), 3u) << "the pack's price is drawn where the interface says";
    }));
    ASSERT_TRUE(backend.WaitFor(buy, buysBefore + 1)) << "the store's receipt is sent for verifying" << client.Log();
    const auto verified = client.WaitFor([&](const Screen& s) { return ChipsShowing(s, chipsAfter) != nullptr; });
    ASSERT_TRUE(verified.reached) << "the pushed total is shown\n"
                                  << (verified.screen ? verified.screen->Describe() : "no answer") << client.Log();

    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, &ShopClose, "the shop's close button"));
    // The total may already show behind the open shop, so the shop must be gone before the lobby
    // is pictured.
    const auto back = client.WaitFor([&](const Screen& s) {
        return s.scene == "HD_Home" && !ShopClose(s) && ChipsShowing(s, chipsAfter);
    });
    ASSERT_TRUE(back.reached) << (back.screen ? back.screen->Describe() : "no answer") << client.Log();
    const Shown after = *ChipsShowing(*back.screen, chipsAfter);
    const auto afterPicture = client.Screenshot(shots + "-lobby-after");
    ASSERT_TRUE(afterPicture);
    EXPECT_GE(ColoursIn(*afterPicture, after), 3u) << "the new chip count is drawn";
    // Compares the area the old count had, in pictures taken before and after the purchase.
    EXPECT_GT(Changed(*lobbyPicture, *afterPicture, before), 0u) << "the chip count drawn changed";
    // Checked again at the end, as a repeated request could arrive after the first wait was over.
    EXPECT_EQ(backend.Count(buy), buysBefore + 1) << "one purchase, verified once";
}

} // namespace Testing::E2e
