/*
 * Starts programs by fork and execvp, each in a process group of its own, and watches them by
 * polling. A child's exit code is collected once in Wait and kept; Signal, Stop and the destructor
 * consult it so that a reaped pid is not signalled again. Piped output gathers in a buffer that
 * ReadLine cuts into lines. XServer builds on the same class and learns its display number through
 * a separate pipe. The last functions load image files from disk and average a patch of their
 * pixels.
 */
#include "tests/support/process/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

extern char** environ;

namespace Testing {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    for (std::size_t start = 0; start <= folders.size();) {
        // A missing colon gives npos, cut down to the string's length so the last folder is tried
        // too. For "/bin:/usr" the ranges are 0 to 4 and 5 to 9, then start becomes 10 and the
        // loop ends. Empty entries are skipped.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start && ::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

Child::Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
    : Child(args, extraEnv, Output{}) {}

Child::Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, Output output) {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) {
            // The compared length includes the '=', so "PATH=x" replaces "PATH=..." but not
            // "PATHS=...". An extra entry must contain '=': without one the length is npos + 1,
            // which is 0, and every inherited entry would match.
            return entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    // These pointers refer into args and env, which must stay unchanged until the exec. They are
    // built here because allocating after the fork is not async-signal-safe.
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    // On failure _pid stays -1, so Started() is false. Both ends close on exec; only the dup2 copy
    // on standard output survives in the program.
    if (output.pipeStdout && ::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    // Opened before the fork: the child may only make async-signal-safe calls.
    const int target = output.pipeStdout    ? pipeFds[1]
                       : output.keepFd >= 0 ? -1
                       : !output.logFile.empty()
                           ? ::open(output.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)
                           : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    _pid = ::fork();
    if (_pid == 0) {
        ::setpgid(0, 0);
        if (target >= 0) {
            ::dup2(target, STDOUT_FILENO);
            // Only a log file takes standard error as well; with a pipe or /dev/null it stays the
            // test's own.
            if (!output.pipeStdout && !output.logFile.empty()) ::dup2(target, STDERR_FILENO);
        }
        // execvp takes no environment argument and reads this global. If it fails, the child exits
        // with 127, which Wait reports like any other exit code.
        environ = envp.data();
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (_pid > 0) ::setpgid(_pid, _pid);  // whichever of the two runs first
    // The parent must drop its write end, or ReadLine would never see the end of the output.
    if (output.pipeStdout) {
        ::close(pipeFds[1]);
        _stdout = pipeFds[0];
    } else if (target >= 0) {
        ::close(target);
    }
}

Child::~Child() {
    // The program is ended before the pipe closes, so output it writes while shutting down does
    // not raise SIGPIPE.
    Stop();
    if (_stdout >= 0) ::close(_stdout);
}

std::optional<int> Child::Wait(ProcessClock::duration limit) {
    const auto end = ProcessClock::now() + limit;
    do {
        // A pid can be reaped only once, so later calls answer from the stored status. The loop
        // body runs before the deadline is tested, which lets Running() pass zero and get one look
        // without sleeping.
        if (_status) return _status;
        int status = 0;
        if (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) == _pid) {
            // Death by a signal is reported as a shell does: SIGKILL, 9, gives 137.
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            ::kill(-_pid, SIGKILL);  // anything it left behind in its group
            return _status;
        }
        if (limit == ProcessClock::duration::zero()) break;
        std::this_thread::sleep_for(ProcessPoll);
    } while (ProcessClock::now() < end);
    return std::nullopt;
}

void Child::Signal(int signal) const {
    // The negative pid addresses the whole group. Once the status is known the number may belong
    // to another process, so nothing is sent.
    if (_pid > 0 && !_status) ::kill(-_pid, signal);
}

void Child::Stop() {
    if (_pid <= 0 || _status) return;
    Signal(SIGTERM);
    // The program gets 20 seconds to end by itself. After that the group is killed, the blocking
    // waitpid reaps it, and -1 is stored instead of a real exit code.
    if (!Wait(std::chrono::seconds(20))) {
        Signal(SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _status = -1;
    }
}

std::optional<std::string> Child::ReadLine(ProcessClock::duration limit) {
    const auto end = ProcessClock::now() + limit;
    while (true) {
        // One read may bring several lines: from "ab\ncd" this returns "ab" and keeps "cd" for the
        // next call.
        if (const auto newline = _pending.find('\n'); newline != std::string::npos) {
            std::string line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            return line;
        }
        // Tested after the buffer, so complete lines received before the output closed are still
        // handed out.
        if (_stdout < 0) return std::nullopt;
        // At least one look, even when no time is left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - ProcessClock::now());
        pollfd p{_stdout, POLLIN, 0};
        // Each wait is at most ProcessPoll: 2500 ms left gives 100, and a negative remainder gives
        // 0.
        if (::poll(&p, 1, static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), ProcessPoll).count())) <= 0) {
            if (ProcessClock::now() >= end) return std::nullopt;
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(_stdout, buffer, sizeof buffer);
        // End of output and a read error are treated alike. The -1 keeps the destructor from
        // closing the descriptor twice.
        if (n <= 0) {
            ::close(_stdout);
            _stdout = -1;
            continue;
        }
        _pending.append(buffer, static_cast<std::size_t>(n));
    }
}

// The pipe is made without close-on-exec because Xvfb inherits the write end by number. Display()
// stays empty if the pipe fails, the server ends early or the deadline passes.
XServer::XServer(const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    _server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                               screen, "-nolisten", "tcp"},
                                      std::vector<std::string>{}, Child::Output{fds[1], false, ""});
    ::close(fds[1]);
    std::string number;
    const auto end = ProcessClock::now() + ProcessDeadline;
    while (ProcessClock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char c;
        const ssize_t n = ::read(fds[0], &c, 1);
        // With the parent's write end closed, a server that dies before reporting shows up here as
        // end of file.
        if (n <= 0) break;
        // The newline completes the number: "99\n" becomes ":99".
        if (c == '\n') {
            _display = ":" + number;
            break;
        }
        number += c;
    }
    ::close(fds[0]);
}

std::shared_ptr<Engine::Texture> ReadPicture(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto picture = std::make_shared<Engine::Texture>(1, 1);
    if (bytes.empty() || !picture->LoadImage(bytes)) return nullptr;
    return picture;
}

std::optional<Frame> NewestFrame(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    // Sorting the reversed range puts the greatest path first, so newest means last by name, not
    // by file time. Frame numbers need equal width: "9.png" would come before "10.png".
    std::sort(files.rbegin(), files.rend());
    for (const auto& file : files)
        if (auto picture = ReadPicture(file)) return Frame{file.filename().string(), std::move(picture)};
    return std::nullopt;
}

// The box spans cx-40 to cx+39 and cy-20 to cy+19, 3200 pixels. The division truncates: half 255
// and half 0 gives 127.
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

} // namespace Testing
