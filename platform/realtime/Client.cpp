/*
 * Keeps a connection to a server over TCP or TLS and turns the frames it reads into events for
 * listeners. Client works on the caller's thread and holds at most one Session, whose own thread
 * runs an io_context: requests cross over by asio::post, and results come back through the
 * EventQueue both share. Within a session, control passes from handler to handler: resolve,
 * connect, TLS handshake if asked for, hello, then alternating header and payload reads beside a
 * queue of writes. The session's state only moves forward, from Connecting through Connected to
 * Ended or straight to Ended. Listeners hear nothing until ProcessEvents runs.
 */
#include "platform/realtime/Client.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Platform::Realtime {

namespace {

using asio::ip::tcp;

// Settings hold fractional seconds while the timers take whole clock ticks; the cast cuts off
// anything finer than a tick. A setting of 2.5 becomes the ticks of 2500 ms.
std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

ClientEvent MakeEvent(ClientEventType type, Base::Table params = {}) { return ClientEvent{type, std::move(params)}; }

ClientEvent ConnectionEvent(bool success) { return MakeEvent(ClientEventType::Connection, {{"success", success}}); }

ClientEvent LostEvent(const char* reason) {
    // Stored as a std::string, the type listeners are told to expect, and not as the pointer that
    // came in.
    return MakeEvent(ClientEventType::ConnectionLost, {{"reason", std::string(reason)}});
}

// Only what happens to the connection, never a message's contents: a login carries secrets.
void Trace(const ClientSettings& settings, const std::string& text) {
    if (!settings.debug) return;
    // Joined into one string before it is written, because both the caller's thread and the
    // session's thread trace.
    std::clog << "[realtime] " + settings.host + ":" + std::to_string(settings.port) + " " + text + "\n";
}

bool IsIpAddress(const std::string& host) {
    asio::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

// Destroys what the frame let go of on threads of their own: a session's destructor joins its
// network thread and asio's name-lookup thread, which wait out a lookup, a connect or a handshake
// in flight, for as long as the network makes them. The process waits for them at exit.
class Reaper {
public:
    static Reaper& Instance() {
        static Reaper reaper;
        return reaper;
    }

    // A shared_ptr to void still remembers how to destroy the object it was made from, so the
    // Reaper needs no knowledge of sessions.
    void Take(std::shared_ptr<void> released) {
        {
            const std::lock_guard lock(_mutex);
            // Counted before the thread starts; counted inside it, the destructor could find zero
            // and return while a thread was still on its way.
            ++_running;
        }
        std::thread([this, doomed = std::move(released)]() mutable {
            // Released before the lock is taken, so one slow destructor holds up neither Take nor
            // the other threads.
            doomed.reset();
            const std::lock_guard lock(_mutex);
            // Notified under the lock: the waiting destructor cannot go on to destroy the
            // condition variable until this thread has let go of the mutex.
            if (--_running == 0) _idle.notify_all();
        }).detach();
    }

    ~Reaper() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _running == 0; });
    }

private:
    Reaper() = default;

    std::mutex _mutex;
    std::condition_variable _idle;
    int _running = 0;
};

} // namespace

// Carries events from the network threads to the caller's thread in order of arrival. It has no
// bound of its own, so it grows until the next TakeAll.
class Client::EventQueue {
public:
    void Push(ClientEvent event) {
        const std::lock_guard lock(_mutex);
        _events.push_back(std::move(event));
    }

    std::vector<ClientEvent> TakeAll() {
        const std::lock_guard lock(_mutex);
        // Leaves an empty vector behind and holds the lock only for the swap. Listeners therefore
        // run unlocked, and an event pushed while they run waits for the next call.
        return std::exchange(_events, {});
    }

private:
    std::mutex _mutex;
    std::vector<ClientEvent> _events;
};

// One connection attempt and, when it succeeds, the connection, run on a thread of its own. Its
// members are touched only by that thread, except where a function says otherwise; the state and
// the queue are shared under the state lock, so that exactly one final event ends each session.
class Client::Session {
public:
    Session(ClientSettings settings, std::shared_ptr<EventQueue> events)
        : _settings(std::move(settings)),
          _events(std::move(events)),
          _resolver(_io),
          _connectTimer(_io),
          _idleTimer(_io),
          _keepAliveTimer(_io) {
        // Posted before the thread starts, because run() returns as soon as it finds no work.
        asio::post(_io, [this] { Begin(); });
        // Started in the constructor's body, when all other members already exist for the handlers
        // to use.
        _thread = std::thread([this] { _io.run(); });
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The handlers capture a bare this, so the members may go only after the join. It must not run
    // on the session's own thread, which cannot join itself.
    ~Session() {
        Stop();
        _thread.join();
    }

    // Any thread: ends the session with the reason "manual" unless it has ended already, and
    // stops its thread's work without waiting for it.
    void Stop() {
        {
            const std::lock_guard lock(_stateMutex);
            // Pushed under the same lock that changes the state, so no other event can slip in
            // after the final one. A session that is still connecting ends here without an event.
            if (_state == State::Connected) _events->Push(LostEvent(DisconnectionReason::Manual));
            _state = State::Ended;
        }
        // Makes run() return after the handler in progress. Frames still queued are not written,
        // so a request sent just before Disconnect may not go out.
        _io.stop();
    }

    const ClientSettings& Settings() const { return _settings; }

    // Any thread.
    bool IsConnected() const {
        const std::lock_guard lock(_stateMutex);
        return _state == State::Connected;
    }

    // Handlers ask this first, since a completion that was already queued when the session ended
    // still arrives, possibly without an error.
    bool HasEnded() const {
        const std::lock_guard lock(_stateMutex);
        return _state == State::Ended;
    }

    // Any thread: queues an encoded frame for writing.
    void Send(std::vector<std::uint8_t> frame) {
        asio::post(_io, [this, frame = std::move(frame)]() mutable { Write(std::move(frame)); });
    }

private:
    enum class State { Connecting, Connected, Ended };

    // The state is checked and the event pushed under one lock; an event that comes after the end
    // is dropped. The queue's own lock is taken inside the state lock, so keep that order.
    void Emit(ClientEvent event) {
        const std::lock_guard lock(_stateMutex);
        if (_state != State::Ended) _events->Push(std::move(event));
    }

    // Ends the session: a failed connection before the server's hello, a loss after it.
    void End(const char* reason, const std::string& detail) {
        {
            const std::lock_guard lock(_stateMutex);
            if (_state == State::Ended) return;
            // The same cause is reported by phase: a closed socket gives Connection with "success"
            // false before the server's hello, and ConnectionLost with "closed" after it. A failed
            // connection's reason goes to the trace only.
            _events->Push(_state == State::Connected ? LostEvent(reason) : ConnectionEvent(false));
            _state = State::Ended;
        }
        Trace(_settings, std::string("ended (") + reason + "): " + detail);
        asio::error_code ignored;
        // Cancelling and closing make the outstanding operations complete with an error. Their
        // handlers then return early, and with no work left run() returns; the thread stays
        // joinable for the destructor.
        _resolver.cancel();
        _connectTimer.cancel();
        _idleTimer.cancel();
        _keepAliveTimer.cancel();
        // There is no stream yet when making the TLS context failed in Begin.
        if (_stream) _stream->lowest_layer().close(ignored);
    }

    void Begin() {
        // Made here, on the session's thread: a TLS context takes milliseconds to make, and a
        // connection is asked for from inside a frame.
        try {
            // Made for plain connections too, because the stream wraps the socket in both modes;
            // without TLS its inner layer is used directly.
            _tls.emplace(asio::ssl::context::tls_client);
            _stream.emplace(_io, *_tls);
        } catch (const std::exception& e) {
            return End(DisconnectionReason::Closed, std::string("TLS: ") + e.what());
        }
        Trace(_settings, "connecting");
        // One deadline for lookup, connect, handshake and hello together, since only the server's
        // hello cancels it. With 10 seconds, a lookup of 7 leaves 3 for the rest.
        _connectTimer.expires_after(Seconds(_settings.connectTimeout));
        _connectTimer.async_wait([this](const asio::error_code& error) {
            if (!error && !IsConnected()) End(DisconnectionReason::Closed, "connect time-out");
        });
        _resolver.async_resolve(_settings.host, std::to_string(_settings.port),
                                [this](const asio::error_code& error, const tcp::resolver::results_type& endpoints) {
                                    if (HasEnded()) return;
                                    if (error) return End(DisconnectionReason::Closed, error.message());
                                    OpenSocket(endpoints);
                                });
    }

    void OpenSocket(const tcp::resolver::results_type& endpoints) {
        const auto onConnected = [this](const asio::error_code& error, const tcp::endpoint&) {
            if (HasEnded()) return;
            if (error) return End(DisconnectionReason::Closed, error.message());
            asio::error_code ignored;
            // Sends small frames at once and does not hold them back to be merged. A failure costs
            // only delay, so it is ignored.
            _stream->lowest_layer().set_option(tcp::no_delay(true), ignored);
            if (_settings.useTls) {
                StartTls();
            } else {
                Greet();
            }
        };
        // Tries the resolved endpoints in turn until one accepts; the handler sees an error only
        // when none did.
        asio::async_connect(_stream->lowest_layer(), endpoints, onConnected);
    }

    // OpenSSL finds the certificate store through the context, so loading it after the stream was
    // made still takes effect. The verify mode is copied when the stream is made, so it has to be
    // set on the stream.
    void StartTls() {
        asio::error_code error;
        _tls->set_default_verify_paths(error);
        if (!error && !_settings.extraCaFile.empty()) _tls->load_verify_file(_settings.extraCaFile, error);
        if (error) return End(DisconnectionReason::Closed, "certificates: " + error.message());
        _stream->set_verify_mode(asio::ssl::verify_peer);
        // Checking the chain alone would accept a valid certificate issued for another host; this
        // ties it to the host that was asked for.
        _stream->set_verify_callback(asio::ssl::host_name_verification(_settings.host));
        // Server name indication is for names only, never for addresses.
        if (!IsIpAddress(_settings.host)) SSL_set_tlsext_host_name(_stream->native_handle(), _settings.host.c_str());
        _stream->async_handshake(asio::ssl::stream_base::client, [this](const asio::error_code& handshakeError) {
            if (HasEnded()) return;
            if (handshakeError) return End(DisconnectionReason::Closed, "TLS: " + handshakeError.message());
            Greet();
        });
    }

    // Reading starts without waiting for the hello to be written. The session stays in Connecting
    // until the answer reaches Handle.
    void Greet() {
        Message hello{MessageKind::ClientHello, ParamObject::NewInstance()};
        hello.body->PutInt("version", ProtocolVersion);
        Write(EncodeFrame(hello, _settings.limits).frame);
        ReadHeader();
    }

    // Completes only when the buffers are full or an error occurs, so handlers don't deal with
    // partial data. The buffers refer to members, which have to stay unchanged in size until then.
    template <class Buffers, class Handler>
    void Read(const Buffers& buffers, Handler handler) {
        if (_settings.useTls) {
            asio::async_read(*_stream, buffers, std::move(handler));
        } else {
            asio::async_read(_stream->next_layer(), buffers, std::move(handler));
        }
    }

    void ReadHeader() {
        Read(asio::buffer(_header), [this](const asio::error_code& error, std::size_t) {
            if (HasEnded()) return;
            if (error) return End(DisconnectionReason::Closed, error.message());
            const std::size_t length = ReadFrameLength(_header);
            // Checked before the resize, so a header of FF FF FF FF cannot ask for 4 GB. A length
            // of zero passes here and is refused by DecodePayload as truncated.
            if (length > _settings.limits.maxFrameSize) {
                return End(DisconnectionReason::Invalid, "frame of " + std::to_string(length) + " bytes");
            }
            _payload.resize(length);
            ReadPayload();
        });
    }

    void ReadPayload() {
        Read(asio::buffer(_payload), [this](const asio::error_code& error, std::size_t) {
            if (HasEnded()) return;
            if (error) return End(DisconnectionReason::Closed, error.message());
            auto decoded = DecodePayload(_payload, _settings.limits);
            if (decoded.error != CodecError::None) {
                return End(DisconnectionReason::Invalid, CodecErrorText(decoded.error));
            }
            if (!Handle(decoded.message)) return;
            // Re-armed by whole, accepted frames and not by single bytes. The first one is the
            // server's hello; until then the connect timer keeps watch.
            ArmIdleTimer();
            // The next read starts only now, so _header and _payload serve one frame at a time.
            ReadHeader();
        });
    }

    // False when the message ended the session.
    bool Handle(const Message& message) {
        const auto& body = *message.body;
        const bool connected = IsConnected();
        // Before the connection is up only ServerHello is allowed, and afterwards everything from
        // the server but ServerHello. A second hello gives true != false and ends the session as
        // invalid.
        if (!IsServerMessage(message.kind) || connected != (message.kind != MessageKind::ServerHello)) {
            End(DisconnectionReason::Invalid, "unexpected kind " + std::to_string(static_cast<int>(message.kind)));
            return false;
        }
        switch (message.kind) {
            case MessageKind::ServerHello: OnConnected(); break;
            case MessageKind::LoginSuccess:
                _loggedIn = true;
                Emit(MakeEvent(ClientEventType::Login));
                break;
            case MessageKind::LoginError:
                Emit(MakeEvent(ClientEventType::LoginError, {{"errorCode", body.GetShort("errorCode")},
                                                             {"errorMessage", body.GetUtfString("errorMessage")}}));
                break;
            case MessageKind::Logout:
                _loggedIn = false;
                Emit(MakeEvent(ClientEventType::Logout));
                break;
            case MessageKind::ModeratorMessage:
                if (_loggedIn) {
                    Emit(MakeEvent(ClientEventType::ModeratorMessage, {{"message", body.GetUtfString("message")}}));
                } else {
                    Trace(_settings, "moderator message before login dropped");
                }
                break;
            case MessageKind::ExtensionResponse: {
                Base::Table data{{"cmd", body.GetUtfString("cmd")}};
                // A missing object leaves the key out altogether, so listeners can tell "none
                // sent" from an empty object.
                if (auto params = body.GetParamObject("params")) data.Set("params", std::move(params));
                Emit(MakeEvent(ClientEventType::ExtensionResponse, std::move(data)));
                break;
            }
            default: break;  // a keep-alive answer only shows that the server is alive
        }
        return true;
    }

    void OnConnected() {
        {
            const std::lock_guard lock(_stateMutex);
            // A Stop from another thread comes either before this block, and then no event
            // follows, or after it, and then "success" true is followed by the loss.
            if (_state != State::Connecting) return;
            _state = State::Connected;
            _events->Push(ConnectionEvent(true));
        }
        Trace(_settings, "connected");
        // A time-out whose handler is already queued is not stopped by this; that handler checks
        // IsConnected for this case.
        _connectTimer.cancel();
        KeepAlive();
    }

    void ArmIdleTimer() {
        // Setting a new expiry cancels the pending wait, whose handler then gets an error. With 30
        // seconds, a frame at second 20 moves the deadline from 30 to 50.
        _idleTimer.expires_after(Seconds(_settings.idleTimeout));
        _idleTimer.async_wait([this](const asio::error_code& error) {
            // A wait that expired just before it was re-armed still completes without an error.
            if (error || _idleTimer.expiry() > std::chrono::steady_clock::now()) return;
            End(DisconnectionReason::Idle, "no frame for " + std::to_string(_settings.idleTimeout) + " s");
        });
    }

    void KeepAlive() {
        _keepAliveTimer.expires_after(Seconds(_settings.keepAliveInterval));
        _keepAliveTimer.async_wait([this](const asio::error_code& error) {
            if (error || HasEnded()) return;
            // The server's answer re-arms the idle timer, so a quiet connection survives only if
            // this interval is shorter than the idle time-out: 10 against 30 seconds by default.
            Write(EncodeFrame(Message{MessageKind::KeepAlive, ParamObject::NewInstance()}, _settings.limits).frame);
            KeepAlive();
        });
    }

    void Write(std::vector<std::uint8_t> frame) {
        if (HasEnded()) return;
        _queuedBytes += frame.size();
        // The new frame counts, as does the one being written. With the default of 4194304 bytes,
        // 4194000 queued plus a frame of 400 ends the session, while reaching the limit exactly
        // does not.
        if (_queuedBytes > _settings.maxQueuedBytes)
            return End(DisconnectionReason::Closed, std::to_string(_queuedBytes) + " bytes wait to be written");
        _writes.push_back(std::move(frame));
        // A size of 1 means that no write was running. Otherwise the running write's handler goes
        // on to this frame; two writes at once could mix their bytes.
        if (_writes.size() == 1) WriteNext();
    }

    void WriteNext() {
        // The buffer only points into the front frame, which therefore stays queued until it is
        // written. Appending to a deque doesn't move the elements already in it.
        auto handler = [this](const asio::error_code& error, std::size_t) {
            if (HasEnded()) return;
            if (error) return End(DisconnectionReason::Closed, error.message());
            _queuedBytes -= _writes.front().size();
            _writes.pop_front();
            if (!_writes.empty()) WriteNext();
        };
        if (_settings.useTls) {
            asio::async_write(*_stream, asio::buffer(_writes.front()), std::move(handler));
        } else {
            asio::async_write(_stream->next_layer(), asio::buffer(_writes.front()), std::move(handler));
        }
    }

    const ClientSettings _settings;
    std::shared_ptr<EventQueue> _events;
    mutable std::mutex _stateMutex;
    State _state = State::Connecting;
    bool _loggedIn = false;

    // Declared before the stream, resolver and timers that are bound to it: members are destroyed
    // in reverse order, so those go first.
    asio::io_context _io;
    std::optional<asio::ssl::context> _tls;  // both from Begin on
    std::optional<asio::ssl::stream<tcp::socket>> _stream;
    tcp::resolver _resolver;
    asio::steady_timer _connectTimer;
    asio::steady_timer _idleTimer;
    asio::steady_timer _keepAliveTimer;
    std::array<std::uint8_t, FrameHeaderSize> _header{};
    std::vector<std::uint8_t> _payload;
    std::deque<std::vector<std::uint8_t>> _writes;
    std::size_t _queuedBytes = 0;  // of _writes
    std::thread _thread;
};

// One queue for the client's whole life, so the events of an earlier session come out before those
// of the next.
Client::Client() : _events(std::make_shared<EventQueue>()) {}

// Defined here, where Session is a complete type, as unique_ptr needs. A session still held is
// destroyed on this thread and joined here, not passed to the Reaper.
Client::~Client() = default;

void Client::Connect(const ClientSettings& settings) {
    if (_session && !_session->HasEnded()) return;
    // Clears away a session that has ended; its final event is already queued, so no "manual" is
    // added.
    Disconnect();
    _session = std::make_unique<Session>(settings, _events);
}

bool Client::IsConnected() const { return _session && _session->IsConnected(); }

void Client::Disconnect() {
    if (!_session) return;
    // Comes before the hand-over, so that the "manual" event is queued by the time Disconnect
    // returns.
    _session->Stop();
    Reaper::Instance().Take(std::shared_ptr<Session>(std::move(_session)));
}

// Encodes on the caller's thread, so an encoding error can be returned at once. True means handed
// to the network thread, not delivered: if the session ends first, Write drops the frame.
bool Client::Send(MessageKind kind, const ParamObjectPtr& body) {
    if (!IsConnected()) return false;
    auto encoded = EncodeFrame(Message{kind, body}, _session->Settings().limits);
    if (encoded.error != CodecError::None) {
        Trace(_session->Settings(), std::string("request not sent: ") + CodecErrorText(encoded.error));
        return false;
    }
    _session->Send(std::move(encoded.frame));
    return true;
}

bool Client::Send(const LoginRequest& request) {
    // Checked here as well as in the final Send, because the zone below is read from the session,
    // which may be null.
    if (!IsConnected()) return false;
    auto body = ParamObject::NewInstance();
    body->PutUtfString("zone", request.zoneName.empty() ? _session->Settings().zone : request.zoneName);
    body->PutUtfString("userName", request.userName);
    body->PutUtfString("password", request.password);
    body->PutParamObject("params", request.params ? request.params : ParamObject::NewInstance());
    return Send(MessageKind::LoginRequest, body);
}

// Needs nothing from the session to build its body, so the check for a connection is left to the
// final Send.
bool Client::Send(const ExtensionRequest& request) {
    auto body = ParamObject::NewInstance();
    body->PutUtfString("cmd", request.command);
    body->PutParamObject("params", request.params ? request.params : ParamObject::NewInstance());
    return Send(MessageKind::ExtensionRequest, body);
}

void Client::AddEventListener(ClientEventType type, EventListener listener) {
    _listeners[static_cast<std::size_t>(type)].push_back(std::move(listener));
}

void Client::RemoveAllEventListeners() {
    for (auto& listeners : _listeners) listeners.clear();
    // Tells a Dispatch in progress, which walks its own copy of the list, that the copy is out of
    // date.
    ++_listenerGeneration;
}

void Client::ProcessEvents() {
    // Null when no shared_ptr owns the client, and then it protects nothing. Otherwise the last
    // reference may be dropped by a listener, and the client goes only after the loop.
    const auto keepAlive = weak_from_this().lock();
    for (const auto& event : _events->TakeAll()) Dispatch(event);
}

void Client::Dispatch(const ClientEvent& event) {
    // A snapshot, so that listeners may add listeners or remove them all while being called.
    const auto listeners = _listeners[static_cast<std::size_t>(event.type)];
    const auto generation = _listenerGeneration;
    // A listener added during the call is not in the copy and first hears a later event. After a
    // removal, the changed generation stops the rest of the copy.
    for (const auto& listener : listeners) {
        if (_listenerGeneration != generation) return;
        listener(event);
    }
}

} // namespace Platform::Realtime
