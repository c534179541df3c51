/*
 * Holds callbacks until both a later frame and their delay have been reached, then runs those due
 * together in posting order, from a frame hook that is registered only while entries wait.
 */
#include "platform/services/CompletionQueue.h"

#include "platform/engine/Time.h"

namespace Platform {

CompletionQueue::~CompletionQueue() {
    // The hook captures this, so it must not outlive the queue.
    if (_hook != 0) Engine::FrameHooks::Remove(_hook);
}

void CompletionQueue::Post(std::function<void()> completion) {
    _entries.push_back({Engine::Time::RealtimeSinceStartupAsDouble() + _delay, Engine::Time::FrameCount(), std::move(completion)});
    if (_hook == 0) _hook = Engine::FrameHooks::Add(Engine::FramePhase::BeforeUpdate, [this] { RunDue(); });
}

void CompletionQueue::RunDue() {
    const double now = Engine::Time::RealtimeSinceStartupAsDouble();
    const int frame = Engine::Time::FrameCount();
    std::vector<std::function<void()>> due;
    std::vector<Entry> waiting;
    for (auto& entry : _entries) {
        if (entry.postedFrame < frame && entry.due <= now) due.push_back(std::move(entry.run));
        else waiting.push_back(std::move(entry));
    }
    // The entries and the hook are settled before any callback runs, so a Post made by one starts
    // from a consistent queue.
    _entries = std::move(waiting);
    if (_entries.empty()) {
        Engine::FrameHooks::Remove(_hook);
        _hook = 0;
    }
    // A completion may post again (re-adding the hook) or even destroy the service that owns us.
    const std::weak_ptr<int> alive = _lifetime;
    for (auto& run : due) {
        if (alive.expired()) return;
        run();
    }
}

} // namespace Platform
