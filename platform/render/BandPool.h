#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Render::Detail {

// A few threads that run the bands of one frame with the caller; each band is handed out once.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;
    int Threads() const { return static_cast<int>(_threads.size()); }

    // Returns once every band has run.
    void Run(int bands, const std::function<void(int)>& work);

private:
    void Serve();
    // Runs the next band outside the lock.
    void Take(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(int)>* _work = nullptr;
    int _bands = 0, _next = 0, _finished = 0;
    bool _stop = false;
    std::vector<std::thread> _threads;
};

} // namespace Engine::Render::Detail
