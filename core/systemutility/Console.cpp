/*
 * Passes log entries to the replaceable logger, adding the warning or error prefix on the way;
 * SlowLogger, the default, forwards them to the engine log by type. LogException and SystemLog
 * bypass that logger, writing to the engine's exception log and to standard output.
 */
#include "core/systemutility/Console.h"

#include "platform/base/Clock.h"
#include "platform/base/TimeSpan.h"

#include <chrono>
#include <iostream>

namespace SystemUtility {

namespace {
// Set during static initialisation, so SystemLog measures from then; a steady clock is unaffected
// by changes to the system time.
const auto g_processStart = std::chrono::steady_clock::now();

std::string Prefixed(std::string_view prefix, std::string_view txt) {
    std::string text;
    text.reserve(prefix.size() + txt.size());
    return text.append(prefix).append(txt);
}
} // namespace

void SlowLogger::Log(std::string_view txt, std::string_view stack, Engine::LogType type) {
    // Text and stack are joined with no separator, so a line break between them must come from the
    // caller.
    const std::string text = std::string(txt).append(stack);
    switch (type) {
    case Engine::LogType::Error: Engine::Debug::LogError(text); break;
    case Engine::LogType::Warning: Engine::Debug::LogWarning(text); break;
    case Engine::LogType::Log: Engine::Debug::Log(text); break;
    case Engine::LogType::Assert: break;
    // The entry's own text is dropped here; exceptions belong in Console::LogException.
    case Engine::LogType::Exception: Engine::Debug::LogError("Log of exceptions not supported"); break;
    }
}

void Console::Log(std::string_view txt) { logger->Log(txt, {}, Engine::LogType::Log); }

void Console::LogWarning(std::string_view txt) {
    logger->Log(Prefixed(WarningPrefix, txt), {}, Engine::LogType::Warning);
}

void Console::LogError(std::string_view txt, bool showCurrentStack) {
    LogError(txt, showCurrentStack ? Engine::Debug::StackTrace() : std::string());
}

void Console::LogError(std::string_view txt, std::string_view stack) {
    logger->Log(Prefixed(ErrorPrefix, txt), stack, Engine::LogType::Error);
}

void Console::LogException(const std::exception& e, const Engine::Object*) { Engine::Debug::LogException(e); }

void Console::SystemLog(std::string_view txt) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - g_processStart);
    // A tick is 100 nanoseconds: 1.5 seconds is 1,500,000,000 ns, or 15,000,000 ticks.
    std::string since = Base::TimeSpan::FromTicks(elapsed.count() / 100).ToString();
    // The size is unsigned, so subtracting 3 from a shorter text would wrap to a huge length; such
    // a text becomes empty instead.
    since.resize(since.size() > 3 ? since.size() - 3 : 0);
    std::string line = "[" + Base::Clock::UtcNow().ToString("HH:mm:ss") + "][" + since + "] ";
    line.append(txt).append("\n");
    std::cout << line << std::endl;
}

} // namespace SystemUtility
