#pragma once

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace SystemUtility {

// Where the framework's log entries go; replaceable.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(std::string_view txt, std::string_view stack, Engine::LogType type) = 0;
};

// Writes to the engine log.
class SlowLogger final : public ILogger {
public:
    void Log(std::string_view txt, std::string_view stack, Engine::LogType type) override;
};

// The framework's logging facade: warnings and errors with fixed prefixes. Game code reports its
// warnings and errors here, where a test or the debug view can take them; plain progress lines and
// the platform layer write to Engine::Debug.
class Console {
public:
    static constexpr std::string_view WarningPrefix = "------> ";
    static constexpr std::string_view ErrorPrefix = "-!!!!!!-> ";

    static inline std::shared_ptr<ILogger> logger = std::make_shared<SlowLogger>();
    static inline bool BatchLog = false;

    static void Log(std::string_view txt);
    static void LogWarning(std::string_view txt);
    // With the current call stack when showCurrentStack is set.
    static void LogError(std::string_view txt, bool showCurrentStack);
    static void LogError(std::string_view txt, std::string_view stack);
    // A literal stack is a stack, not a flag.
    static void LogError(std::string_view txt, const char* stack) { LogError(txt, std::string_view(stack)); }
    // To the engine's exception log. A headless engine has no editor to point at the context object,
    // so it only travels along.
    static void LogException(const std::exception& e, const Engine::Object* context = nullptr);
    // One line on standard output: "[utc time][time since start, less its last 3 characters] txt",
    // followed by an empty line.
    static void SystemLog(std::string_view txt);
};

} // namespace SystemUtility
