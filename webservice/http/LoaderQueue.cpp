/*
 * Drives a single request as a coroutine that yields while a transfer, a retry wait or a worker
 * decode is under way. The Loader calls Load, then Process, and Dispose once the request is
 * complete.
 */
#include "webservice/http/LoaderQueue.h"

#include "core/task/YieldInstructionEnumerator.h"
#include "platform/engine/Coroutine.h"

namespace Com::Ombrix::WebService {

void LoaderQueue::Load(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
                       LoaderItem::OnComplete onComplete, std::any userData, std::string method,
                       WebService::ForwardData forwardData) {
    _request.SetData(std::move(url), contentType, std::move(requestData), std::move(onComplete), std::move(userData),
                     std::move(method), std::move(forwardData));
}

// The object must already be owned by a shared_ptr, or shared_from_this throws.
Base::EnumeratorPtr LoaderQueue::Process() { return Run(shared_from_this()).Share(); }

void LoaderQueue::Dispose() {
    _request.Reset();
    _isComplete = false;
}

Base::Enumerator LoaderQueue::Run(std::shared_ptr<LoaderQueue> queue) {
    // The reference stays valid across the yields because the coroutine keeps its own copy of the
    // queue pointer.
    LoaderItem& item = queue->_request;
    while (true) {
        co_yield std::make_shared<Core::YieldInstructionEnumerator>(item.InitLoad());
        if (!item.IsError() || !item.CanRetry()) break;
        item.Retry();
        co_yield std::make_shared<Core::YieldInstructionEnumerator>(
            std::make_shared<Engine::WaitForSecondsRealtime>(static_cast<float>(item.RetryWait())));
    }
    if (auto decode = item.StartDecode()) co_yield std::make_shared<Core::YieldInstructionEnumerator>(std::move(decode));
    item.CompleteHandler();
    // Set after the callback, so the Loader cannot reset the item while the callback is reading
    // it.
    queue->_isComplete = true;
}

} // namespace Com::Ombrix::WebService
