#pragma once

#include "webservice/http/LoaderQueue.h"

#include "core/task/ParallelTaskCollection.h"
#include "platform/base/Enumerator.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService {

// The queue of the application's HTTP calls. Requests start in batches of at most
// _LIMIT_CONCURRENT_REQUEST, and a batch starts only when the whole previous one has ended. Every
// request that ends calls back, one that failed its last attempt too (ILoaderItem::Error).
class Loader final {
public:
    static constexpr int _LIMIT_CONCURRENT_REQUEST = 20;

    // The live Loader: the last one made, until it goes.
    static Loader* Instance() { return _instance; }

    Loader();
    ~Loader();
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // Queues the request; nothing is sent before the next batch forms. A POST sends the fields as a
    // form, any other method in the query string.
    void Load(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
              LoaderItem::OnComplete onComplete, std::any userData, std::string method,
              WebService::ForwardData forwardData);
    // Drops the waiting requests without a callback. The running batch goes on to its end and still
    // calls back, and a later request still waits for it.
    void StopAll();

    // The endless task, stepped once per frame.
    Base::Enumerator Process();

    int ActiveCount() const { return static_cast<int>(_activeQueues.size()); }
    int WaitingCount() const { return static_cast<int>(_waitingQueues.size()); }

private:
    static inline Loader* _instance = nullptr;

    std::shared_ptr<LoaderQueue> GetQueue();
    void CheckWaitingQueue();
    void CheckQueueComplete();

    std::vector<std::shared_ptr<LoaderQueue>> _poolQueues;
    std::vector<std::shared_ptr<LoaderQueue>> _waitingQueues;
    std::vector<std::shared_ptr<LoaderQueue>> _activeQueues;
    Core::ParallelTaskCollection _taskCollections;
};

} // namespace Com::Ombrix::WebService
