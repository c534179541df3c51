/*
 * Turns the command line and the data folder's settings into a running client. Options are parsed
 * and the endpoints completed and stored before the renderer, the window, the test control and the
 * first scene are set up, since later steps may read them. The loop then runs until a limit or a
 * stop signal ends it, while a frame hook shows the window, saves periodic pictures and serves the
 * test control. Teardown goes in a fixed order because the hook and the test control refer to
 * locals of main. The exit status is 2 for a bad option or setting, 1 for a failed set-up or a
 * failed final output, and 0 otherwise.
 */
#include "app/Scenes.h"
#include "app/TestControl.h"
#include "app/shell/config/Endpoints.h"
#include "app/shell/debug/FrameReport.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Heap.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/TrustStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// What the command line asked for. An empty string or a zero screenshotEvery means the option was
// not given, which is why ParseOptions refuses those values when they are passed for the picture
// and test-control options.
struct Options {
    Engine::WallClockLoop::Limits limits;
    std::string dataDir;
    bool headless = false;
    std::string screenshot;       // the last frame, written when the client stops
    long screenshotEvery = 0;     // every Nth frame into screenshotDir
    std::string screenshotDir;
    std::string testControl;      // the socket a test reads the screen through; none by default
    Com::Ombrix::Dornvale::Endpoints endpoints;
    Com::Ombrix::Debug::FrameReport frameReport;
};

constexpr const char* Usage =
    "usage: dornvale [--frames N] [--seconds S] [--data-dir DIR] [--headless]\n"
    "                [--screenshot FILE] [--screenshot-every N DIR] [--frame-report FILE]\n"
    "                [--rest-url URL] [--game-server HOST:PORT] [--game-tls on|off]\n"
    "                [--image-host URL] [--asset-host URL] [--ca-file FILE] [--test-control SOCKET]\n";

// A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
// HOME. With neither, the folder is relative to the directory the client was started in.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Engine::Files::Combine(xdg, "dornvale");
    if (const char* home = std::getenv("HOME"); home && *home) return Engine::Files::Combine(home, ".local/share/dornvale");
    return "dornvale-data";
}

// Accepts a text that is a number from its start to its end and not below zero: "12" gives 12,
// while "12x" is refused because the conversion stops after 2 of 3 characters, and "-1" because of
// its sign. Zero passes, so a caller that needs at least 1 checks that itself.
template <class T> std::optional<T> Parse(const char* text) {
    try {
        std::size_t used = 0;
        const std::string s(text);
        T value;
        if constexpr (std::is_same_v<T, long>) value = std::stol(s, &used);
        else value = std::stod(s, &used);
        if (used != s.size() || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // The standard conversions throw when there is no number at all and when the number does
        // not fit the type; both become an empty result here.
        return std::nullopt;
    }
}

// Null with `error` set when an endpoint is given wrong, null alone when the usage is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        // Options other than --headless take a value, so a name standing last on the line is a
        // usage error.
        if (i + 1 >= argc) return std::nullopt;
        // Moving i on here keeps the value from being read as an option in the next round. The
        // value is taken as it stands, even if it begins with dashes.
        const char* value = argv[++i];
        if (Com::Ombrix::Dornvale::Endpoints::IsOption(arg)) {
            if (auto problem = options.endpoints.Take(arg, value)) {
                error = std::move(*problem);
                return std::nullopt;
            }
        } else if (Com::Ombrix::Debug::FrameReport::IsOption(arg)) {
            if (auto problem = options.frameReport.Take(value)) {
                error = std::move(*problem);
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            // Stores the parsed value and tests it in one step; an empty result means the text was
            // no valid number.
            if (!(options.limits.frames = Parse<long>(value))) return std::nullopt;
        } else if (arg == "--seconds") {
            if (!(options.limits.seconds = Parse<double>(value))) return std::nullopt;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--test-control") {
            options.testControl = value;
            if (options.testControl.empty()) return std::nullopt;
        } else if (arg == "--screenshot") {
            options.screenshot = value;
            if (options.screenshot.empty()) return std::nullopt;
        } else if (arg == "--screenshot-every") {
            const auto every = Parse<long>(value);
            // This option takes two values, so one more argument must follow N. With
            // "--screenshot-every 30 shots", i stands on "30" here and moves to "shots" below. An
            // N of 0 is refused because the frame hook reads 0 as switched off.
            if (!every || *every < 1 || i + 1 >= argc) return std::nullopt;
            options.screenshotEvery = *every;
            options.screenshotDir = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Saves what the renderer last drew, so callers call Draw first. A failure is logged here and also
// returned, which leaves it to the caller whether the exit status changes.
bool WritePng(const std::string& path, const Engine::Render::Renderer& renderer) {
    const auto png = renderer.Capture()->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the test flushes the buffered bytes, so a full disk shows up in the stream's
    // state. A file that could not be opened fails the same test.
    out.close();
    if (!out) Engine::Debug::LogError("cannot write the screenshot " + path);
    return static_cast<bool>(out);
}

// Asks the loop to stop and does nothing more; main then carries on after Run and does its normal
// teardown.
void OnStopSignal(int) { Engine::WallClockLoop::RequestStop(); }

} // namespace

int main(int argc, char** argv) {
    Engine::Heap::KeepWarm();
    std::string error;
    const std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        // An empty error means the usage itself was wrong, so the usage text is printed in place
        // of a specific message.
        if (!error.empty()) std::fprintf(stderr, "dornvale: %s\n", error.c_str());
        else std::fputs(Usage, stderr);
        return 2;
    }
    // The data folder's settings file adds what the options leave out; a bad line stops the client
    // as a bad option does.
    using Com::Ombrix::Dornvale::Endpoints;
    // A copy, because the parsed options are const. TakeFile fills just the gaps in it, so the
    // command line wins over the file.
    Endpoints endpoints = options->endpoints;
    if (auto problem = endpoints.TakeFile(Engine::Files::Combine(options->dataDir, Endpoints::FileName))) {
        std::fprintf(stderr, "dornvale: %s\n", problem->c_str());
        return 2;
    }
    // Has to come before the trust store is prepared below, because Set also hands it the extra CA
    // file.
    Endpoints::Set(std::move(endpoints));
    // Read while the client boots, so that the first HTTPS request finds it ready.
    Engine::Net::TrustStore::Prepare();
    // Created after the settings were looked for in it: on a first run the folder is missing,
    // which TakeFile treats as having no settings.
    if (!Engine::Files::CreateDirectory(options->dataDir)) {
        std::fprintf(stderr, "dornvale: cannot create the data folder %s\n", options->dataDir.c_str());
        return 1;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // A window when there is a display to show it on; headless, nothing is drawn unless a picture
    // is asked for.
    std::unique_ptr<Engine::Render::Window> window;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    const bool wantsPictures = !options->screenshot.empty() || options->screenshotEvery > 0;
    if (!options->screenshotDir.empty() && !Engine::Files::CreateDirectory(options->screenshotDir)) {
        std::fprintf(stderr, "dornvale: cannot create the screenshot folder %s\n", options->screenshotDir.c_str());
        return 1;
    }
    // Pictures need a renderer even when headless, and so does a window. The code below relies on
    // this: wherever a window exists or a picture was asked for, renderer is not null.
    if (wantsPictures || (!options->headless && Engine::Render::Window::DisplayAvailable())) {
        try {
            renderer = std::make_unique<Engine::Render::Renderer>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dornvale: %s\n", e.what());
            return 1;
        }
        if (!options->headless && Engine::Render::Window::DisplayAvailable()) {
            window = Engine::Render::Window::Open("Dornvale");
            // A window that fails to open does not end the client. The renderer stays, so
            // requested pictures are still written.
            if (!window) Engine::Debug::LogWarning("No window could be opened; running headless");
        }
    }

    std::unique_ptr<Dornvale::App::TestControl> control;
    if (!options->testControl.empty()) {
        std::string problem;
        control = Dornvale::App::TestControl::Open(options->testControl, problem);
        if (!control) {
            std::fprintf(stderr, "dornvale: %s\n", problem.c_str());
            return 1;
        }
        // The function refers to the window variable itself, so the control must be gone before
        // the window is closed. Without a window no mapping is set.
        if (window) control->SetToWindow([&window](Engine::Vector2 p) { return window->ToWindow(p); });
    }

    Engine::Application::SetDataPath(options->dataDir);
    Dornvale::App::RegisterScenes();
    Engine::SceneManager::LoadScene(Dornvale::App::BootScene);
    Engine::Debug::Log("Dornvale " + Engine::Application::Version() + " started, data in " + options->dataDir);

    // Counts the hook's own runs, starting at 1 for the first, and names the periodic pictures.
    long frameNumber = 0;
    // The hook captures main's locals by reference, so it has to be removed before they are reset
    // or go out of scope.
    const auto hook = Engine::FrameHooks::Add(Engine::FramePhase::AfterLateUpdate, [&] {
        ++frameNumber;
        if (window) {
            window->PumpEvents();
            window->Present(*renderer);
        }
        // With N at 30, frames 30, 60 and 90 are saved. The first test also keeps the remainder
        // from dividing by zero when the option is off.
        if (options->screenshotEvery > 0 && frameNumber % options->screenshotEvery == 0) {
            // Drawn here because without a window nothing else in this hook has drawn the frame.
            renderer->Draw();
            char name[32];
            // Frame 30 becomes frame-000030.png, and the padding keeps names in frame order up to
            // 999999. Larger numbers just grow longer, and 32 bytes hold the longest count a
            // 64-bit long can reach.
            std::snprintf(name, sizeof name, "frame-%06ld.png", frameNumber);
            WritePng(Engine::Files::Combine(options->screenshotDir, name), *renderer);
        }
        if (control) control->Poll();
    });

    // Started on a copy, as the options are const, and right before the loop, so that the set-up
    // above comes before the report begins.
    Com::Ombrix::Debug::FrameReport frameReport = options->frameReport;
    frameReport.Start();
    const long frames = Engine::WallClockLoop::Run(options->limits);

    Engine::FrameHooks::Remove(hook);
    int status = 0;
    // A failure is noted in the status and not returned at once, so the last picture and the
    // teardown still happen.
    if (!frameReport.Finish()) status = 1;
    if (!options->screenshot.empty()) {
        // The final picture is drawn before the loop is reset and the window closed.
        renderer->Draw();
        if (!WritePng(options->screenshot, *renderer)) status = 1;
    }
    // Goes before the window, which its mapping function refers to.
    control.reset();
    Engine::Loop::Reset();
    window.reset();
    Engine::Debug::Log("Dornvale stopped after " + std::to_string(frames) + " frames");
    return status;
}
