#include "webservice/http/ReplyDecoder.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace Com::Ombrix::WebService {

namespace {

// One thread for every reply: they arrive a few at a time, and in order is fair enough.
class Worker {
public:
    static Worker& Instance() {
        static Worker worker;
        return worker;
    }

    Worker() : _thread([this] { Loop(); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // The task is run and destroyed on the worker.
    void Add(std::function<void()> task) {
        {
            const std::lock_guard lock(_mutex);
            _tasks.push_back(std::move(task));
        }
        _wake.notify_one();
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            if (_stopping) return;
            std::function<void()> task = std::move(_tasks.front());
            _tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::thread _thread;  // last, so that it starts once the rest is there
};

} // namespace

void ReplyDecoder::Job::Run() {
    try {
        _response.emplace(_body, _contentType, _responseCode, std::move(_forwardData));
    } catch (...) {
        _failure = std::current_exception();
    }
    // The body's tree went with the decode; the text is not needed any more.
    std::string().swap(_body);
    _done.store(true, std::memory_order_release);
}

std::optional<Response> ReplyDecoder::Job::Take() {
    if (!IsDone() || _taken) return std::nullopt;
    _taken = true;
    if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    return std::exchange(_response, std::nullopt);
}

std::shared_ptr<ReplyDecoder::Job> ReplyDecoder::Start(std::string body, ContentType contentType, int responseCode,
                                                       WebService::ForwardData forwardData) {
    auto job = std::make_shared<Job>(std::move(body), contentType, responseCode, std::move(forwardData));
    Worker::Instance().Add([job] { job->Run(); });
    return job;
}

} // namespace Com::Ombrix::WebService
