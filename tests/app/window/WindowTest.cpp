/*
 * Runs the client program as a child process on its own X server, clicks the button it shows and
 * checks that the picture changes. The client writes screenshots into a temporary folder; the test
 * reads the newest, looks for the largest button-coloured area and waits for two frames to agree
 * on it. It then clicks there and compares the colour around that point in later frames.
 */
#include "tests/support/process/Process.h"

#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Testing::Child;
using Testing::ColourAround;
using Testing::Frame;
using Testing::NewestFrame;
using Testing::OnPath;
using Testing::XServer;
using Clock = Testing::ProcessClock;
namespace fs = std::filesystem;

constexpr auto Deadline = Testing::ProcessDeadline;
constexpr auto Poll = Testing::ProcessPoll;

// Blue must lead red by more than 60 of 255, and green is ignored: {40, 90, 101} passes since 101
// > 100, while white fails because its blue and red are equal.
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
    // One flag per sampled pixel, stored row by row. An 800 by 600 picture gives 100 by 75 cells,
    // and the pixel at (80, 16) is cell 2 * 100 + 10 = 210.
    std::vector<char> blue(static_cast<std::size_t>(columns * rows));
    for (int gy = 0; gy < rows; ++gy)
        for (int gx = 0; gx < columns; ++gx) {
            const Engine::Color c = picture.GetPixel(gx * Step, gy * Step);
            blue[gy * columns + gx] = IsButtonColour({int(c.r * 255), int(c.g * 255), int(c.b * 255)});
        }
    std::optional<Point> best;
    std::size_t bestSize = 0;
    std::vector<char> seen(blue.size());
    // Each blue cell not yet visited starts a flood fill that gathers its whole area. Neighbours
    // are taken in four directions, so areas touching only at a corner stay separate.
    for (int start = 0; start < columns * rows; ++start) {
        if (!blue[start] || seen[start]) continue;
        std::vector<int> stack{start};
        // Cells are marked when pushed, not when popped; otherwise a cell with two blue neighbours
        // could be pushed and counted twice.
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
        // Strictly larger, so on a tie the area met first in the scan wins.
        if (size > bestSize) {
            bestSize = size;
            // The mean cell is truncated and then scaled to pixels: columns 10, 11, 12 and 13 sum
            // to 46, 46 / 4 gives 11, and x becomes 88.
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
    // Removes the folder on every return from the test, including a failed ASSERT. It is declared
    // before the server and the client, so it is destroyed after both, and the error-code overload
    // reports a failed removal without throwing.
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
        // A zero wait only asks whether the client has ended, so an early exit fails at once and
        // not after the deadline.
        ASSERT_FALSE(game.Wait(std::chrono::seconds(0))) << "the client stopped early";
        auto frame = NewestFrame(folder / "frames");
        // The same screenshot seen again is skipped, since comparing it with itself would look
        // settled.
        if (!frame || (before && frame->file == before->file)) continue;
        const auto found = LargestButton(*frame->picture);
        // Two different frames must agree on the button's position and on the colour around it, so
        // a popup still moving or fading in is not clicked.
        const bool settled = before && found && found == button &&
                             ColourAround(*frame->picture, found->x, found->y) ==
                                 ColourAround(*before->picture, found->x, found->y);
        before = frame;
        button = found;
        if (settled) break;
    }
    ASSERT_TRUE(before && button) << "no button was shown";

    // The search waits until a window with exactly this title exists, and %1 is its first match,
    // so the coordinates count from that window's corner and not the screen's. The button is held
    // for 0.3 seconds between press and release.
    Child click({"xdotool", "search", "--sync", "--name", "^Dornvale$", "mousemove", "--window", "%1",
                 std::to_string(button->x), std::to_string(button->y), "sleep", "0.3", "mousedown", "1", "sleep",
                 "0.3", "mouseup", "1"},
                display);
    ASSERT_EQ(click.Wait(Deadline), 0) << "xdotool could not click the window";

    const auto pressed = ColourAround(*before->picture, button->x, button->y);
    bool changed = false;
    for (const auto end = Clock::now() + Deadline; Clock::now() < end && !changed; std::this_thread::sleep_for(Poll)) {
        const auto frame = NewestFrame(folder / "frames");
        // Only a screenshot whose file orders after the one used for the click counts, so an older
        // picture cannot pass for a reaction.
        changed = frame && frame->file > before->file && ColourAround(*frame->picture, button->x, button->y) != pressed;
    }
    EXPECT_TRUE(changed) << "the screen did not change after the click";

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(Deadline), 0) << "the client stops cleanly when asked";
}

} // namespace
