/*
 * Forwards each read to the message object's own getter, one for signed and one for unsigned
 * bytes, without converting anything.
 */
#include "core/utils/SFSUtils.h"

namespace Com::Ombrix::Utils {

std::vector<std::int8_t> SFSUtils::GetSByteArray(const Platform::Realtime::ParamObject& message, const std::string& key) {
    return message.GetSByteArray(key);
}

std::vector<std::uint8_t> SFSUtils::GetByteArray(const Platform::Realtime::ParamObject& message, const std::string& key) {
    return message.GetByteArray(key);
}

} // namespace Com::Ombrix::Utils
