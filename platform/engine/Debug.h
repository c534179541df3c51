#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessageArgs {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

// The engine log: each entry goes to Application::LogMessageReceived, then to stdout (one line,
// with the type first for anything but a plain log).
class Debug {
public:
    // What an exception's entry starts with.
    static constexpr std::string_view ErrorPrefix = "-!!!!!!-> ";

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);
    // The entry for something thrown that is not a std::exception.
    static void LogUnknownException();

    // No symbolised stack is available headless: a short fixed line stands for it.
    static std::string StackTrace();

    static void SetStdoutEnabled(bool enabled);
};

} // namespace Engine
