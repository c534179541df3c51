#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Com::Ombrix::Utils {

// Byte arrays of real-time messages; a missing key reads as empty.
class SFSUtils {
public:
    static std::vector<std::int8_t> GetSByteArray(const Platform::Realtime::ParamObject& message, const std::string& key);
    static std::vector<std::uint8_t> GetByteArray(const Platform::Realtime::ParamObject& message, const std::string& key);
};

} // namespace Com::Ombrix::Utils
