/*
 * Reads arrays from a notice by checking key and type first and fetching second.
 */
#include "realtime/push/PushRead.h"

#include "platform/realtime/ParamRead.h"

namespace Com::Ombrix::Smartfox::Push {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

std::vector<int> RequiredIntArray(const ParamObject& param, const std::string& key) {
    // Must precede the fetch, so that GetIntArray runs only on a key known to hold ints. An empty
    // array passes and gives an empty vector.
    RequireKey(param, key, ParamType::IntArray);
    const auto values = param.GetIntArray(key);
    return std::vector<int>(values.begin(), values.end());
}

std::vector<std::int8_t> RequiredSByteArray(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::ByteArray);
    return param.GetSByteArray(key);
}

} // namespace Com::Ombrix::Smartfox::Push
