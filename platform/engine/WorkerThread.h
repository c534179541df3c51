#pragma once

#include "platform/engine/Worker.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// One thread that runs its tasks in order. Going, it finishes the task under way and drops the rest.
class WorkerThread final : public Worker {
public:
    WorkerThread();
    ~WorkerThread() override;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(std::function<void()> task) override;

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::thread _thread;  // last, so that it starts once the rest is there
};

} // namespace Engine
