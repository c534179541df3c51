#pragma once

#include "webservice/core/ContentType.h"
#include "webservice/core/Response.h"
#include "webservice/http/ForwardData.h"

#include "platform/engine/AsyncOperation.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Com::Ombrix::WebService {

// Decodes large reply bodies into Responses on a worker thread, so that the frame in which such a
// reply arrives pays only for the hand-over and its callbacks. Records are values built from the
// decoded message alone, so they may be built there too; building them on the main thread from a
// tree the worker made costs more than a frame can spare, as every node is a cache miss there. A
// small body costs less to decode than to hand over, and is decoded where it is read.
class ReplyDecoder {
public:
    // Bodies of at least this many bytes go to the worker.
    static inline std::size_t WorkerFromBytes = 16 * 1024;

    // One body being decoded; done once the worker is through with it.
    class Job final : public Engine::AsyncOperation {
    public:
        Job(std::string body, ContentType contentType, int responseCode, WebService::ForwardData forwardData)
            : _body(std::move(body)), _contentType(contentType), _responseCode(responseCode),
              _forwardData(std::move(forwardData)) {}

        bool IsDone() const override { return _done.load(std::memory_order_acquire); }
        // The Response once done, or what its decode threw (UnreadableReply); nothing before it or
        // a second time.
        std::optional<Response> Take();
        // On the worker: the main thread reads nothing of the job but IsDone until it is done.
        void Run();

    private:
        std::string _body;
        ContentType _contentType;
        int _responseCode;
        WebService::ForwardData _forwardData;
        std::optional<Response> _response;
        std::exception_ptr _failure;
        bool _taken = false;
        std::atomic<bool> _done = false;
    };

    static bool WantsWorker(std::size_t bytes) { return bytes >= WorkerFromBytes; }
    // Queues the body for the worker, which starts with the first job.
    static std::shared_ptr<Job> Start(std::string body, ContentType contentType, int responseCode,
                                      WebService::ForwardData forwardData);
};

} // namespace Com::Ombrix::WebService
