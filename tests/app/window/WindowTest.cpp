#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Loaded machines start programs slowly: every wait below polls up to this long.
constexpr auto Deadline = std::chrono::seconds(60);
constexpr auto Poll = std::chrono::milliseconds(100);

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start && ::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A program the test started, in its own process group; the group is ended and the program
// reaped when the object goes, whichever way the test leaves.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int keepFd = -1) {
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) {
                return entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
            });
            if (!replaced) env.push_back(entry);
        }
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        _pid = ::fork();
        if (_pid == 0) {
            ::setpgid(0, 0);
            if (keepFd < 0) {
                const int null = ::open("/dev/null", O_WRONLY);
                if (null >= 0) ::dup2(null, STDOUT_FILENO);
            }
            environ = envp.data();
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        if (_pid > 0) ::setpgid(_pid, _pid);  // whichever of the two runs first
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return _pid > 0; }
    // The exit status once the program ended, polled until the deadline; nothing while it runs.
    std::optional<int> Wait(Clock::duration limit) {
        const auto end = Clock::now() + limit;
        do {
            if (_status) return _status;
            int status = 0;
            if (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) == _pid) {
                _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                ::kill(-_pid, SIGKILL);  // anything it left behind in its group
                return _status;
            }
            std::this_thread::sleep_for(Poll);
        } while (Clock::now() < end);
        return std::nullopt;
    }
    void Signal(int signal) const {
        if (_pid > 0 && !_status) ::kill(-_pid, signal);
    }
    void Stop() {
        if (_pid <= 0 || _status) return;
        Signal(SIGTERM);
        if (!Wait(std::chrono::seconds(10))) {
            Signal(SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _status = -1;
        }
    }

private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

// An X server of our own on the first free display, which it reports through a pipe.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        _server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                                   "2200x1300x24", "-nolisten", "tcp"},
                                          std::vector<std::string>{}, fds[1]);
        ::close(fds[1]);
        std::string number;
        const auto end = Clock::now() + Deadline;
        while (Clock::now() < end) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n <= 0) break;
            if (c == '\n') {
                _display = ":" + number;
                break;
            }
            number += c;
        }
        ::close(fds[0]);
    }
    const std::string& Display() const { return _display; }

private:
    std::unique_ptr<Child> _server;
    std::string _display;
};

struct Frame {
    std::string file;
    std::shared_ptr<Engine::Texture> picture;
};

// The newest frame the client wrote that reads whole.
std::optional<Frame> NewestFrame(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.rbegin(), files.rend());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto picture = std::make_shared<Engine::Texture>(1, 1);
        if (picture->LoadImage(bytes)) return Frame{file.filename().string(), picture};
    }
    return std::nullopt;
}

// The mean colour of a box around a point of the frame, in bytes.
std::array<int, 3> ColourAround(const Engine::Texture& picture, int cx, int cy) {
    long sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = cy - 20; y < cy + 20; ++y)
        for (int x = cx - 40; x < cx + 40; ++x, ++count) {
            const Engine::Color c = picture.GetPixel(x, y);
            sum[0] += std::lround(c.r * 255);
            sum[1] += std::lround(c.g * 255);
            sum[2] += std::lround(c.b * 255);
        }
    return {int(sum[0] / count), int(sum[1] / count), int(sum[2] / count)};
}

bool IsButtonColour(const std::array<int, 3>& c) { return c[2] > c[0] + 60; }

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The centre of the largest button-coloured area of the frame (whichever popup is up), found on a
// coarse grid; none when no button shows.
std::optional<Point> LargestButton(const Engine::Texture& picture) {
    constexpr int Step = 8;
    const int columns = picture.Width() / Step;
    const int rows = picture.Height() / Step;
    std::vector<char> blue(static_cast<std::size_t>(columns * rows));
    for (int gy = 0; gy < rows; ++gy)
        for (int gx = 0; gx < columns; ++gx) {
            const Engine::Color c = picture.GetPixel(gx * Step, gy * Step);
            blue[gy * columns + gx] = IsButtonColour({int(c.r * 255), int(c.g * 255), int(c.b * 255)});
        }
    std::optional<Point> best;
    std::size_t bestSize = 0;
    std::vector<char> seen(blue.size());
    for (int start = 0; start < columns * rows; ++start) {
        if (!blue[start] || seen[start]) continue;
        std::vector<int> stack{start};
        seen[start] = 1;
        long sumX = 0, sumY = 0;
        std::size_t size = 0;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            const int gx = cell % columns, gy = cell / columns;
            sumX += gx;
            sumY += gy;
            ++size;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = gx + dx, ny = gy + dy;
                if (nx < 0 || ny < 0 || nx >= columns || ny >= rows) continue;
                const int next = ny * columns + nx;
                if (blue[next] && !seen[next]) {
                    seen[next] = 1;
                    stack.push_back(next);
                }
            }
        }
        if (size > bestSize) {
            bestSize = size;
            best = Point{int(sumX / long(size)) * Step, int(sumY / long(size)) * Step};
        }
    }
    return best;
}

TEST(ClientWindowTest, AClickThroughTheXServerChangesWhatTheWindowShows) {
    const char* client = std::getenv("DORNVALE_CLIENT");
    ASSERT_TRUE(client && *client) << "DORNVALE_CLIENT names the client program";
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/install-deps";

    const fs::path folder = fs::temp_directory_path() / ("dornvale-window-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "frames");
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code error;
            fs::remove_all(folder, error);
        }
    } cleanup{folder};

    XServer x;
    ASSERT_FALSE(x.Display().empty()) << "the X server did not report its display";
    const std::vector<std::string> display{"DISPLAY=" + x.Display(), "WAYLAND_DISPLAY="};
    // The windowing and session-bus libraries a window loads keep allocations until exit, some from
    // modules already unloaded that a leak report cannot name; the client's own objects are leak
    // checked by the in-process suites.
    std::vector<std::string> clientEnv = display;
    clientEnv.push_back("ASAN_OPTIONS=detect_leaks=0");
    Child game({client, "--seconds", "150", "--data-dir", (folder / "data").string(), "--screenshot-every", "5",
                (folder / "frames").string()},
               clientEnv);
    ASSERT_TRUE(game.Started());

    // The client starts without a server and answers with a popup: whichever it is, its button is
    // the largest button-coloured area once the screen has settled.
    std::optional<Frame> before;
    std::optional<Point> button;
    for (const auto end = Clock::now() + Deadline; Clock::now() < end; std::this_thread::sleep_for(Poll)) {
        ASSERT_FALSE(game.Wait(std::chrono::seconds(0))) << "the client stopped early";
        auto frame = NewestFrame(folder / "frames");
        if (!frame || (before && frame->file == before->file)) continue;
        const auto found = LargestButton(*frame->picture);
        const bool settled = before && found && found == button &&
                             ColourAround(*frame->picture, found->x, found->y) ==
                                 ColourAround(*before->picture, found->x, found->y);
        before = frame;
        button = found;
        if (settled) break;
    }
    ASSERT_TRUE(before && button) << "no button was shown";

    Child click({"xdotool", "search", "--sync", "--name", "^Dornvale$", "mousemove", "--window", "%1",
                 std::to_string(button->x), std::to_string(button->y), "sleep", "0.3", "mousedown", "1", "sleep",
                 "0.3", "mouseup", "1"},
                display);
    ASSERT_EQ(click.Wait(Deadline), 0) << "xdotool could not click the window";

    const auto pressed = ColourAround(*before->picture, button->x, button->y);
    bool changed = false;
    for (const auto end = Clock::now() + Deadline; Clock::now() < end && !changed; std::this_thread::sleep_for(Poll)) {
        const auto frame = NewestFrame(folder / "frames");
        changed = frame && frame->file > before->file && ColourAround(*frame->picture, button->x, button->y) != pressed;
    }
    EXPECT_TRUE(changed) << "the screen did not change after the click";

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(Deadline), 0) << "the client stops cleanly when asked";
}

} // namespace
