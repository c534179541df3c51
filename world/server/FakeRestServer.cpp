/*
 * Puts one catch-all handler in front of httplib for four verbs and does the routing itself. That
 * handler turns a request into a plain record, looks up its answer under the mutex, runs it
 * without the mutex, waits out any delay, and translates the reply into an httplib response.
 * Requests are answered on a pool, so handlers may run in parallel. Stopping wakes delayed replies
 * first, then ends the listening thread.
 */
#include "world/server/FakeRestServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <stdexcept>

namespace World {
namespace {

// Enough threads for every request a test holds open at once: a held request keeps its thread.
constexpr std::size_t ServerThreads = 64;

std::multimap<std::string, std::string> ParseFields(const std::string& text) {
    httplib::Params fields;
    if (!text.empty()) httplib::detail::parse_query_text(text, fields);
    return fields;
}

FakeRestServer::Request Record(const httplib::Request& in) {
    FakeRestServer::Request out;
    out.method = in.method;
    out.path = in.path;
    out.target = in.target;
    // Parsed from the target rather than taken from in.params, where httplib also puts the fields
    // of a form body.
    if (const auto mark = in.target.find('?'); mark != std::string::npos)
        out.query = ParseFields(in.target.substr(mark + 1));
    out.contentType = in.get_header_value("Content-Type");
    // A prefix match, as the header may go on with a charset.
    if (out.contentType.starts_with("application/x-www-form-urlencoded")) out.form = ParseFields(in.body);
    out.body = in.body;
    return out;
}

} // namespace

FakeRestServer::FakeRestServer(int port) {
    _server = std::make_unique<httplib::Server>();
    Start(port);
}

FakeRestServer::FakeRestServer(const TestCertificate& certificate) : _tls(true) {
    // The files are needed only while SSLServer loads them and vanish when this constructor
    // returns. A failed load surfaces in Start(), through is_valid().
    const TestCertificateFiles files(certificate);
    _server = std::make_unique<httplib::SSLServer>(files.CertificateFile().c_str(), files.KeyFile().c_str());
    Start();
}

FakeRestServer::~FakeRestServer() { Stop(); }

void FakeRestServer::Start(int port) {
    if (!_server->is_valid()) throw std::runtime_error("FakeRestServer: cannot set up the server");
    // A client that hangs up on a delayed reply must not kill the test program on the write.
    std::signal(SIGPIPE, SIG_IGN);
    _server->new_task_queue = [] { return new httplib::ThreadPool(ServerThreads); };
    // One request per connection, so no thread lingers on an idle keep-alive when the server stops.
    _server->set_keep_alive_max_count(1);
    const auto dispatch = [this](const httplib::Request& in, httplib::Response& out) {
        const Reply reply = Answer(Record(in));
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        if (reply.drop) {
            // The announced length is one more than the body's, so even an empty body promises a
            // byte that never comes; with a length of 0 the reply would count as complete.
            out.set_content_provider(reply.body.size() + 1, reply.contentType.c_str(),
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        } else if (reply.chunked) {
            // The body is copied because httplib calls the provider after this handler has
            // returned. 10000 bytes go out as 4096, 4096 and 1808; the call at offset 10000 ends
            // the reply.
            out.set_chunked_content_provider(reply.contentType.c_str(),
                                             [body = reply.body](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= body.size()) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::size_t piece = std::min<std::size_t>(4096, body.size() - offset);
                                                 return sink.write(body.data() + offset, piece);
                                             });
        } else {
            out.set_content(reply.body, reply.contentType.c_str());
        }
    };
    _server->Get(".*", dispatch);
    _server->Post(".*", dispatch);
    _server->Put(".*", dispatch);
    _server->Delete(".*", dispatch);
    // httplib listens with a backlog of 5: a burst of parallel connects would lose SYNs and wait a
    // second or more for their retransmission. Listening again on the socket widens it.
    const auto listener = std::make_shared<int>(-1);
    // Called during the bind below, so the descriptor is known by the time of listen(). The shared
    // int outlives Start() because the server keeps the callback.
    _server->set_socket_options([listener](int socket) {
        *listener = socket;
        // The connections of a server that was stopped may linger on its port.
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    _port = port > 0 ? (_server->bind_to_port("127.0.0.1", port) ? port : -1) : _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0 || ::listen(*listener, SOMAXCONN) != 0)
        throw std::runtime_error("FakeRestServer: cannot listen on a loopback port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // httplib ignores a stop that comes before its accept loop runs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server->is_running() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Setting the flag under the mutex keeps a reply about to wait from missing the wake-up. That has
// to come before the join, as the listening thread waits for the pool to finish; for the same
// reason a handler must not call this. The flag is not reset, so a stop is final.
void FakeRestServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _stopping = true;
    }
    _stopped.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string FakeRestServer::BaseUrl() const {
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port);
}

void FakeRestServer::Route(const std::string& method, const std::string& path, Reply reply) {
    Route(method, path, [reply = std::move(reply)](const Request&) { return reply; });
}

void FakeRestServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(_mutex);
    _routes[{method, path}] = std::move(handler);
}

void FakeRestServer::Fallback(Reply reply) {
    Fallback([reply = std::move(reply)](const Request&) { return reply; });
}

void FakeRestServer::Fallback(Handler handler) {
    std::lock_guard lock(_mutex);
    _fallback = std::move(handler);
}

// The request is recorded first, so a handler already finds it in Requests(). The handler is
// copied and called without the mutex, so it may add routes while other requests go on.
FakeRestServer::Reply FakeRestServer::Answer(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
        const auto route = _routes.find({request.method, request.path});
        handler = route != _routes.end() ? route->second : _fallback;
    }

    Reply reply;
    if (handler) reply = handler(request);
    else reply.status = 404;
    // Waiting releases the mutex. By now the handler has run; a stop only ends the wait early, and
    // the reply is still returned.
    if (reply.delaySeconds > 0) {
        std::unique_lock lock(_mutex);
        _stopped.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return _stopping; });
    }
    return reply;
}

std::vector<FakeRestServer::Request> FakeRestServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t FakeRestServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

// The body wins: with x=1 in the query and x=2 in the form, the result is "2". A field sent empty
// looks the same as a missing one.
std::string FakeRestServer::Request::Field(const std::string& name) const {
    if (const auto found = form.find(name); found != form.end()) return found->second;
    if (const auto found = query.find(name); found != query.end()) return found->second;
    return {};
}

// The ordered JSON keeps "code" ahead of "data". The HTTP status stays 200 whatever the code, and
// a JSON null given as data is written out, unlike absent data.
FakeRestServer::Reply FakeRestServer::Envelope(int code, std::optional<nlohmann::json> data) {
    nlohmann::ordered_json envelope{{"code", code}};
    if (data) envelope["data"] = std::move(*data);
    Reply reply;
    reply.body = envelope.dump();
    return reply;
}

} // namespace World
