#include "platform/net/Transfers.h"

#include "platform/engine/Time.h"
#include "platform/net/WebRequest.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace Engine::Net {

static_assert(CURL_ERROR_SIZE <= sizeof(Transfer::error), "the transfer's error buffer is too small for libcurl");

namespace {

// How long the thread sleeps when nothing happens; a hand-over or a cancel wakes it at once.
constexpr int IdleMilliseconds = 1000;

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
    // Nothing may unwind through libcurl; a short count makes it fail the transfer instead.
    auto* transfer = static_cast<Transfer*>(self);
    try {
        if (transfer->maxBytes > 0 && size * count > transfer->maxBytes - transfer->body.size()) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->body.append(data, size * count);
        return size * count;
    } catch (...) {
        return 0;
    }
}

// Every TLS connection is verified against the transfer's store. One that somehow comes without it
// is refused rather than verified against nothing.
CURLcode UseTrustStore(CURL*, void* sslContext, void* self) {
    const auto* transfer = static_cast<const Transfer*>(self);
    if (!transfer->trust) return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), transfer->trust.get());
    return CURLE_OK;
}

// Called on a live connection just before the request goes out. Marking it sent here, not after
// the bytes have left, leaves no moment in which the server holds a request the frame would think
// unsent, and so safe to send again, should it drop the transfer then.
int MarkSent(void* self, char*, char*, int, int) {
    static_cast<Transfer*>(self)->sentAnything = true;
    return CURL_PREREQFUNC_OK;
}

// What the frame reads of a transfer still running, should it drop it.
void Observe(Transfer& transfer) {
    long code = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &code);
    transfer.responseCode = code;
    long bytes = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_REQUEST_SIZE, &bytes);
    if (bytes > 0) transfer.sentAnything = true;
}

} // namespace

Transfers& Transfers::Instance() {
    static Transfers transfers;
    return transfers;
}

Transfers::Transfers() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _hook = FrameHooks::Add(FramePhase::BeforeUpdate, [] { Instance().Poll(); });
    if (_multi) _thread = std::thread([this] { Run(); });
}

Transfers::~Transfers() {
    FrameHooks::Remove(_hook);
    for (auto* list : {&_active, &_waiting, &_local})
        for (WebRequest* request : std::vector(*list)) Drop(*request, "Request cancelled at exit");
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (_thread.joinable()) {
        curl_multi_wakeup(_multi);
        _thread.join();
    }
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
}

bool Transfers::Start(WebRequest& request) {
    if (!_multi || !Attach(*request._transfer)) return false;
    if (request._localFile) {
        _local.push_back(&request);
        return true;
    }
    if (request.MaySpeakTls()) {
        const auto trust = TrustStore::Ready();
        if (!trust) {
            TrustStore::Prepare();
            _waiting.push_back(&request);
            return true;
        }
        request._transfer->trust = *trust;
    }
    Hand(request);
    return true;
}

bool Transfers::Attach(Transfer& transfer) {
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(transfer.handle, option, value) == CURLE_OK;
    };
    set(CURLOPT_PRIVATE, &transfer);
    set(CURLOPT_ERRORBUFFER, transfer.error.data());
    set(CURLOPT_WRITEFUNCTION, &Receive);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_PREREQFUNCTION, &MarkSent);
    set(CURLOPT_PREREQDATA, &transfer);
    // libcurl would read the system's bundle again for every connection: it reads none, and the
    // connection takes the shared store instead. Its own cache of stores is off, as it would put
    // back the first store it saw over a newer one.
    set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    set(CURLOPT_SSL_CTX_FUNCTION, &UseTrustStore);
    set(CURLOPT_SSL_CTX_DATA, &transfer);
    return ok;
}

void Transfers::Hand(WebRequest& request) {
    _active.push_back(&request);
    {
        const std::lock_guard lock(_mutex);
        _incoming.push_back(request._transfer);
    }
    curl_multi_wakeup(_multi);
}

void Transfers::Drop(WebRequest& request, const char* error) {
    const long code = request._transfer->responseCode;
    request._sentAnything = request._transfer->sentAnything;
    Release(request);
    request.Finish(code, error);
}

void Transfers::Release(WebRequest& request) {
    std::shared_ptr<Transfer> transfer = std::move(request._transfer);
    std::erase(_active, &request);
    if (std::erase(_waiting, &request) > 0 || std::erase(_local, &request) > 0) {
        // Never handed over: still the frame's own.
        curl_easy_cleanup(transfer->handle);
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _cancelled.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
}

void Transfers::StartWaiting() {
    const auto trust = TrustStore::Ready();
    if (!trust) return;
    for (WebRequest* request : std::exchange(_waiting, {})) {
        request->_transfer->trust = *trust;
        Hand(*request);
    }
}

void Transfers::ReadLocal(WebRequest& request) {
    const std::shared_ptr<Transfer> transfer = request._transfer;
    transfer->result = curl_easy_perform(transfer->handle);
    Observe(*transfer);
    curl_easy_cleanup(transfer->handle);
    transfer->handle = nullptr;
    Finish(request, *transfer);
}

void Transfers::Poll() {
    for (WebRequest* request : std::exchange(_local, {})) ReadLocal(*request);
    if (!_waiting.empty()) StartWaiting();
    if (_active.empty() && _waiting.empty()) return;
    std::vector<std::shared_ptr<Transfer>> finished;
    {
        const std::lock_guard lock(_mutex);
        finished.swap(_finished);
    }
    for (const auto& transfer : finished) {
        // A request released meanwhile has let go of its transfer.
        const auto found = std::find_if(_active.begin(), _active.end(),
                                        [&](const WebRequest* request) { return request->_transfer == transfer; });
        if (found != _active.end()) Finish(**found, *transfer);
    }

    const double now = Time::RealtimeSinceStartupAsDouble();
    for (auto* list : {&_active, &_waiting})
        for (WebRequest* request : std::vector(*list))
            if (request->_timeout > 0 && now - request->_sentAt > request->_timeout) Drop(*request, "Request timeout");
}

void Transfers::Finish(WebRequest& request, Transfer& transfer) {
    const auto result = static_cast<CURLcode>(transfer.result);
    std::optional<std::string> error;
    // libcurl refuses a reply whose announced length is over the limit before any byte arrives.
    if (result == CURLE_FILESIZE_EXCEEDED) transfer.tooLarge = true;
    if (transfer.tooLarge)
        error = "Reply larger than " + std::to_string(request._maxBytes) + " bytes";
    else if (result != CURLE_OK)
        error = transfer.error[0] ? transfer.error.data() : curl_easy_strerror(result);
    request._sentAnything = transfer.sentAnything;
    request._tooLarge = transfer.tooLarge;
    request._body = std::move(transfer.body);
    request._transfer.reset();
    std::erase(_active, &request);
    request.Finish(transfer.responseCode, std::move(error));
}

void Transfers::Complete(const std::shared_ptr<Transfer>& transfer) {
    curl_multi_remove_handle(_multi, transfer->handle);
    curl_easy_cleanup(transfer->handle);
    transfer->handle = nullptr;
    const std::lock_guard lock(_mutex);
    _finished.push_back(transfer);
}

void Transfers::Run() {
    std::vector<std::shared_ptr<Transfer>> running;
    while (true) {
        std::vector<std::shared_ptr<Transfer>> incoming, cancelled;
        {
            const std::lock_guard lock(_mutex);
            if (_stopping) break;
            incoming.swap(_incoming);
            cancelled.swap(_cancelled);
        }
        for (auto& transfer : incoming) {
            if (curl_multi_add_handle(_multi, transfer->handle) == CURLM_OK) {
                running.push_back(std::move(transfer));
            } else {
                transfer->result = CURLE_FAILED_INIT;
                Complete(transfer);
            }
        }
        // One that ended before its cancel came has let go of its handle already.
        for (const auto& transfer : cancelled) {
            if (!transfer->handle) continue;
            std::erase(running, transfer);
            curl_multi_remove_handle(_multi, transfer->handle);
            curl_easy_cleanup(transfer->handle);
            transfer->handle = nullptr;
        }

        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);
        for (const auto& transfer : running) Observe(*transfer);

        // A message lives only until its handle is removed, so take them all first.
        std::vector<std::pair<Transfer*, CURLcode>> ended;
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            ended.emplace_back(transfer, message->data.result);
        }
        for (const auto& [transfer, result] : ended) {
            const auto found = std::find_if(running.begin(), running.end(),
                                            [&](const auto& candidate) { return candidate.get() == transfer; });
            if (found == running.end()) continue;
            const std::shared_ptr<Transfer> done = *found;
            running.erase(found);
            done->result = result;
            Complete(done);
        }
        curl_multi_poll(_multi, nullptr, 0, IdleMilliseconds, nullptr);
    }
    // Stopping: nothing is handed over any more.
    const std::lock_guard lock(_mutex);
    for (auto* list : {&running, &_incoming})
        for (const auto& transfer : *list) {
            if (!transfer->handle) continue;
            curl_multi_remove_handle(_multi, transfer->handle);
            curl_easy_cleanup(transfer->handle);
            transfer->handle = nullptr;
        }
}

} // namespace Engine::Net
