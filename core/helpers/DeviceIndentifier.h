#pragma once

#include <string>

namespace Com::Ombrix::Helper {

// The device id sent with every sign-in.
class DeviceIndentifier {
public:
    // The first non-empty of: the advertising id, the Android id, the engine's device id, GUID().
    static std::string UUID();
    // The stored random id; made and stored on first need, so it is never empty.
    static std::string GUID();
};

} // namespace Com::Ombrix::Helper
