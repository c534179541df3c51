#include "platform/net/WebRequest.h"

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"

#include <curl/curl.h>

#include <cctype>

namespace Engine::Net {

static_assert(CURL_ERROR_SIZE <= 256, "the request's error buffer is too small for libcurl");

// The multi handle and the requests in flight. Polled from a frame hook registered with the first
// send; libcurl is only ever entered from the frame thread, and never waits there.
class Transfers {
public:
    static Transfers& Instance() {
        static Transfers transfers;
        return transfers;
    }

    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    ~Transfers() {
        FrameHooks::Remove(_hook);
        for (WebRequest* request : std::vector(_active)) Drop(*request, "Request cancelled at exit");
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    bool Start(WebRequest& request) {
        if (!_multi || curl_multi_add_handle(_multi, request._handle) != CURLM_OK) return false;
        _active.push_back(&request);
        return true;
    }

    // Ends a request in flight without a complete reply.
    void Drop(WebRequest& request, const char* error) {
        const long code = ResponseCode(request._handle);
        request._sentAnything = SentAnything(request._handle);
        Release(request);
        request.Finish(code, error);
    }

    void Release(WebRequest& request) {
        curl_multi_remove_handle(_multi, request._handle);
        curl_easy_cleanup(request._handle);
        request._handle = nullptr;
        std::erase(_active, &request);
    }

private:
    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        _hook = FrameHooks::Add(FramePhase::BeforeUpdate, [] { Instance().Poll(); });
    }

    static long ResponseCode(CURL* handle) {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    static bool SentAnything(CURL* handle) {
        long bytes = 0;
        curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &bytes);
        return bytes > 0;
    }

    void Poll() {
        if (_active.empty()) return;
        int running = 0;
        curl_multi_perform(_multi, &running);

        // A message lives only until its handle is removed, so copy them all first.
        struct Finished {
            CURL* handle;
            CURLcode result;
        };
        std::vector<Finished> finished;
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &queued))
            if (message->msg == CURLMSG_DONE) finished.push_back({message->easy_handle, message->data.result});

        for (const auto& [handle, result] : finished) {
            WebRequest* request = nullptr;
            curl_easy_getinfo(handle, CURLINFO_PRIVATE, &request);
            const long code = ResponseCode(handle);
            std::optional<std::string> error;
            if (result == CURLE_FILESIZE_EXCEEDED) request->_tooLarge = true;
            if (request->_tooLarge)
                error = "Reply larger than " + std::to_string(request->_maxBytes) + " bytes";
            else if (result != CURLE_OK)
                error = request->_curlError[0] ? request->_curlError.data() : curl_easy_strerror(result);
            request->_sentAnything = SentAnything(handle);
            Release(*request);
            request->Finish(code, std::move(error));
        }

        const double now = Time::RealtimeSinceStartupAsDouble();
        for (WebRequest* request : std::vector(_active))
            if (request->_timeout > 0 && now - request->_sentAt > request->_timeout)
                Drop(*request, "Request timeout");
    }

    CURLM* _multi = nullptr;
    FrameHooks::Id _hook = 0;
    std::vector<WebRequest*> _active;
};

std::string EscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '*' || c == '-' || c == '.' || c == '_') {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Private{}, "GET", std::move(url), "");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const FormFields& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        body += EscapeURL(name) + '=' + EscapeURL(value);
    }
    return std::make_shared<WebRequest>(Private{}, "POST", std::move(url), std::move(body));
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url) {
    return std::make_shared<WebRequest>(Private{}, "PUT", std::move(url), "");
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
    return std::make_shared<WebRequest>(Private{}, "DELETE", std::move(url), "");
}

std::shared_ptr<WebRequest> WebRequest::File(const std::string& path) {
    // Escaped, so that no character of the name can be read as a part of the URL.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '-' || c == '.' || c == '_' || std::isalnum(byte)) {
            url += c;
        } else {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
    return std::make_shared<WebRequest>(Private{}, "GET", std::move(url), "", true);
}

WebRequest::WebRequest(Private, std::string method, std::string url, std::string body, bool localFile)
    : _method(std::move(method)), _url(std::move(url)), _requestBody(std::move(body)), _localFile(localFile) {}

WebRequest::~WebRequest() {
    if (_handle) Transfers::Instance().Release(*this);
}

void WebRequest::SendWebRequest() {
    if (_state != State::Created) return;
    Transfers& transfers = Transfers::Instance();  // initialises libcurl before the first handle
    _state = State::Sending;
    _sentAt = Time::RealtimeSinceStartupAsDouble();

    _handle = curl_easy_init();
    if (!_handle || !Configure(_handle) || !transfers.Start(*this)) {
        curl_easy_cleanup(_handle);
        _handle = nullptr;
        Finish(0, "Cannot start the transfer");
    }
}

bool WebRequest::Configure(void* handle) {
    // A setting refused (a protocol limit above all) must not leave a transfer running without it.
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(handle, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, _url.c_str());
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_ERRORBUFFER, _curlError.data());
    set(CURLOPT_WRITEFUNCTION, &WebRequest::Receive);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_NOSIGNAL, 1L);
    // A server's address may read no local file; only File builds a file URL.
    set(CURLOPT_PROTOCOLS_STR, _localFile ? "file" : "http,https");
    if (_redirects == Redirects::HttpsOnly) {
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, 10L);
        set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    } else {
        set(CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (_maxBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBytes));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (_method == "POST") {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_requestBody.size()));
        set(CURLOPT_POSTFIELDS, _requestBody.c_str());
    } else if (_method == "PUT") {
        // An upload of nothing, so the server is told the body is empty rather than left waiting.
        set(CURLOPT_UPLOAD, 1L);
        set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(0));
        set(CURLOPT_READFUNCTION, &WebRequest::SendNothing);
    } else if (_method != "GET") {
        set(CURLOPT_CUSTOMREQUEST, _method.c_str());
    }
    return ok;
}

void WebRequest::Abort() {
    if (_state == State::Done) return;
    if (_handle) Transfers::Instance().Drop(*this, "Request aborted");
    else Finish(0, "Request aborted");
}

std::span<const std::uint8_t> WebRequest::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
}

void WebRequest::Finish(long responseCode, std::optional<std::string> networkError) {
    _state = State::Done;
    _responseCode = responseCode;
    _networkError = networkError.has_value();
    if (networkError) _error = std::move(*networkError);
    else if (responseCode >= 300 && responseCode < 400)
        _error = "Redirect not followed (HTTP " + std::to_string(responseCode) + ")";
    else if (IsHttpError()) _error = "HTTP error " + std::to_string(responseCode);
    if (_tooLarge) _body.clear();
}

std::size_t WebRequest::SendNothing(char*, std::size_t, std::size_t, void*) { return 0; }

std::size_t WebRequest::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    // Nothing may unwind through libcurl; a short count makes it fail the transfer instead.
    auto* request = static_cast<WebRequest*>(self);
    try {
        if (request->_maxBytes > 0 && size * count > request->_maxBytes - request->_body.size()) {
            request->_tooLarge = true;
            return 0;
        }
        request->_body.append(data, size * count);
        return size * count;
    } catch (...) {
        return 0;
    }
}

} // namespace Engine::Net
