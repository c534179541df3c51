#pragma once

#include <cstdint>

namespace Com::Ombrix::Data {

// Why the real-time connection ended or is being restored.
enum class DisconnectType : std::int32_t {
    None = 0,
    Forbidden = 1,
    ConnectionLost = 2,
    WebSocketError = 3,
    WebServiceError = 4,
    KickOut = 5,
    LogOut = 6,
    Ban = 7,
    Maintenance = 8,
    Delete = 9,
    ClientVersionUnsupport = 10,
};

struct DisconnectEventArgs {
    DisconnectType Type = DisconnectType::None;
};

} // namespace Com::Ombrix::Data
