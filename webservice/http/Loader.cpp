/*
 * Runs HTTP requests in batches, reusing their queue objects. A request moves from the waiting
 * list to the active list, where its task joins the running collection, and once complete it goes
 * to the pool. Process drives all of this and has to be stepped regularly.
 */
#include "webservice/http/Loader.h"

namespace Com::Ombrix::WebService {

Loader::Loader() { _instance = this; }

Loader::~Loader() {
    // A newer Loader may have taken over the instance, and the end of an older one must not clear
    // it.
    if (_instance == this) _instance = nullptr;
}

void Loader::Load(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
                  LoaderItem::OnComplete onComplete, std::any userData, std::string method,
                  WebService::ForwardData forwardData) {
    auto queue = GetQueue();
    queue->Load(std::move(url), contentType, std::move(requestData), std::move(onComplete), std::move(userData),
                std::move(method), std::move(forwardData));
    _waitingQueues.push_back(std::move(queue));
}

void Loader::StopAll() {
    // The running tasks hold their own references to these queues, so clearing the list does not
    // end them; such queues just never return to the pool.
    _activeQueues.clear();
    _waitingQueues.clear();
    _poolQueues.clear();
}

Base::Enumerator Loader::Process() {
    while (true) {
        _taskCollections.MoveNext();
        if (!_taskCollections.isRunning()) {
            _taskCollections.Clear();
            if (_waitingQueues.empty()) _taskCollections.Reset();
            // The finished batch still counts as active here: after a batch of 12, up to 8
            // requests can start in this step, after one of 20 none.
            CheckWaitingQueue();
        }
        CheckQueueComplete();
        co_yield nullptr;
    }
}

std::shared_ptr<LoaderQueue> Loader::GetQueue() {
    if (_poolQueues.empty()) return std::make_shared<LoaderQueue>();
    auto queue = std::move(_poolQueues.front());
    _poolQueues.erase(_poolQueues.begin());
    return queue;
}

void Loader::CheckWaitingQueue() {
    while (!_waitingQueues.empty() && ActiveCount() < _LIMIT_CONCURRENT_REQUEST) {
        auto queue = std::move(_waitingQueues.front());
        _waitingQueues.erase(_waitingQueues.begin());
        // The task is made before the move below, which leaves the local pointer null.
        _taskCollections.Add(queue->Process());
        _activeQueues.push_back(std::move(queue));
    }
}

// Finished requests leave the active list only here, after the next batch was formed in the same
// step: a full batch is therefore followed by the next one a frame later.
void Loader::CheckQueueComplete() {
    for (std::size_t i = 0; i < _activeQueues.size();) {
        if (!_activeQueues[i]->IsComplete()) {
            ++i;
            continue;
        }
        // The index stays put after an erase, since the next queue slides into this slot.
        auto queue = std::move(_activeQueues[i]);
        _activeQueues.erase(_activeQueues.begin() + static_cast<std::ptrdiff_t>(i));
        queue->Dispose();
        _poolQueues.push_back(std::move(queue));
    }
}

} // namespace Com::Ombrix::WebService
