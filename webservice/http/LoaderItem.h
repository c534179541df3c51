#pragma once

#include "webservice/core/ContentType.h"
#include "webservice/core/Response.h"
#include "webservice/http/ForwardData.h"
#include "webservice/http/ReplyDecoder.h"
#include "webservice/http/RequestData.h"

#include "core/timer/Backoff.h"
#include "platform/net/WebRequest.h"

#include <any>
#include <cstddef>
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
    // Why the last attempt failed (an error status, a reset, a time-out, a cut or oversized body);
    // empty when it succeeded.
    virtual const std::string& Error() const = 0;

    // The reply body as a Response of the content type, its records built now; throws
    // UnreadableReply.
    virtual Response DecodeReply() { return Response(Data(), ContentType(), ResponseCode(), ForwardData()); }
};

// One request and its attempts: each attempt gets _TIMEOUT seconds, and a failed one is retried
// _RETRY times, after a back-off wait, when doing it again cannot act twice: a GET, or a request that
// failed before any of it was sent. A POST the server may have acted on is not sent again, nor a
// reply over the size cap, which would only be that large again.
class LoaderItem final : public ILoaderItem {
public:
    using OnComplete = std::function<void(ILoaderItem&)>;

    static constexpr double _TIMEOUT = 5;
    static constexpr int _RETRY = 3;
    // A longer reply fails the attempt, so that a server cannot fill the memory.
    static inline std::size_t MaxReplyBytes = 8 * 1024 * 1024;

    const std::string& Data() const override;
    const std::string& Url() const override { return _url; }
    const std::any& UserData() const override { return _userData; }
    const WebService::ContentType& ContentType() const override { return _contentType; }
    int ResponseCode() const override;
    const WebService::RequestData& RequestData() const override { return _requestData; }
    const WebService::ForwardData& ForwardData() const override { return _forwardData; }
    const std::string& Method() const override { return _method; }
    const std::string& Error() const override;
    // The worker's Response when it decoded the body.
    Response DecodeReply() override;

    void SetData(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
                 OnComplete onComplete, std::any userData, std::string method, WebService::ForwardData forwardData);

    // Makes and sends the request of one attempt; it is done when the transfer has ended.
    std::shared_ptr<Engine::Net::WebRequest> InitLoad();
    // A network error or an HTTP error status.
    bool IsError() const;
    bool CanRetry() const;
    // Drops the failed attempt; the next waits RetryWait() seconds of real time first.
    void Retry();
    double RetryWait() const { return _backoff.Wait(); }
    // A body large enough goes to the worker to be decoded; null when there is nothing to wait for.
    std::shared_ptr<Engine::AsyncOperation> StartDecode();
    // Calls back once the request has ended, with or without success.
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
    Helper::Backoff _backoff;
    std::shared_ptr<Engine::Net::WebRequest> _request;
    std::shared_ptr<ReplyDecoder::Job> _decode;
};

} // namespace Com::Ombrix::WebService
