#include "webservice/http/ReplyDecoder.h"

#include "platform/engine/WorkerThread.h"

#include <utility>

namespace Com::Ombrix::WebService {

namespace {

// One thread for every reply: they arrive a few at a time, and in order is fair enough.
Engine::WorkerThread& Worker() {
    static Engine::WorkerThread worker;
    return worker;
}

} // namespace

void ReplyDecoder::Job::Run() {
    try {
        _response.emplace(_body, _contentType, _responseCode, std::move(_forwardData));
    } catch (...) {
        _failure = std::current_exception();
    }
    // The body's tree went with the decode; the text is not needed any more.
    std::string().swap(_body);
    _done.store(true, std::memory_order_release);
}

std::optional<Response> ReplyDecoder::Job::Take() {
    if (!IsDone() || _taken) return std::nullopt;
    _taken = true;
    if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    return std::exchange(_response, std::nullopt);
}

std::shared_ptr<ReplyDecoder::Job> ReplyDecoder::Start(std::string body, ContentType contentType, int responseCode,
                                                       WebService::ForwardData forwardData) {
    auto job = std::make_shared<Job>(std::move(body), contentType, responseCode, std::move(forwardData));
    Worker().Post([job] { job->Run(); });
    return job;
}

} // namespace Com::Ombrix::WebService
