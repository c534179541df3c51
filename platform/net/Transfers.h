#pragma once

#include "platform/engine/FrameHooks.h"
#include "platform/net/TrustStore.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Net {

class WebRequest;

// What libcurl writes while a transfer runs, kept apart from its request so that the request can be
// aborted or destroyed at once while the transfers' thread lets go of it.
struct Transfer {
    void* handle = nullptr;  // the CURL easy handle: the thread's alone once handed over
    std::size_t maxBytes = 0;
    TrustStore::Store trust;
    std::array<char, 256> error{};
    std::string body;
    bool tooLarge = false;
    int result = 0;  // the CURLcode it ended with
    std::atomic<long> responseCode{0};
    std::atomic<bool> sentAnything{false};
};

// The requests in flight. libcurl's multi interface runs them on a thread of its own, so that no
// connection, TLS handshake or certificate check costs a frame; the frame hands a request over as it
// is sent and takes the finished ones in a hook before the updates, so results reach the game on the
// frame thread only. A request that may speak TLS waits, on the frame's side, for the trust store.
// A local file is read in the frame's poll, as a cached picture is wanted in the next frame.
class Transfers {
public:
    static Transfers& Instance();

    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    ~Transfers();

    // Takes the request's transfer, configured but for what this class sets itself. False when it
    // cannot be run.
    bool Start(WebRequest& request);
    // Ends a request in flight without a complete reply.
    void Drop(WebRequest& request, const char* error);
    // Lets go of a request in flight; its transfer is stopped on the thread.
    void Release(WebRequest& request);

private:
    Transfers();

    bool Attach(Transfer& transfer);
    void Hand(WebRequest& request);
    void StartWaiting();
    void ReadLocal(WebRequest& request);
    void Poll();
    void Finish(WebRequest& request, Transfer& transfer);

    void Run();  // the thread
    void Complete(const std::shared_ptr<Transfer>& transfer);

    void* _multi = nullptr;  // the CURLM handle; only the thread uses it once started
    FrameHooks::Id _hook = 0;
    std::vector<WebRequest*> _active;   // handed to the thread
    std::vector<WebRequest*> _waiting;  // for the trust store
    std::vector<WebRequest*> _local;    // local files, read at the next poll

    std::mutex _mutex;  // over what follows
    std::vector<std::shared_ptr<Transfer>> _incoming;
    std::vector<std::shared_ptr<Transfer>> _cancelled;
    std::vector<std::shared_ptr<Transfer>> _finished;
    bool _stopping = false;

    std::thread _thread;
};

} // namespace Engine::Net
