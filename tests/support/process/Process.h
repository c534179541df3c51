#pragma once

// Programs a test starts and watches from outside: the client, its X server, a back end. Every
// wait polls up to a deadline long enough for a loaded machine running the sanitizer build.

#include "platform/engine/Texture.h"

#include <sys/types.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

using ProcessClock = std::chrono::steady_clock;

// Loaded machines start programs slowly: waits on a started program poll up to this long.
inline constexpr std::chrono::seconds ProcessDeadline{60};
inline constexpr std::chrono::milliseconds ProcessPoll{100};

// Whether `program` is an executable in a folder of PATH.
bool OnPath(const std::string& program);

// A program the test started, in its own process group; the group is ended and the program reaped
// when the object goes, whichever way the test leaves.
class Child {
public:
    struct Output {
        int keepFd = -1;            // a descriptor the program inherits (stdout is not touched then)
        bool pipeStdout = false;    // the test reads the program's standard output by lines
        std::string logFile;        // else standard output and error go to this file, if named
    };

    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv);
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, Output output);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return _pid > 0; }
    pid_t Pid() const { return _pid; }
    // The exit status once the program ended, polled until the deadline; nothing while it runs.
    std::optional<int> Wait(ProcessClock::duration limit);
    bool Running() { return !Wait(std::chrono::seconds(0)); }
    void Signal(int signal) const;
    void Stop();

    // The next line of a piped standard output, waiting up to `limit`; nothing when the time ran out
    // or the program closed its output.
    std::optional<std::string> ReadLine(ProcessClock::duration limit = ProcessDeadline);

private:
    pid_t _pid = -1;
    std::optional<int> _status;
    int _stdout = -1;
    std::string _pending;
};

// An X server of our own on the first free display, which it reports through a pipe.
class XServer {
public:
    // A screen of "WIDTHxHEIGHTxDEPTH".
    explicit XServer(const std::string& screen = "2200x1300x24");
    const std::string& Display() const { return _display; }

private:
    std::unique_ptr<Child> _server;
    std::string _display;
};

struct Frame {
    std::string file;
    std::shared_ptr<Engine::Texture> picture;
};

// A PNG file read whole, or nothing while it is missing or still being written.
std::shared_ptr<Engine::Texture> ReadPicture(const std::filesystem::path& file);
// The newest frame in `folder` that reads whole.
std::optional<Frame> NewestFrame(const std::filesystem::path& folder);

// The mean colour, in bytes, of an 80x40 box around a point of a picture (image rows, top first).
std::array<int, 3> ColourAround(const Engine::Texture& picture, int cx, int cy);

} // namespace Testing
