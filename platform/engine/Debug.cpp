/*
 * Builds one entry per log call and raises it to the listeners before printing it, so switching
 * stdout off silences only the printed line.
 */
#include "platform/engine/Debug.h"

#include "platform/engine/Application.h"

#include <cstdio>

namespace Engine {
namespace {

bool g_stdout = true;

void Emit(LogType type, std::string message) {
    LogMessageArgs args{std::move(message), Debug::StackTrace(), type};
    // Listeners get the bare message with its type, since the tag is put only on the printed line:
    // LogWarning("x") raises "x" and prints "Warning: x".
    Application::LogMessageReceived.Raise(nullptr, args);
    if (!g_stdout) return;
    const char* tag = "";
    switch (type) {
    case LogType::Log: break;
    case LogType::Warning: tag = "Warning: "; break;
    case LogType::Error: tag = "Error: "; break;
    case LogType::Assert: tag = "Assert: "; break;
    case LogType::Exception: tag = "Exception: "; break;
    }
    std::printf("%s%s\n", tag, args.message.c_str());
    // Flushed per entry, because a piped stdout is buffered in blocks and a crash would lose the
    // lines still waiting.
    std::fflush(stdout);
}

} // namespace

void Debug::Log(std::string_view message) { Emit(LogType::Log, std::string(message)); }
void Debug::LogWarning(std::string_view message) { Emit(LogType::Warning, std::string(message)); }
void Debug::LogError(std::string_view message) { Emit(LogType::Error, std::string(message)); }

void Debug::LogException(const std::exception& exception) {
    Emit(LogType::Exception, std::string(ErrorPrefix) + exception.what());
}

void Debug::LogUnknownException() { Emit(LogType::Exception, std::string(ErrorPrefix) + "unknown exception"); }

std::string Debug::StackTrace() { return "(no stack trace)"; }

void Debug::SetStdoutEnabled(bool enabled) { g_stdout = enabled; }

} // namespace Engine
