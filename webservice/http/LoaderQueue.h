#pragma once

#include "webservice/http/LoaderItem.h"

#include "platform/base/Enumerator.h"

#include <any>
#include <memory>
#include <string>

namespace Com::Ombrix::WebService {

// One queued request, pooled and reused by the Loader.
class LoaderQueue final : public std::enable_shared_from_this<LoaderQueue> {
public:
    // Ended, with or without success.
    bool IsComplete() const { return _isComplete; }

    void Load(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
              LoaderItem::OnComplete onComplete, std::any userData, std::string method,
              WebService::ForwardData forwardData);
    // The request's task: the attempts one after the other, then the callback. The task
    // keeps this object alive, so it may run on after the Loader has let go of it.
    Base::EnumeratorPtr Process();
    void Dispose();

private:
    static Base::Enumerator Run(std::shared_ptr<LoaderQueue> queue);

    LoaderItem _request;
    bool _isComplete = false;
};

} // namespace Com::Ombrix::WebService
