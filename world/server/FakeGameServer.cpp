/*
 * Runs a loopback server on a single io_context thread. An accepted socket becomes a peer that
 * reads a frame's header, then its payload, answers it, and only then reads the next frame. The
 * public functions meet that thread in two ways: settings and records are shared under one mutex,
 * while sends are posted to the thread as actions on the open peers. Peers and their write queues
 * are thus touched by that thread alone and need no lock.
 */
#include "world/server/FakeGameServer.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace World {

using Platform::Realtime::Message;
using Platform::Realtime::MessageKind;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using asio::ip::tcp;

namespace {

std::vector<std::uint8_t> Encode(const Message& message) { return Platform::Realtime::EncodeFrame(message).frame; }

Message MakeMessage(MessageKind kind) { return Message{kind, ParamObject::NewInstance()}; }

Message ExtensionResponse(const FakeGameServer::Extension& response) {
    auto message = MakeMessage(MessageKind::ExtensionResponse);
    message.body->PutUtfString("cmd", response.cmd);
    if (response.params) message.body->PutParamObject("params", response.params);
    return message;
}

} // namespace

class FakeGameServer::Impl {
public:
    // Without a certificate the TLS context is still built, because a peer's stream needs one, but
    // it goes unused. Port 0 lets the system pick a free port; a taken port makes the acceptor
    // throw.
    explicit Impl(const TestCertificate* certificate, std::uint16_t port = 0)
        : _tls(asio::ssl::context::tls_server),
          _useTls(certificate != nullptr),
          _acceptor(_io, tcp::endpoint(asio::ip::address_v4::loopback(), port)) {
        if (certificate) {
            _tls.use_certificate_chain(asio::buffer(certificate->certificatePem));
            _tls.use_private_key(asio::buffer(certificate->privateKeyPem), asio::ssl::context::pem);
            _certificateFiles.emplace(*certificate);
        }
        // The first accept must be pending before the thread starts: run() returns at once when
        // there is no work.
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    ~Impl();

    std::uint16_t Port() const { return _acceptor.local_endpoint().port(); }
    const std::optional<TestCertificateFiles>& CertificateFiles() const { return _certificateFiles; }

    class Peer;

    // Runs `action` on the server's thread for every open connection.
    template <class Action>
    void ForEachPeer(Action action);

    // Guards the fields from loginAnswer to keepAlives. The two atomic counters are read without
    // it.
    mutable std::mutex mutex;
    LoginAnswer loginAnswer;
    ExtensionHandler extensionHandler;
    bool stalled = false;
    bool deaf = false;
    std::vector<Login> logins;
    std::vector<Extension> extensions;
    std::size_t keepAlives = 0;
    std::atomic<std::size_t> accepted = 0;
    std::atomic<std::size_t> open = 0;

private:
    void Accept();
    void Remove(Peer* peer);

    asio::ssl::context _tls;
    bool _useTls;
    asio::io_context _io;
    tcp::acceptor _acceptor;
    std::optional<TestCertificateFiles> _certificateFiles;
    // Declared after _io, so the peers' sockets are destroyed before the io_context they depend
    // on.
    std::vector<std::shared_ptr<Peer>> _peers;
    std::thread _thread;
};

// One connection. Pending handlers hold a shared_ptr to it, so it outlives its removal from _peers
// until the last of them has run.
class FakeGameServer::Impl::Peer : public std::enable_shared_from_this<Peer> {
public:
    Peer(Impl& server, tcp::socket socket) : _server(server), _stream(std::move(socket), server._tls) {}

    // Separate from the constructor, because shared_from_this() works only once a shared_ptr owns
    // the peer.
    void Start() {
        if (!_server._useTls) return ReadHeader();
        _stream.async_handshake(asio::ssl::stream_base::server,
                                [self = shared_from_this()](const asio::error_code& error) {
                                    if (error) return self->Close();
                                    self->ReadHeader();
                                });
    }

    // Starts writing only when nothing is under way, as two asynchronous writes on one stream must
    // not overlap. A second call during the first write makes the size 2 and just waits;
    // WriteNext's handler pops the finished entry and goes on with the next.
    void Write(std::vector<std::uint8_t> bytes) {
        if (_closed) return;
        _writes.push_back(std::move(bytes));
        if (_writes.size() == 1) WriteNext();
    }

    void CloseAfterWrites() {
        _closeAfterWrites = true;
        if (_writes.empty()) Close();
    }

    // May be reached more than once, as when a read and a write both fail; _closed makes the open
    // count drop just once. The socket closes without a TLS shutdown, and operations still pending
    // on it end with an error.
    void Close() {
        if (_closed) return;
        _closed = true;
        asio::error_code ignored;
        _stream.lowest_layer().close(ignored);
        _server.Remove(this);
    }

private:
    // Completes when the buffer is full or on an error, so a frame may arrive in pieces. Asio
    // keeps the buffer's address, not its bytes, which is why callers read into members.
    template <class Buffers, class Handler>
    void Read(const Buffers& buffers, Handler handler) {
        if (_server._useTls) {
            asio::async_read(_stream, buffers, std::move(handler));
        } else {
            asio::async_read(_stream.next_layer(), buffers, std::move(handler));
        }
    }

    void ReadHeader() {
        Read(asio::buffer(_header), [self = shared_from_this()](const asio::error_code& error, std::size_t) {
            if (error) return self->Close();
            const std::size_t length = Platform::Realtime::ReadFrameLength(self->_header);
            // Checked before the resize, so a bogus length cannot cause a huge allocation.
            if (length > Platform::Realtime::CodecLimits{}.maxFrameSize) return self->Close();
            self->_payload.resize(length);
            self->ReadPayload();
        });
    }

    void ReadPayload() {
        Read(asio::buffer(_payload), [self = shared_from_this()](const asio::error_code& error, std::size_t) {
            if (error) return self->Close();
            const auto decoded = Platform::Realtime::DecodePayload(self->_payload);
            if (decoded.error != Platform::Realtime::CodecError::None) return self->Close();
            self->Handle(decoded.message);
            // The next read starts only now, so _payload is free for reuse and a connection's
            // messages are handled in order. Once the read is skipped, a later SetDeaf(false) does
            // not resume this peer.
            if (!self->Deaf()) self->ReadHeader();
        });
    }

    bool Deaf() const {
        const std::lock_guard lock(_server.mutex);
        return _server.deaf;
    }

    void Handle(const Message& message) {
        const auto& body = *message.body;
        std::vector<Message> replies;
        std::unique_lock lock(_server.mutex);
        switch (message.kind) {
            case MessageKind::ClientHello: replies.push_back(MakeMessage(MessageKind::ServerHello)); break;
            case MessageKind::LoginRequest: {
                _server.logins.push_back(Login{body.GetUtfString("zone"), body.GetUtfString("userName"),
                                               body.GetUtfString("password"), body.GetParamObject("params")});
                const auto& answer = _server.loginAnswer;
                if (answer.success) {
                    replies.push_back(MakeMessage(MessageKind::LoginSuccess));
                } else {
                    auto& error = replies.emplace_back(MakeMessage(MessageKind::LoginError));
                    error.body->PutShort("errorCode", answer.errorCode);
                    error.body->PutUtfString("errorMessage", answer.errorMessage);
                }
                break;
            }
            case MessageKind::ExtensionRequest: {
                Extension request{body.GetUtfString("cmd"), body.GetParamObject("params")};
                _server.extensions.push_back(request);
                // Copied and called without the lock, so a handler may itself use the server's
                // functions, such as Extensions(), which take the same mutex.
                const auto handler = _server.extensionHandler;
                lock.unlock();
                if (handler) {
                    for (const auto& reply : handler(request)) replies.push_back(ExtensionResponse(reply));
                }
                // Taken again because the code after the switch expects to hold it: unlock() on a
                // lock not held throws.
                lock.lock();
                break;
            }
            case MessageKind::KeepAlive:
                ++_server.keepAlives;
                replies.push_back(MakeMessage(MessageKind::KeepAliveAnswer));
                break;
            // Returns with the lock held, which works because Close() does not take the mutex.
            default: return Close();  // a server's message from a client
        }
        // A stalled server has still recorded the message and run the handler; the replies are
        // dropped, not kept for later.
        const bool stalled = _server.stalled;
        lock.unlock();
        if (stalled) return;
        for (const auto& reply : replies) Write(Encode(reply));
    }

    // The front entry stays in the queue until its write has finished, since asio reads straight
    // from it; adding to a deque's end leaves the other elements where they are.
    void WriteNext() {
        auto handler = [self = shared_from_this()](const asio::error_code& error, std::size_t) {
            if (error) return self->Close();
            self->_writes.pop_front();
            if (!self->_writes.empty()) return self->WriteNext();
            if (self->_closeAfterWrites) self->Close();
        };
        if (_server._useTls) {
            asio::async_write(_stream, asio::buffer(_writes.front()), std::move(handler));
        } else {
            asio::async_write(_stream.next_layer(), asio::buffer(_writes.front()), std::move(handler));
        }
    }

    Impl& _server;
    asio::ssl::stream<tcp::socket> _stream;
    std::array<std::uint8_t, Platform::Realtime::FrameHeaderSize> _header{};
    std::vector<std::uint8_t> _payload;
    std::deque<std::vector<std::uint8_t>> _writes;
    bool _closeAfterWrites = false;
    bool _closed = false;
};

// Closes everything, so that the thread runs out of work and its handlers release the peers.
FakeGameServer::Impl::~Impl() {
    // Posted, because the acceptor and the peers belong to the server's thread.
    asio::post(_io, [this] {
        asio::error_code ignored;
        _acceptor.close(ignored);
        for (auto& peer : std::vector(_peers)) peer->Close();
    });
    _thread.join();
}

// Returns without waiting for the action, so a test has to wait for its effect. The loop goes over
// a copy because an action may close its peer, which takes it out of _peers.
template <class Action>
void FakeGameServer::Impl::ForEachPeer(Action action) {
    asio::post(_io, [this, action = std::move(action)] {
        for (auto& peer : std::vector(_peers)) action(*peer);
    });
}

// A successful accept starts the next one; an error, such as the acceptor being closed, ends the
// chain. Connections count before any TLS handshake, so one whose handshake fails still shows in
// Connections().
void FakeGameServer::Impl::Accept() {
    _acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        if (error) return;
        ++accepted;
        ++open;
        auto peer = std::make_shared<Peer>(*this, std::move(socket));
        _peers.push_back(peer);
        peer->Start();
        Accept();
    });
}

void FakeGameServer::Impl::Remove(Peer* peer) {
    std::erase_if(_peers, [peer](const auto& p) { return p.get() == peer; });
    --open;
}

FakeGameServer::FakeGameServer() : _impl(std::make_unique<Impl>(nullptr)), _port(_impl->Port()) {}

FakeGameServer::FakeGameServer(std::uint16_t port) : _impl(std::make_unique<Impl>(nullptr, port)), _port(_impl->Port()) {}

FakeGameServer::FakeGameServer(const TestCertificate& certificate, std::uint16_t port)
    : _impl(std::make_unique<Impl>(&certificate, port)), _port(_impl->Port()), _tls(true) {}

// Defined here, where Impl is complete, as the unique_ptr's deleter requires.
FakeGameServer::~FakeGameServer() = default;

Platform::Realtime::ClientSettings FakeGameServer::Settings() const {
    Platform::Realtime::ClientSettings settings;
    settings.host = "127.0.0.1";
    settings.port = _port;
    settings.zone = "Dornvale";
    settings.useTls = _tls;
    // The self-signed certificate serves as its own CA. Its file goes away with the server, so the
    // path must not be used after that.
    if (_tls) settings.extraCaFile = _impl->CertificateFiles()->CertificateFile().string();
    // Bounds a loaded machine cannot reach: a slow frame must never read as a lost connection. A test
    // of the idle loss shortens the time-out itself; keep-alives stay frequent, as they cost nothing.
    settings.connectTimeout = 30;
    settings.keepAliveInterval = 0.2;
    settings.idleTimeout = 60;
    return settings;
}

void FakeGameServer::SetLoginAnswer(LoginAnswer answer) {
    const std::lock_guard lock(_impl->mutex);
    _impl->loginAnswer = std::move(answer);
}

void FakeGameServer::SetExtensionHandler(ExtensionHandler handler) {
    const std::lock_guard lock(_impl->mutex);
    _impl->extensionHandler = std::move(handler);
}

void FakeGameServer::SetDeaf(bool deaf) {
    const std::lock_guard lock(_impl->mutex);
    _impl->deaf = deaf;
}

void FakeGameServer::SetStalled(bool stalled) {
    const std::lock_guard lock(_impl->mutex);
    _impl->stalled = stalled;
}

std::vector<FakeGameServer::Login> FakeGameServer::Logins() const {
    const std::lock_guard lock(_impl->mutex);
    return _impl->logins;
}

std::vector<FakeGameServer::Extension> FakeGameServer::Extensions() const {
    const std::lock_guard lock(_impl->mutex);
    return _impl->extensions;
}

std::size_t FakeGameServer::KeepAlives() const {
    const std::lock_guard lock(_impl->mutex);
    return _impl->keepAlives;
}

std::size_t FakeGameServer::Connections() const { return _impl->accepted; }
std::size_t FakeGameServer::OpenConnections() const { return _impl->open; }

void FakeGameServer::SendExtensionResponse(const std::string& cmd, ParamObjectPtr params) {
    SendMessage(ExtensionResponse(Extension{cmd, std::move(params)}));
}

void FakeGameServer::SendModeratorMessage(const std::string& message) {
    auto moderator = MakeMessage(MessageKind::ModeratorMessage);
    moderator.body->PutUtfString("message", message);
    SendMessage(moderator);
}

void FakeGameServer::SendLogout() { SendMessage(MakeMessage(MessageKind::Logout)); }

void FakeGameServer::SendMessage(const Message& message) { SendRaw(Encode(message)); }

// Bypasses the codec, so it can send malformed frames, and ignores the stalled flag, which holds
// back only answers. Each peer's queue gets its own copy.
void FakeGameServer::SendRaw(std::vector<std::uint8_t> bytes) {
    _impl->ForEachPeer([bytes = std::move(bytes)](Impl::Peer& peer) { peer.Write(bytes); });
}

void FakeGameServer::SendFrameHeader(std::uint32_t length) {
    // Most significant byte first: 70000, which is 0x11170, goes out as 0, 1, 17, 112.
    SendRaw({static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
             static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
}

void FakeGameServer::SendTruncatedFrameAndClose() {
    auto push = MakeMessage(MessageKind::ExtensionResponse);
    push.body->PutUtfString("cmd", "t.1");
    push.body->PutIntArray("a", std::vector<std::int32_t>(64, 7));
    auto frame = Encode(push);
    // The header still announces the full payload, so the client is left waiting for the second
    // half when the connection ends.
    frame.resize(frame.size() / 2);
    _impl->ForEachPeer([frame = std::move(frame)](Impl::Peer& peer) {
        peer.Write(frame);
        peer.CloseAfterWrites();
    });
}

void FakeGameServer::DropConnections() {
    // The acceptor stays open, so clients can connect again.
    _impl->ForEachPeer([](Impl::Peer& peer) { peer.Close(); });
}

// The condition is tested after pumping and before the deadline check, so even a zero limit pumps
// and tests once.
bool WaitFor(Platform::Realtime::Client& client, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        client.ProcessEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace World
