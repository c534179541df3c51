#include "core/systemutility/Console.h"

namespace SystemUtility {

namespace {
std::string Prefixed(std::string_view prefix, std::string_view txt) {
    std::string text;
    text.reserve(prefix.size() + txt.size());
    return text.append(prefix).append(txt);
}
} // namespace

void SlowLogger::Log(std::string_view txt, std::string_view stack, Engine::LogType type) {
    const std::string text = std::string(txt).append(stack);
    switch (type) {
    case Engine::LogType::Error: Engine::Debug::LogError(text); break;
    case Engine::LogType::Warning: Engine::Debug::LogWarning(text); break;
    case Engine::LogType::Log: Engine::Debug::Log(text); break;
    case Engine::LogType::Assert: break;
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

void Console::LogException(const std::exception& e) { Engine::Debug::LogException(e); }

} // namespace SystemUtility
