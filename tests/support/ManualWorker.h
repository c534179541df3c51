#pragma once

#include "platform/engine/Worker.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace Testing {

// A worker that runs nothing until the test drains it, on the test's own thread: what the main
// thread sees before and after the work is then a matter of the test's steps, not of timing.
class ManualWorker final : public Engine::Worker {
public:
    void Post(std::function<void()> task) override { _tasks.push_back(std::move(task)); }

    std::size_t Pending() const { return _tasks.size(); }
    // Runs what is queued, and what that queues, in order.
    void RunAll() {
        while (!_tasks.empty()) {
            auto task = std::move(_tasks.front());
            _tasks.pop_front();
            task();
        }
    }

private:
    std::deque<std::function<void()>> _tasks;
};

} // namespace Testing
