#include "app/Scenes.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Options {
    Engine::WallClockLoop::Limits limits;
    std::string dataDir;
};

constexpr const char* Usage = "usage: dornvale [--frames N] [--seconds S] [--data-dir DIR]\n";

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Engine::Files::Combine(xdg, "dornvale");
    if (const char* home = std::getenv("HOME"); home && *home) return Engine::Files::Combine(home, ".local/share/dornvale");
    return "dornvale-data";
}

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
        return std::nullopt;
    }
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (arg == "--frames") {
            if (!(options.limits.frames = Parse<long>(value))) return std::nullopt;
        } else if (arg == "--seconds") {
            if (!(options.limits.seconds = Parse<double>(value))) return std::nullopt;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

void OnStopSignal(int) { Engine::WallClockLoop::RequestStop(); }

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (!Engine::Files::CreateDirectory(options->dataDir)) {
        std::fprintf(stderr, "dornvale: cannot create the data folder %s\n", options->dataDir.c_str());
        return 1;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    Engine::Application::SetDataPath(options->dataDir);
    Dornvale::App::RegisterScenes();
    Engine::SceneManager::LoadScene(Dornvale::App::BootScene);
    Engine::Debug::Log("Dornvale " + Engine::Application::Version() + " started, data in " + options->dataDir);

    const long frames = Engine::WallClockLoop::Run(options->limits);

    Engine::Loop::Reset();
    Engine::Debug::Log("Dornvale stopped after " + std::to_string(frames) + " frames");
    return 0;
}
