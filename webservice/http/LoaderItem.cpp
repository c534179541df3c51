/*
 * Holds one request through its attempts, its decode and its callback. InitLoad sends an attempt,
 * IsError and CanRetry judge it once it has ended, and Retry clears it for the next. After the
 * last attempt StartDecode may hand the body to the worker, and CompleteHandler lets the caller
 * read the result. Reset then readies the item for another request.
 */
#include "webservice/http/LoaderItem.h"

#include <utility>

namespace Com::Ombrix::WebService {

const std::string& LoaderItem::Data() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return _request && _request->IsDone() ? _request->Text() : none;
}

const std::string& LoaderItem::Error() const {
    static const std::string notSent = "Request not sent";
    return _request ? _request->Error() : notSent;
}

int LoaderItem::ResponseCode() const { return _request ? static_cast<int>(_request->ResponseCode()) : 0; }

void LoaderItem::SetData(std::string url, WebService::ContentType contentType, WebService::RequestData requestData,
                         OnComplete onComplete, std::any userData, std::string method,
                         WebService::ForwardData forwardData) {
    _url = std::move(url);
    _contentType = contentType;
    _requestData = std::move(requestData);
    _onComplete = std::move(onComplete);
    _userData = std::move(userData);
    _method = std::move(method);
    _forwardData = std::move(forwardData);
}

std::shared_ptr<Engine::Net::WebRequest> LoaderItem::InitLoad() {
    using Engine::Net::WebRequest;
    if (_method == "POST") _request = WebRequest::Post(_url, _requestData.GetForm());
    else {
        // The query is added to a local copy, so _url stays bare and a retry does not append it
        // twice.
        const std::string url = _url + _requestData.GetUrlParameters();
        if (_method == "PUT") _request = WebRequest::Put(url);
        else if (_method == "DELETE") _request = WebRequest::Delete(url);
        else _request = WebRequest::Get(url);
    }
    _request->SetTimeout(_TIMEOUT);
    _request->SetMaxBytes(MaxReplyBytes);
    _request->SendWebRequest();
    return _request;
}

bool LoaderItem::IsError() const { return !_request || !_request->Error().empty(); }

bool LoaderItem::CanRetry() const {
    // The counter starts at 3 and drops with each Retry, so a request gets at most four attempts.
    if (_retryCounter <= 0 || (_request && _request->TooLarge())) return false;
    return _method == "GET" || !_request || !_request->SentAnything();
}

void LoaderItem::Retry() {
    --_retryCounter;
    _backoff.Fail();
    _request.reset();
}

Response LoaderItem::DecodeReply() {
    // The job is detached before it is read, so its result is used once; a later call, or a job
    // with nothing to give, decodes the body on the spot.
    if (const auto decode = std::exchange(_decode, nullptr)) {
        if (auto response = decode->Take()) return std::move(*response);
    }
    return ILoaderItem::DecodeReply();
}

std::shared_ptr<Engine::AsyncOperation> LoaderItem::StartDecode() {
    _decode.reset();
    if (IsError() || !ReplyDecoder::WantsWorker(Data().size())) return nullptr;
    // The job gets copies of the body and forward data, so the callback can still read both from
    // this item. With the default threshold, 16384 bytes go to the worker and 16383 do not.
    _decode = ReplyDecoder::Start(Data(), _contentType, ResponseCode(), _forwardData);
    return _decode;
}

void LoaderItem::CompleteHandler() {
    if (_onComplete) _onComplete(*this);
}

void LoaderItem::Reset() {
    _request.reset();
    _decode.reset();
    _url.clear();
    _method = "GET";
    _requestData = {};
    _contentType = {};
    // Also releases whatever the callback captured, which a pooled item would otherwise keep
    // alive.
    _onComplete = nullptr;
    _userData.reset();
    _forwardData = {};
    _retryCounter = _RETRY;
    _backoff.Succeed();
}

} // namespace Com::Ombrix::WebService
