#pragma once

#include "platform/base/Table.h"
#include "platform/realtime/Codec.h"
#include "platform/realtime/ParamObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Realtime {

struct ClientSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 9933;
    std::string zone;  // used by a login request that names no zone
    // The HTTP fallback transport is not provided: a connection is TCP only, whatever these say.
    std::uint16_t httpPort = 80;
    bool useTunnelling = false;
    bool debug = false;  // traces the connection (never message contents) to std::clog

    bool useTls = false;  // verified against the system's certificates and the host name
    std::string extraCaFile;  // PEM certificates trusted besides the system's

    double connectTimeout = 10;    // seconds from Connect to the server's answer
    double keepAliveInterval = 10;  // seconds between keep-alives while connected
    double idleTimeout = 30;       // seconds without a frame from the server that count as a loss
    // Bytes of frames waiting to be written; a connection that backs up past it counts as lost.
    std::size_t maxQueuedBytes = 4 << 20;
    CodecLimits limits;
};

enum class ClientEventType {
    Connection,
    ConnectionLost,
    Login,
    LoginError,
    Logout,
    ModeratorMessage,
    ExtensionResponse,
};

// An event with its data:
//   Connection         "success" bool
//   ConnectionLost     "reason" std::string, one of DisconnectionReason
//   Login, Logout      nothing
//   LoginError         "errorCode" std::int16_t, "errorMessage" std::string
//   ModeratorMessage   "message" std::string
//   ExtensionResponse  "cmd" std::string, "params" ParamObjectPtr (absent when the server sent none)
struct ClientEvent {
    ClientEventType type;
    Base::Table params;
};

namespace DisconnectionReason {
inline constexpr const char* Manual = "manual";    // Disconnect was called
inline constexpr const char* Idle = "idle";        // the server went silent
inline constexpr const char* Invalid = "invalid";  // a malformed, oversized or unexpected frame
inline constexpr const char* Closed = "closed";    // the server closed the connection, it broke or it
                                                   // stopped taking what the client writes
} // namespace DisconnectionReason

struct LoginRequest {
    std::string userName;
    std::string password;
    std::string zoneName;  // empty: the zone of the settings
    ParamObjectPtr params;  // null: an empty object
};

// Addressed to the zone's extension, not to a room.
struct ExtensionRequest {
    std::string command;
    ParamObjectPtr params;  // null: an empty object
};

using EventListener = std::function<void(const ClientEvent&)>;

// The game server's client. A network thread of its own connects, reads and writes; what it
// learns is queued and handed to the listeners only inside ProcessEvents(), on the caller's thread,
// so listeners never run concurrently with the game. Every way a connection can fail (refused,
// timed out, rejected certificate, closed, silent, sending bad frames) ends as an event: a
// Connection event with "success" false before the server has answered, one ConnectionLost after.
//
// Hold it in a std::shared_ptr when a listener may drop the last reference to it: ProcessEvents
// then keeps it alive until it returns.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client();  // disconnects and joins the network thread: the process is closing the client

    // Starts connecting; ignored while a connection is under way or open.
    void Connect(const ClientSettings& settings);
    bool IsConnected() const;
    // Closes the connection at once and returns; the network thread ends on a thread of its own,
    // so a name lookup or handshake in flight never holds the caller. An open connection then
    // reports ConnectionLost with the reason "manual" at the next ProcessEvents().
    void Disconnect();

    // False, and nothing is sent, when not connected or when the request cannot be encoded.
    bool Send(const LoginRequest& request);
    bool Send(const ExtensionRequest& request);

    void AddEventListener(ClientEventType type, EventListener listener);
    // Also stops the delivery of an event being handed out, after the listener that called it.
    void RemoveAllEventListeners();
    // Hands every queued event to its listeners, in arrival order.
    void ProcessEvents();

private:
    class Session;
    class EventQueue;

    bool Send(MessageKind kind, const ParamObjectPtr& body);
    void Dispatch(const ClientEvent& event);

    // Shared with the sessions, which may end after the client.
    std::shared_ptr<EventQueue> _events;
    std::unique_ptr<Session> _session;
    static constexpr std::size_t EventTypeCount = static_cast<std::size_t>(ClientEventType::ExtensionResponse) + 1;
    std::array<std::vector<EventListener>, EventTypeCount> _listeners;
    std::uint64_t _listenerGeneration = 0;
};

} // namespace Platform::Realtime
