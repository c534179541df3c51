#pragma once

#include "platform/realtime/Client.h"
#include "platform/realtime/Codec.h"
#include "platform/realtime/ParamObject.h"
#include "world/server/TestCertificate.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace World {

// A game server on a free loopback port that speaks the real-time codec, over TCP or TLS. It
// answers the hello, logins and keep-alives, records what clients send, and on demand pushes
// messages or misbehaves. It runs on a thread of its own; every function is safe from the test's
// thread, and what it sends goes to every open connection.
class FakeGameServer {
public:
    struct Login {
        std::string zone;
        std::string userName;
        std::string password;
        Platform::Realtime::ParamObjectPtr params;
    };

    struct Extension {
        std::string cmd;
        Platform::Realtime::ParamObjectPtr params;
    };

    // Success, or the error the server answers a login with.
    struct LoginAnswer {
        bool success = true;
        std::int16_t errorCode = 0;
        std::string errorMessage;
    };

    // Replies sent back to the connection a request came from; runs on the server's thread.
    using ExtensionHandler = std::function<std::vector<Extension>(const Extension& request)>;

    FakeGameServer();
    // On `port` unless 0, as a restarted server listens again where it did; throws when it is taken.
    explicit FakeGameServer(std::uint16_t port);
    explicit FakeGameServer(const TestCertificate& certificate, std::uint16_t port = 0);  // TLS
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;
    ~FakeGameServer();

    std::uint16_t Port() const { return _port; }
    // Client settings for this server: its host and port, TLS when it speaks TLS, frequent
    // keep-alives and time-outs far longer than any test waits.
    Platform::Realtime::ClientSettings Settings() const;

    void SetLoginAnswer(LoginAnswer answer);
    void SetExtensionHandler(ExtensionHandler handler);
    // While stalled, the server reads but answers nothing, not even the hello.
    void SetStalled(bool stalled);
    // While deaf, the server reads nothing more after the message in hand, so the client's writes
    // back up.
    void SetDeaf(bool deaf);

    std::vector<Login> Logins() const;
    std::vector<Extension> Extensions() const;
    std::size_t KeepAlives() const;
    std::size_t Connections() const;      // accepted since the start
    std::size_t OpenConnections() const;

    void SendExtensionResponse(const std::string& cmd, Platform::Realtime::ParamObjectPtr params);  // null: no "params"
    void SendModeratorMessage(const std::string& message);
    void SendLogout();
    void SendMessage(const Platform::Realtime::Message& message);
    void SendRaw(std::vector<std::uint8_t> bytes);
    // A frame header announcing `length` payload bytes, and nothing of the payload.
    void SendFrameHeader(std::uint32_t length);
    // Half of a valid frame, then the connection is closed.
    void SendTruncatedFrameAndClose();
    void DropConnections();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
    std::uint16_t _port = 0;
    bool _tls = false;
};

// Pumps client.ProcessEvents() until `done` holds, waiting on the wall clock at most `limit`.
bool WaitFor(Platform::Realtime::Client& client, const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(5));

} // namespace World
