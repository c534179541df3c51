#pragma once

#include "platform/engine/FrameHooks.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// Where an in-memory service parks the answers of its calls until the engine clock reaches them.
//
// A completion runs from the frame loop (FramePhase::BeforeUpdate) once Delay() seconds of real
// time have passed since it was posted, and never on the frame it was posted in, so even a delay of
// 0 answers after the call has returned, as an outside SDK does. Completions run in posting order.
// Destroying the queue drops what is still pending.
//
// The in-memory services built on it take the outcome their hooks give at the time of each call,
// and read their own state (initialised, logged in) when the answer is due.
class CompletionQueue {
public:
    CompletionQueue() = default;
    CompletionQueue(const CompletionQueue&) = delete;
    CompletionQueue& operator=(const CompletionQueue&) = delete;
    ~CompletionQueue();

    void SetDelay(double seconds) { _delay = seconds; }
    double Delay() const { return _delay; }

    void Post(std::function<void()> completion);
    std::size_t PendingCount() const { return _entries.size(); }

private:
    struct Entry {
        double due;
        int postedFrame;
        std::function<void()> run;
    };

    void RunDue();

    std::vector<Entry> _entries;
    double _delay = 0;
    Engine::FrameHooks::Id _hook = 0;  // registered only while something is pending
    std::shared_ptr<int> _lifetime = std::make_shared<int>();
};

} // namespace Platform
