/*
 * Kills a process in the middle of writing preferences and protected values, then checks that each
 * write it reported as finished can be read back. The test starts its own binary again with a
 * flag, which main turns into a call of the child's writing loop instead of a test run. The child
 * sends each finished number through a pipe. The parent collects at least 25 of them, kills the
 * child, drains the pipe and opens the same folder itself to compare the values.
 */
#include "platform/engine/Prefs.h"
#include "platform/engine/ProtectedStore.h"
#include "tests/platform/engine/prefs/PrefsTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace Engine {
namespace {

constexpr std::string_view CrashChildFlag = "--prefs-crash-child";
constexpr int ReportsBeforeKill = 25;
constexpr int PipeWaitMilliseconds = 20000;

std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

// Writes numbered values of every kind until it is killed, reporting each number once all its
// writes have returned.
int RunCrashChild(const std::string& folder, int reportFd) {
    Prefs::SetFolder(folder);
    ProtectedStore::SetFolder(folder);
    for (int number = 0; number < 1'000'000; ++number) {
        Prefs::SetInt(Numbered("int.", number), number);
        Prefs::SetFloat(Numbered("float.", number), static_cast<float>(number) + 0.5f);
        Prefs::SetString(Numbered("text.", number), Numbered("value ", number));
        ProtectedStore::Save(Numbered("secret.", number), Numbered("secret ", number));
        // Written after the other four values and before the report, so it is never behind a
        // number that the parent has received.
        Prefs::SetInt("last", number);
        // A write this small to a pipe is not split, so a kill leaves either the whole number in
        // the pipe or none of it.
        if (::write(reportFd, &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
            return 1;
        }
    }
    return 0;
}

// Reads what is available within the bounded wait; false once the pipe is closed or silent.
bool ReadReports(int fd, std::string& bytes) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, PipeWaitMilliseconds) <= 0) {
        return false;
    }
    char buffer[256];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) {
        return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
    return true;
}

// Turns the raw bytes back into numbers; the division drops an incomplete number at the end. With
// four-byte ints, 102 bytes give 25 numbers.
std::vector<int> Numbers(const std::string& bytes) {
    std::vector<int> numbers(bytes.size() / sizeof(int));
    std::memcpy(numbers.data(), bytes.data(), numbers.size() * sizeof(int));
    return numbers;
}

TEST(PrefsCrashTest, EveryCommittedValueSurvivesAKilledProcess) {
    Testing::TempFolder folder;
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(pipeFds[1], F_SETFD, 0), 0);  // the child inherits the write end only
    const std::string reportFd = std::to_string(pipeFds[1]);
    const std::string path = folder.Path();
    // The link /proc/self/exe names the running binary, so the child is this same program. The
    // four arguments before the null are what main checks for.
    char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(CrashChildFlag.data()),
                    const_cast<char*>(path.c_str()), const_cast<char*>(reportFd.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ);
    ::close(pipeFds[1]);
    ASSERT_EQ(spawned, 0);

    std::string bytes;
    while (bytes.size() < ReportsBeforeKill * sizeof(int) && ReadReports(pipeFds[0], bytes)) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Numbers sent before the kill are still in the pipe and count as committed. The parent has
    // closed its own write end, so with the child gone the read meets the end of the pipe at once
    // instead of waiting out the poll.
    while (ReadReports(pipeFds[0], bytes)) {
    }
    ::close(pipeFds[0]);

    // A child that returned by itself, for instance after a failed report, would not have been
    // interrupted while writing and would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
    const std::vector<int> reported = Numbers(bytes);
    ASSERT_GE(reported.size(), static_cast<std::size_t>(ReportsBeforeKill));
    Prefs::SetFolder(path);
    ProtectedStore::SetFolder(path);
    for (int number : reported) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Prefs::GetInt(Numbered("int.", number), -1), number);
        EXPECT_EQ(Prefs::GetFloat(Numbered("float.", number)), static_cast<float>(number) + 0.5f);
        EXPECT_EQ(Prefs::GetString(Numbered("text.", number)), Numbered("value ", number));
        EXPECT_EQ(ProtectedStore::Load(Numbered("secret.", number)), Numbered("secret ", number));
    }
    // The kill may fall between storing this value and reporting it, so it may be ahead of the
    // last report.
    EXPECT_GE(Prefs::GetInt("last", -1), reported.back());
}

} // namespace
} // namespace Engine

// The test binary doubles as the child that the crash test spawns and kills.
int main(int argc, char** argv) {
    if (argc == 4 && argv[1] == Engine::CrashChildFlag) {
        return Engine::RunCrashChild(argv[2], std::stoi(argv[3]));
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
