/*
 * Tests the console in two halves: what it hands to its logger, and what the default logger writes
 * to the engine log. The first swaps the shared static logger for one that records, the second
 * listens to the engine's log event. A last test reads the system log from standard output under a
 * fixed clock. Logger, event and clock are all global, so each test puts back what it changed.
 */
#include "core/systemutility/Console.h"

#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"

#include "platform/engine/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

struct Entry {
    std::string txt;
    std::string stack;
    Engine::LogType type;
    // Compares all three members, which lets ElementsAre match whole entries.
    bool operator==(const Entry&) const = default;
};

class RecordingLogger final : public SystemUtility::ILogger {
public:
    std::vector<Entry> entries;
    void Log(std::string_view txt, std::string_view stack, Engine::LogType type) override {
        // The views are copied into strings because the text they point to need not outlive the
        // call.
        entries.push_back({std::string(txt), std::string(stack), type});
    }
};

TEST(ConsoleTest, PrefixesWarningsAndErrorsAndAddsTheStackOnRequest) {
    const auto logger = std::make_shared<RecordingLogger>();
    // Keeps the old logger while the recorder takes its place; it is put back before the checks.
    const auto saved = std::exchange(SystemUtility::Console::logger, logger);
    SystemUtility::Console::Log("plain");
    SystemUtility::Console::LogWarning("careful");
    SystemUtility::Console::LogError("broken", false);
    // The flag asks for the current stack trace, while the text overload below passes its own
    // stack through.
    SystemUtility::Console::LogError("broken", true);
    SystemUtility::Console::LogError("broken", "given stack");
    SystemUtility::Console::logger = saved;

    EXPECT_THAT(logger->entries,
                ElementsAre(Entry{"plain", "", Engine::LogType::Log}, Entry{"------> careful", "", Engine::LogType::Warning},
                            Entry{"-!!!!!!-> broken", "", Engine::LogType::Error},
                            Entry{"-!!!!!!-> broken", Engine::Debug::StackTrace(), Engine::LogType::Error},
                            Entry{"-!!!!!!-> broken", "given stack", Engine::LogType::Error}));
}

TEST(SlowLoggerTest, WritesToTheEngineLogAtTheSameLevel) {
    std::vector<Engine::LogMessageArgs> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e); });
    SystemUtility::SlowLogger logger;
    logger.Log("warned", "", Engine::LogType::Warning);
    logger.Log("failed", " at here", Engine::LogType::Error);
    logger.Log("asserted", "", Engine::LogType::Assert);
    logger.Log("thrown", "", Engine::LogType::Exception);
    Engine::Application::LogMessageReceived.Remove(token);

    // Four calls leave three messages: "asserted" does not appear, and the exception is replaced
    // by a fixed sentence. The stack is appended directly to the text, without a separator.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].message, "warned");
    EXPECT_EQ(logged[0].type, Engine::LogType::Warning);
    EXPECT_EQ(logged[1].message, "failed at here");
    EXPECT_EQ(logged[1].type, Engine::LogType::Error);
    EXPECT_EQ(logged[2].message, "Log of exceptions not supported");
}

} // namespace

TEST(ConsoleTest, SystemLogWritesTheUtcTimeAndTheTimeSinceStartThenAnEmptyLine) {
    // Only the wall clock is fixed. The time since start is real, so the pattern leaves its
    // seconds open but expects less than a minute.
    Base::Clock::SetUtcNow(Base::DateTime(2026, 12, 18, 9, 5, 7, 0, Base::DateTimeKind::Utc));
    testing::internal::CaptureStdout();
    SystemUtility::Console::SystemLog("booted");
    const std::string out = testing::internal::GetCapturedStdout();
    // Reset before the check, so later tests see the real time again.
    Base::Clock::Reset();
    // The time since start is "hh:mm:ss" with its fraction cut to four digits.
    EXPECT_THAT(out, testing::MatchesRegex("\\[09:05:07\\]\\[00:00:[0-9]{2}(\\.[0-9]{4})?\\] booted\n\n"));
}
