#pragma once

#include "platform/engine/AsyncOperation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Net {

struct Transfer;

// Form encoding of UTF-8 text: letters, digits and "*-._" stay, a space becomes "+", every other
// byte becomes "%XX".
std::string EscapeURL(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One HTTP transfer, run by libcurl's multi interface on a thread of its own (Transfers) and
// handed over once per frame (before the updates), so no connection, TLS handshake or certificate
// check costs the frame, and nothing calls back from another thread. A routine waits on it by
// yielding the shared pointer. Destroying a request in flight cancels its transfer.
//
// GET, PUT and DELETE carry their fields in the URL's query string and send no body; POST sends
// its fields as a URL-encoded form. No headers are added beyond libcurl's own. These fetch http and
// https URLs only; a local file is read by File alone, from a path the client built itself. HTTPS
// is verified, host name and chain, against the TrustStore: the system's certificates and the extra
// CA file, read once and shared by every connection. A redirect is not followed unless allowed, and
// an unfollowed one ends the request as an HTTP error.
class WebRequest final : public AsyncOperation {
    struct Private {};

public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const FormFields& form);
    static std::shared_ptr<WebRequest> Put(std::string url);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    // Reads a local file by its absolute path; nothing that came from a server may be given here.
    static std::shared_ptr<WebRequest> File(const std::string& path);

    enum class Redirects { None, HttpsOnly };

    WebRequest(Private, std::string method, std::string url, std::string body, bool localFile = false);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest() override;

    const std::string& Method() const { return _method; }
    const std::string& Url() const { return _url; }

    // Seconds of real time (Engine::Time::RealtimeSinceStartup) from the send after which the
    // transfer is dropped and fails; 0 means none.
    double Timeout() const { return _timeout; }
    void SetTimeout(double seconds) { _timeout = seconds; }

    // Set before the send. HttpsOnly follows up to ten redirects, each to an https URL.
    void SetRedirects(Redirects redirects) { _redirects = redirects; }
    // The largest body taken, in bytes; a longer reply ends as a network error. 0 means none.
    void SetMaxBytes(std::size_t bytes) { _maxBytes = bytes; }

    // Whether any byte of the request went out; one that failed with nothing sent cannot have
    // reached the server.
    bool SentAnything() const { return _sentAnything; }

    void SendWebRequest();  // once; later calls are ignored
    void Abort();           // ends an unfinished request as a network error

    bool IsDone() const override { return _state == State::Done; }

    long ResponseCode() const { return _responseCode; }            // 0 when no reply arrived
    const std::string& Error() const { return _error; }            // empty on success
    bool IsNetworkError() const { return _networkError; }          // no complete reply
    bool IsHttpError() const { return _responseCode >= 300; }  // an unfollowed redirect too
    const std::string& Text() const { return _body; }
    std::span<const std::uint8_t> Bytes() const;

private:
    friend class Transfers;
    enum class State { Created, Sending, Done };

    bool Configure(void* handle);
    bool MaySpeakTls() const;
    void Finish(long responseCode, std::optional<std::string> networkError);
    static std::size_t SendNothing(char* data, std::size_t size, std::size_t count, void* self);

    std::string _method;
    std::string _url;
    std::string _requestBody;
    bool _localFile = false;
    double _timeout = 0;
    Redirects _redirects = Redirects::None;
    std::size_t _maxBytes = 0;
    bool _tooLarge = false;
    bool _sentAnything = false;
    State _state = State::Created;
    double _sentAt = 0;
    std::shared_ptr<Transfer> _transfer;  // while in flight
    long _responseCode = 0;
    std::string _error;
    bool _networkError = false;
    std::string _body;
};

} // namespace Engine::Net
