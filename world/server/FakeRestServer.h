#pragma once

#include "world/server/TestCertificate.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace World {

// An HTTP server on a free loopback port that answers routes (verb and exact path) from replies or
// handlers and records every request it receives. Handlers run on the server's threads. Requests
// to a path without a route get the fallback's answer: HTTP 404 with an empty body unless a
// fixture chose another one.
class FakeRestServer {
public:
    struct Reply {
        int status = 200;
        std::string body{};
        std::string contentType = "application/json";
        double delaySeconds = 0;  // real time before answering, cut short when the server stops
        bool drop = false;        // send the status and headers, then close before the body
        bool chunked = false;     // sent in chunks, without a length
        std::vector<std::pair<std::string, std::string>> headers{};  // added to the reply (a Location, say)
    };

    struct Request {
        std::string method;
        std::string path;
        std::string target;  // path and query exactly as sent
        std::multimap<std::string, std::string> query;
        std::multimap<std::string, std::string> form;  // fields of a URL-encoded body
        std::string contentType;
        std::string body;

        // A field of the body or, failing that, of the query; empty when neither has it.
        std::string Field(const std::string& name) const;
    };

    using Handler = std::function<Reply(const Request&)>;

    // HTTP, on a free loopback port or on `port`, so that a server started again is found where
    // the last one was.
    explicit FakeRestServer(int port = 0);
    explicit FakeRestServer(const TestCertificate& certificate);  // HTTPS
    FakeRestServer(const FakeRestServer&) = delete;
    FakeRestServer& operator=(const FakeRestServer&) = delete;
    ~FakeRestServer();

    int Port() const { return _port; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>" or "https://..."

    void Route(const std::string& method, const std::string& path, Reply reply);
    void Route(const std::string& method, const std::string& path, Handler handler);
    // Answers every request that no route matches.
    void Fallback(Reply reply);
    void Fallback(Handler handler);

    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;

    void Stop();  // idempotent; interrupts delays

    // A reply in the service's envelope: {"code": code, "data": data}, without "data" when absent.
    static Reply Envelope(int code, std::optional<nlohmann::json> data = std::nullopt);

private:
    void Start(int port = 0);
    Reply Answer(const Request& request);

    std::unique_ptr<httplib::Server> _server;
    bool _tls = false;
    int _port = 0;
    std::thread _thread;

    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> _routes;
    Handler _fallback;
    std::vector<Request> _requests;
};

} // namespace World
