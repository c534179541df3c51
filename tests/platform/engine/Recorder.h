#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Loop.h"

#include <functional>
#include <string>
#include <vector>

namespace EngineTest {

// Writes each hook it receives as "<object>.<Hook>" into a shared journal.
class Recorder : public Engine::Behaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // Runs inside the named hook, after it is written down.
    std::function<void(Recorder&)> onAwake, onUpdate, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& then = {}) {
        Journal().push_back(Name() + "." + hook);
        if (then) then(*this);
    }
};

// Keeps expected errors off stdout while it lives.
class QuietLog {
public:
    QuietLog() { Engine::Debug::SetStdoutEnabled(false); }
    ~QuietLog() { Engine::Debug::SetStdoutEnabled(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// A stepped engine with an empty journal.
class EngineFixture {
protected:
    EngineFixture() { Recorder::Journal().clear(); }
    std::vector<std::string> TakeJournal() { return std::exchange(Recorder::Journal(), {}); }

    Engine::SteppedLoop loop;
};

} // namespace EngineTest
