#pragma once

#include <functional>

namespace Engine {

// Runs work off the main thread. A task touches only what it was given, and the main thread learns
// of its end by polling (an AsyncOperation), so game code never runs anywhere else. Tests hand in
// one they drain by hand.
class Worker {
public:
    virtual ~Worker() = default;
    // The task is run and destroyed on the worker; tasks still queued when it goes are dropped.
    virtual void Post(std::function<void()> task) = 0;
};

} // namespace Engine
