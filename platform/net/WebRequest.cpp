/*
 * Builds HTTP and local file requests, sets up a libcurl handle for each and keeps the outcome for
 * the caller. A factory makes a request in the Created state; sending it configures a handle and
 * passes it to Transfers, which later calls Finish on the frame thread. Finish also ends a request
 * that could not start or was aborted before sending. The redirect rule and size limit are read at
 * the send, so later changes do not reach the running transfer.
 */
#include "platform/net/WebRequest.h"

#include "platform/engine/Time.h"
#include "platform/net/Transfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Engine::Net {

std::string EscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Through unsigned char, as a negative char would give a negative index into hex. Byte
        // 0xC3 has the halves 12 and 3 and becomes "%C3".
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
        // Each field adds at least "=", so the body is empty only before the first one. The fields
        // a="1 2" and b="&" give "a=1+2&b=%26".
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
    // Transfers lists requests by raw pointer, so this one must be taken off before its memory
    // goes. Finish is not called.
    if (_transfer) Transfers::Instance().Release(*this);
}

void WebRequest::SendWebRequest() {
    if (_state != State::Created) return;
    Transfers& transfers = Transfers::Instance();  // initialises libcurl before the first handle
    _state = State::Sending;
    _sentAt = Time::RealtimeSinceStartupAsDouble();

    _transfer = std::make_shared<Transfer>();
    _transfer->handle = curl_easy_init();
    _transfer->maxBytes = _maxBytes;
    // Start returns false only before it has listed the request, so the handle is still owned here
    // and is freed here. The request is then already done when this call returns.
    if (!_transfer->handle || !Configure(_transfer->handle) || !transfers.Start(*this)) {
        curl_easy_cleanup(_transfer->handle);
        _transfer.reset();
        Finish(0, "Cannot start the transfer");
    }
}

bool WebRequest::Configure(void* handle) {
    // A setting refused (a protocol limit above all) must not leave a transfer running without it.
    bool ok = true;
    // After the first refusal the remaining options are skipped. curl_easy_setopt is variadic, so
    // each value must have the exact type libcurl reads, hence 1L and the curl_off_t casts.
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(handle, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, _url.c_str());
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
    // This acts on the length a server announces; Receive counts the bytes that actually arrive.
    if (_maxBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBytes));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // The size goes first, because COPYPOSTFIELDS uses it to know how much to copy. GET needs no
    // branch, being libcurl's default.
    if (_method == "POST") {
        // Copied: the transfer may outlive the request.
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_requestBody.size()));
        set(CURLOPT_COPYPOSTFIELDS, _requestBody.c_str());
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
    // A request aborted before its send has no transfer and is finished directly; a later send is
    // then ignored.
    if (_state == State::Done) return;
    if (_transfer) Transfers::Instance().Drop(*this, "Request aborted");
    else Finish(0, "Request aborted");
}

std::span<const std::uint8_t> WebRequest::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
}

// A network error takes precedence over the status: a request dropped after a 404 arrived keeps
// that code but reports the drop as its error. The code is stored first because IsHttpError reads
// it.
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

bool WebRequest::MaySpeakTls() const {
    if (_localFile) return false;
    // Even a plain http URL may be redirected to https, so it needs the trust store too.
    if (_redirects != Redirects::None) return true;
    constexpr std::string_view https = "https:";
    return _url.size() >= https.size() && std::equal(https.begin(), https.end(), _url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Zero tells libcurl the upload has ended; its default callback would read from standard input.
std::size_t WebRequest::SendNothing(char*, std::size_t, std::size_t, void*) { return 0; }

} // namespace Engine::Net
