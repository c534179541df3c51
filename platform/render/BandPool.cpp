#include "platform/render/BandPool.h"

namespace Engine::Render::Detail {

BandPool::BandPool(int threads) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Serve(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void BandPool::Run(int bands, const std::function<void(int)>& work) {
    std::unique_lock lock(_mutex);
    _work = &work;
    _bands = bands;
    _next = 0;
    _finished = 0;
    // Woken with the lock let go, the workers take bands at once, while this thread may still
    // be in the wake-up call: on a virtual machine that can last a millisecond.
    lock.unlock();
    _wake.notify_all();
    lock.lock();
    while (_next < _bands) Take(lock);
    _done.wait(lock, [this] { return _finished == _bands; });
    _work = nullptr;
}

void BandPool::Serve() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || (_work && _next < _bands); });
        if (_stop) return;
        Take(lock);
    }
}

void BandPool::Take(std::unique_lock<std::mutex>& lock) {
    const int band = _next++;
    const std::function<void(int)>* work = _work;
    lock.unlock();
    (*work)(band);
    lock.lock();
    if (++_finished == _bands) {
        lock.unlock();
        _done.notify_all();
        lock.lock();
    }
}

} // namespace Engine::Render::Detail
