#pragma once

#include "webservice/core/ContentType.h"
#include "webservice/http/ForwardData.h"
#include "webservice/http/RequestData.h"

#include "platform/net/WebRequest.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace Com::Ombrix::WebService {

// A finished request as its completion callback sees it.
class ILoaderItem {
public:
    virtual ~ILoaderItem() = default;

    // The reply body of the last attempt.
    virtual const std::string& Data() const = 0;
    // Without the query string.
    virtual const std::string& Url() const = 0;
    virtual const std::any& UserData() const = 0;
    virtual const WebService::ContentType& ContentType() const = 0;
    // The HTTP status of the last attempt.
    virtual int ResponseCode() const = 0;
    virtual const WebService::RequestData& RequestData() const = 0;
    virtual const WebService::ForwardData& ForwardData() const = 0;
    virtual const std::string& Method() const = 0;
};

// One request and its attempts: each attempt gets _TIMEOUT seconds, and a failed one is retried
// _RETRY times.
class LoaderItem final : public ILoaderItem {
public:
    using OnComplete = std::function<void(ILoaderItem&)>;

    static constexpr double _TIMEOUT = 5;
    static constexpr int _RETRY = 3;

    const std::string& Data() const override;
    const std::string& Url() const override { return _url; }
    const std::any& UserData() const override { return _userData; }
    const WebService::ContentType& ContentType() const override { return _contentType; }
    int ResponseCode() const override;
    const WebService::RequestData& RequestData() const override { return _requestData; }
    const WebService::ForwardData& ForwardData() const override { return _forwardData; }
    const std::string& Method() const override { return _method; }

    void SetData(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
                 OnComplete onComplete, std::any userData, std::string method, WebService::ForwardData forwardData);

    // Makes and sends the request of one attempt; it is done when the transfer has ended.
    std::shared_ptr<Engine::Net::WebRequest> InitLoad();
    // A network error or an HTTP error status.
    bool IsError() const;
    bool CanRetry() const { return _retryCounter > 0; }
    void Retry();
    // Calls back only for a finished transfer without error.
    void CompleteHandler();
    void Reset();

private:
    WebService::RequestData _requestData;
    WebService::ForwardData _forwardData;
    std::string _method = "GET";
    std::string _url;
    WebService::ContentType _contentType;
    std::any _userData;
    OnComplete _onComplete;
    int _retryCounter = _RETRY;
    std::shared_ptr<Engine::Net::WebRequest> _request;
};

} // namespace Com::Ombrix::WebService
