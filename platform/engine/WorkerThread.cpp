/*
 * Runs posted tasks one by one on its own thread, with the mutex held for queue access but
 * released while a task runs.
 */
#include "platform/engine/WorkerThread.h"

#include <utility>

namespace Engine {

WorkerThread::WorkerThread() : _thread([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void WorkerThread::Post(std::function<void()> task) {
    {
        const std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void WorkerThread::Loop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        if (_stopping) return;
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        // Destroys the task's captures before the lock is retaken, so a destructor that calls Post
        // cannot deadlock.
        task = nullptr;
        lock.lock();
    }
}

} // namespace Engine
