#pragma once

#include "tests/platform/engine/Recorder.h"

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace EngineTest {

// Frames of an eighth of a second: clip times fall on frame boundaries exactly.
inline constexpr double Frame = 0.125;

// Writes down each clip event it has a handler for, as "<name>@<frame>".
class EventLog : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    std::set<std::string> handlers;
    std::vector<std::string> received;
    std::function<void(EventLog&)> onEvent;

    bool OnAnimationEvent(const Engine::AnimationEvent& e) override {
        if (!handlers.contains(e.functionName)) return false;
        received.push_back(e.functionName + "@" + std::to_string(Engine::Time::FrameCount()));
        if (onEvent) onEvent(*this);
        return true;
    }
};

// The warnings and errors logged while it lives, kept off stdout.
class LogCapture {
public:
    LogCapture()
        : _token(Engine::Application::LogMessageReceived.Add([this](const void*, const Engine::LogMessageArgs& args) {
              if (args.type != Engine::LogType::Log) messages.push_back(args.message);
          })) {}
    ~LogCapture() { Engine::Application::LogMessageReceived.Remove(_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages;

private:
    QuietLog _quiet;
    Base::EventToken _token;
};

inline Engine::AnimationClipPtr MakeClip(std::string name, float length, Engine::WrapMode wrap = Engine::WrapMode::Default,
                                         std::vector<Engine::AnimationEvent> events = {}) {
    return std::make_shared<Engine::AnimationClip>(std::move(name), length, wrap, std::move(events));
}

} // namespace EngineTest
